#pragma once

#include <QColor>
#include <QStyledItemDelegate>

#include <functional>

class QKeyEvent;

// The cells of the path and camera grids: fixed-height rows, grid lines, a shaded column, and
// an editor whose keys the window sees first, so that Return and Tab move through the grid as
// the window decides instead of as the view would.
class GridCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    enum class Lines { DottedRowsAndColumns, Columns };
    // True when the window took the key; the editor and the view's own handling then never see
    // it.
    using KeyHandler = std::function<bool(QKeyEvent *)>;

    GridCellDelegate(int rowHeight, Lines lines, QObject *parent);

    // The column whose cells get their own background; none by default.
    void shadeColumn(int column, QColor colour);
    void setKeyHandler(KeyHandler handler);
    // Ends an open cell's edit as leaving it would: its text goes into the grid.
    void finish(QWidget *editor);

    void paint(QPainter *painter,
               const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    int m_rowHeight;
    Lines m_lines;
    int m_shadedColumn = -1;
    QColor m_shade;
    KeyHandler m_keys;
};
