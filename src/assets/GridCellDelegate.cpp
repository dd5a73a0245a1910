#include "GridCellDelegate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

GridCellDelegate::GridCellDelegate(int rowHeight, Lines lines, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_rowHeight(rowHeight)
    , m_lines(lines)
{
}

void GridCellDelegate::shadeColumn(int column, QColor colour)
{
    m_shadedColumn = column;
    m_shade = colour;
}

void GridCellDelegate::setKeyHandler(KeyHandler handler)
{
    m_keys = std::move(handler);
}

void GridCellDelegate::finish(QWidget *editor)
{
    emit commitData(editor);
    emit closeEditor(editor, NoHint);
}

void GridCellDelegate::paint(QPainter *painter,
                             const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    if (index.column() == m_shadedColumn)
        painter->fillRect(option.rect, m_shade);
    QStyledItemDelegate::paint(painter, option, index);
    painter->save();
    painter->setPen(QPen(QColor(0xC0, 0xC0, 0xC0),
                         0,
                         m_lines == Lines::DottedRowsAndColumns ? Qt::DotLine : Qt::SolidLine));
    const QRect r = option.rect;
    painter->drawLine(r.topRight(), r.bottomRight());
    if (m_lines == Lines::DottedRowsAndColumns)
        painter->drawLine(r.bottomLeft(), r.bottomRight());
    painter->restore();
}

// The view asks every cell of a row for the row's height, so the text is measured, not laid
// out: a grid may be a hundred thousand columns wide. The width is what fitting a column to its
// contents uses.
QSize GridCellDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QWidget *view = option.widget;
    const QStyle *style = view ? view->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    return { option.fontMetrics.horizontalAdvance(index.data().toString()) + 2 * margin,
             m_rowHeight };
}

bool GridCellDelegate::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && m_keys && m_keys(static_cast<QKeyEvent *>(event)))
        return true;
    return QStyledItemDelegate::eventFilter(object, event);
}
