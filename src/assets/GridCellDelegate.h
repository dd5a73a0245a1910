#pragma once

#include "model/TableRow.h"

#include <QColor>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>

class QKeyEvent;

// The cells of the path and camera grids: fixed-height rows, grid lines, a shaded column, and
// an editor whose keys the window sees first, so that Return and Tab move through the grid as
// the window decides instead of as the view would. The editor holds a value of any length, and
// a value that the window's file could not give back is refused when its edit ends.
class GridCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    enum class Lines { DottedRowsAndColumns, Columns };
    // True when the window took the key; the editor and the view's own handling then never see
    // it.
    using KeyHandler = std::function<bool(QKeyEvent *)>;
    // Why a row's values would not come back from the file; nothing when they would. The file
    // holds the cells after the first column, which is the grid's own (row numbers, keys); the
    // row is the grid's row.
    using RowCheck
        = std::function<std::optional<TableRow::Refusal>(const QStringList &values, int row)>;

    GridCellDelegate(int rowHeight, Lines lines, QObject *parent);

    // The column whose cells get their own background; none by default.
    void shadeColumn(int column, QColor colour);
    void setKeyHandler(KeyHandler handler);
    void setRowCheck(RowCheck check);
    // Drops the key handler and the row check, which belong to the window: an edit still open
    // ends as the grid goes, after the window's own members are gone.
    void dropWindowHooks();
    // Ends an open cell's edit as leaving it would: its text goes into the grid. False when the
    // value was refused, which a box has then said.
    bool finish(QWidget *editor);

    void paint(QPainter *painter,
               const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent,
                          const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setModelData(QWidget *editor,
                      QAbstractItemModel *model,
                      const QModelIndex &index) const override;
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    int m_rowHeight;
    Lines m_lines;
    int m_shadedColumn = -1;
    QColor m_shade;
    KeyHandler m_keys;
    RowCheck m_check;
    // A value refused while its editor was still open, said once the view has let the editor
    // go: a box shown before would take the keyboard from the editor, whose edit would then end
    // again. Mutable: the view calls the delegate's editor functions as const.
    mutable std::optional<TableRow::Refusal> m_refusal;
};
