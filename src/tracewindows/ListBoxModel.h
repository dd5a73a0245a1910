#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QStringList>

#include <functional>

// The rows a customListBox displays, in display order, as copies of the stored rows they came
// from: the display stays as it was built while the store changes. Sorts by a column when the
// view asks; cells that read as numbers sort as numbers, before any other text, which sorts
// without regard to letter case; equal cells keep the store's order.
class ListBoxModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // A colour by displayed row and column; rows past the last displayed row are asked too.
    using CellColour = std::function<QColor(int row, int column)>;

    explicit ListBoxModel(QObject *parent = nullptr);

    void setHeadings(const QStringList &headings);
    void setAlignment(int column, Qt::Alignment alignment);
    void setCellColours(CellColour background, CellColour text);
    QColor backgroundColour(int row, int column) const;

    // A stored row to display, with its index in the store.
    struct StoredRow
    {
        QStringList cells;
        qsizetype storeIndex = 0;
    };
    // Displays these rows alone, in the sort in force; a reset, so nothing stays selected.
    void setRows(QList<StoredRow> rows);
    // Adds rows, each at its place in the sort in force; the selection stays.
    void addRows(const QList<StoredRow> &rows);
    const QStringList &cells(int row) const { return m_rows.at(row).cells; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Column -1 is the store's order.
    void sort(int column, Qt::SortOrder order) override;

private:
    bool before(const StoredRow &a, const StoredRow &b) const;
    // The rows by their places under the sort in force: element k is the row that goes k-th.
    QList<int> sortedOrder() const;
    QList<StoredRow> placed(const QList<int> &order) const;

    QStringList m_headings;
    QList<Qt::Alignment> m_alignments;
    CellColour m_background;
    CellColour m_text;
    QList<StoredRow> m_rows;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};
