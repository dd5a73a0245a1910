#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QStringList>

#include <functional>
#include <vector>

// The rows a customListBox displays, in display order, as copies of the stored rows they came
// from: the display stays as it was built while the store changes. A cell is displayed on one
// line, cut to what its column shows. Sorts by a column when the view asks; cells that read as
// numbers sort as numbers, before any other text, which sorts without regard to letter case;
// equal cells keep the store's order. Under a sort it keeps the place of every stored row it has
// shown, so that a new filter or a batch of new rows is put in order without sorting again.
class ListBoxModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // A colour by displayed row and column; rows past the last displayed row are asked too.
    using CellColour = std::function<QColor(int row, int column)>;

    explicit ListBoxModel(QObject *parent = nullptr);

    void setHeadings(const QStringList &headings);
    void setAlignment(int column, Qt::Alignment alignment);
    // How many characters of a cell a column shows; more are cut and followed by an ellipsis.
    // The view lays out the text it shows whole, at every repaint, before eliding it to its
    // column: a message of megabytes would take seconds each time. Nothing until it is set.
    void setShownLength(int column, qsizetype characters);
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
    // Adds rows, each at its place in the sort in force, in one change of the display; the
    // selection stays.
    void addRows(const QList<StoredRow> &rows);
    const QStringList &cells(int row) const { return m_rows.at(row).cells; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Column -1 is the store's order.
    void sort(int column, Qt::SortOrder order) override;

private:
    // A cell as the sort compares it, read once.
    struct SortKey
    {
        bool isNumber = false;
        double number = 0;
        // Where the text is in m_foldedTexts: case-folded, so that a plain comparison ignores
        // letter case.
        qsizetype textAt = 0;
        qsizetype textSize = 0;
    };
    // What places a stored row under the sort in force: its key, and the cell it was read
    // from, which tells whether the stored row still holds that cell.
    struct Place
    {
        SortKey key;
        QString cell;
    };
    SortKey keyOf(const QString &cell);
    QStringView textOf(const SortKey &key) const;
    // Keeps only the texts of the places that are ranked or fresh.
    void dropDeadTexts(const QList<qsizetype> &fresh);
    // Between two stored rows by their places.
    bool goesBefore(qsizetype a, qsizetype b) const;
    // Makes sure every row has its place under the sort in force, reading the keys of new and
    // changed rows only.
    void findPlaces(const QList<StoredRow> &rows);
    // Puts stored rows that have places in the order of goesBefore.
    void sortByPlaces(QList<qsizetype> &rows) const;
    // The displayed rows by their places, each of which has one: element k is the row that
    // goes k-th.
    QList<int> sortedOrder() const;
    // Puts the displayed rows in that order.
    void arrange(const QList<int> &order);
    // Puts the displayed rows in the sort in force as one change of layout; the selection and
    // the other persistent indexes follow their rows.
    void reorder();

    QStringList m_headings;
    QList<Qt::Alignment> m_alignments;
    QList<qsizetype> m_shownLengths;
    CellColour m_background;
    CellColour m_text;
    QList<StoredRow> m_rows;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    // The places of the rows shown under the sort in force and their ranks (-1: none), by
    // store index, and those store indexes by rank.
    std::vector<Place> m_places;
    std::vector<qsizetype> m_rankOf;
    QList<qsizetype> m_ranked;
    // The places' texts, one after the other, and how much of them belongs to places that went.
    QString m_foldedTexts;
    qsizetype m_deadTexts = 0;
};

Q_DECLARE_TYPEINFO(ListBoxModel::StoredRow, Q_RELOCATABLE_TYPE);
