#pragma once

#include "ListBoxModel.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTableView>

class ExcelExport;

// A multi-column list that keeps every row it is given in a store of its own, `contents`, and
// displays the stored rows that contain the filter text in any cell, letter case aside. The
// display follows the store when it is refreshed. It is the Debug Trace window's list.
class customListBox : public QTableView
{
    Q_OBJECT
public:
    explicit customListBox(QWidget *parent = nullptr);
    ~customListBox() override;

    // Empty displays every stored row; it takes effect at the next refresh.
    QString filter;
    // Every row given, in the order given, with as many cells as the list has columns.
    QList<QStringList> contents;

    // The columns: as many as headings, none sorted until the user clicks a heading.
    void setHeadings(const QStringList &headings);
    int ColumnCount() const;
    void setColumnAlignment(int column, Qt::Alignment alignment);
    // The background and text colours of the cells, by displayed row and column. The
    // background is also asked for the rows of the visible area below the last displayed row.
    void setCellColours(ListBoxModel::CellColour background, ListBoxModel::CellColour text);

    // The displayed rows.
    int ListCount() const;
    QString Cell(int row, int column) const;
    QList<QStringList> displayedRows() const;
    // The selected displayed rows, in display order.
    QList<QStringList> selectedRows() const;

    // The displayed rows, or only the selected ones, into a workbook chosen by the user: no
    // level colours; the selected rows keep their line ends and tabs.
    void exportToExcel();
    void exportSelectedToExcel();

    int getLastClickedRow() const { return lastClickedRow; }
    // Adds a stored row with text in its first cell and returns its index; nothing is displayed.
    int appendRow(const QString &text);
    // Rebuilds the display from the whole store under the filter and sort; nothing stays selected.
    void refreshContents();
    // Displays the rows appended since the last refresh, each at its place under the filter and
    // sort, and keeps the selection. Rebuilds instead when the filter changed or stored rows
    // were removed since.
    void refreshAppendedRows();
    // Empties the store and forgets the last clicked cell; the display stays.
    void clearContents();
    // Removes one stored row; the display stays. A row outside the store changes nothing.
    void deleteRow(int row);

signals:
    void CellClick(int row, int column, int x, int y);
    // The double-clicked cell; row -1 where no row is under the mouse, with the last clicked
    // column (-1 once the selection was emptied, 0 before any click).
    void DoubleClick(int row, int column);
    void Change();

protected:
    void Event_CellClick(int row, int column, int x, int y);
    void Event_DoubleClick(int row);
    void Event_Change();

    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void showWhatFits(int column, int oldWidth, int width);
    // The stored rows from that index on that the filter lets through.
    QList<ListBoxModel::StoredRow> rowsToShow(qsizetype from) const;
    void startExcelExport(QList<QStringList> rows, bool cleanLineBreaks);

    ListBoxModel *m_model;
    int lastClickedRow = -1;
    int lastClickedColumn = 0;
    // The store rows that the display has taken in, and the filter it was built with; removing
    // stored rows invalidates the count.
    qsizetype m_refreshedRows = 0;
    bool m_storeRewritten = false;
    QString m_appliedFilter;
    QPointer<ExcelExport> m_export;
};
