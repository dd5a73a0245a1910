#include "GridCellDelegate.h"

#include "model/ErrorHandler.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

#include <limits>
#include <utility>

namespace {

// A cell copied from a spreadsheet comes with a line end after it.
QString withoutOneLineEnd(QString value)
{
    if (value.endsWith(QStringLiteral("\r\n")))
        value.chop(2);
    else if (value.endsWith(u'\n') || value.endsWith(u'\r'))
        value.chop(1);
    return value;
}

} // namespace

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

void GridCellDelegate::setRowCheck(RowCheck check)
{
    m_check = std::move(check);
}

bool GridCellDelegate::finish(QWidget *editor)
{
    emit commitData(editor);
    const bool refused = m_refusal.has_value();
    emit closeEditor(editor, NoHint);
    return !refused;
}

void GridCellDelegate::dropWindowHooks()
{
    m_keys = {};
    m_check = {};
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
// contents uses; of a long value only a start wider than any screen is measured, since a value
// may be millions of characters long and the view asks again at every change of its row.
QSize GridCellDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    constexpr qsizetype Measured = 4096;
    const QWidget *view = option.widget;
    const QStyle *style = view ? view->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const QString text = index.data().toString();
    return { option.fontMetrics.horizontalAdvance(text.left(Measured)) + 2 * margin, m_rowHeight };
}

// The toolkit's line editor holds 32,767 characters and cuts a longer text as it takes it: a
// long value would be cut by merely opening its cell.
QWidget *GridCellDelegate::createEditor(QWidget *parent,
                                        const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->setMaxLength(std::numeric_limits<int>::max());
    return editor;
}

void GridCellDelegate::setModelData(QWidget *editor,
                                    QAbstractItemModel *model,
                                    const QModelIndex &index) const
{
    const auto *line = qobject_cast<const QLineEdit *>(editor);
    if (!line) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    const QString value = withoutOneLineEnd(line->text());
    m_refusal.reset();
    if (m_check && index.column() > 0) {
        QStringList values;
        for (int column = 1; column < model->columnCount(index.parent()); ++column)
            values.append(
                column == index.column()
                    ? value
                    : model->index(index.row(), column, index.parent()).data().toString());
        m_refusal = m_check(values, index.row());
    }
    if (!m_refusal)
        model->setData(index, value);
}

void GridCellDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    QStyledItemDelegate::destroyEditor(editor, index);
    if (const std::optional<TableRow::Refusal> refusal = std::exchange(m_refusal, std::nullopt))
        ErrorHandler::RaiseError(refusal->title, refusal->text);
}

bool GridCellDelegate::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && m_keys && m_keys(static_cast<QKeyEvent *>(event)))
        return true;
    return QStyledItemDelegate::eventFilter(object, event);
}
