#include "customListBox.h"

#include "ExcelExport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStringMatcher>

#include <algorithm>

namespace {

constexpr int RowHeight = 16;

bool showsRow(const QStringList &row, const QStringMatcher &filter)
{
    if (filter.pattern().isEmpty())
        return true;
    return std::any_of(row.cbegin(), row.cend(), [&filter](const QString &cell) {
        return filter.indexIn(cell) >= 0;
    });
}

} // namespace

customListBox::customListBox(QWidget *parent)
    : QTableView(parent)
    , m_model(new ListBoxModel(this))
{
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setWordWrap(false);
    // The grid is drawn by paintEvent: dotted, vertical only, down to the bottom of the list.
    setShowGrid(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(RowHeight);
    verticalHeader()->setDefaultSectionSize(RowHeight);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Turning sorting on sorts at once by the indicated column, which is column 0 until told
    // otherwise; the store's order holds until the user clicks a heading.
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    setSortingEnabled(true);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &customListBox::showWhatFits);
    connect(selectionModel(),
            &QItemSelectionModel::selectionChanged,
            this,
            &customListBox::Event_Change);
}

customListBox::~customListBox() = default;

void customListBox::setHeadings(const QStringList &headings)
{
    m_model->setHeadings(headings);
    for (int column = 0; column < ColumnCount(); ++column)
        showWhatFits(column, 0, columnWidth(column));
}

// A column shows as many characters as it is wide in pixels: no character but one of no width
// takes less than a pixel, so the text fills the column, and the style elides what overflows.
void customListBox::showWhatFits(int column, int, int width)
{
    m_model->setShownLength(column, std::max(width, 1));
}

int customListBox::ColumnCount() const
{
    return m_model->columnCount();
}

void customListBox::setColumnAlignment(int column, Qt::Alignment alignment)
{
    m_model->setAlignment(column, alignment);
}

void customListBox::setCellColours(ListBoxModel::CellColour background,
                                   ListBoxModel::CellColour text)
{
    m_model->setCellColours(std::move(background), std::move(text));
    viewport()->update();
}

int customListBox::ListCount() const
{
    return m_model->rowCount();
}

QString customListBox::Cell(int row, int column) const
{
    if (row < 0 || row >= ListCount())
        return {};
    return m_model->cells(row).value(column);
}

QList<QStringList> customListBox::displayedRows() const
{
    QList<QStringList> rows;
    rows.reserve(ListCount());
    for (int row = 0; row < ListCount(); ++row)
        rows.append(m_model->cells(row));
    return rows;
}

QList<QStringList> customListBox::selectedRows() const
{
    QModelIndexList selected = selectionModel()->selectedRows();
    std::sort(selected.begin(), selected.end(), [](const QModelIndex &a, const QModelIndex &b) {
        return a.row() < b.row();
    });
    QList<QStringList> rows;
    rows.reserve(selected.size());
    for (const QModelIndex &index : std::as_const(selected))
        rows.append(m_model->cells(index.row()));
    return rows;
}

void customListBox::exportToExcel()
{
    startExcelExport(displayedRows(), true);
}

void customListBox::exportSelectedToExcel()
{
    startExcelExport(selectedRows(), false);
}

void customListBox::startExcelExport(QList<QStringList> rows, bool cleanLineBreaks)
{
    if (m_export)
        return;
    m_export = new ExcelExport(std::move(rows), { cleanLineBreaks, false }, this);
    m_export->run();
}

int customListBox::appendRow(const QString &text)
{
    QStringList row(std::max(1, ColumnCount()));
    row[0] = text;
    contents.append(row);
    return int(contents.size() - 1);
}

QList<ListBoxModel::StoredRow> customListBox::rowsToShow(qsizetype from) const
{
    const QStringMatcher matcher(filter, Qt::CaseInsensitive);
    QList<ListBoxModel::StoredRow> rows;
    for (qsizetype index = from; index < contents.size(); ++index) {
        if (showsRow(contents.at(index), matcher))
            rows.append({ contents.at(index), index });
    }
    return rows;
}

void customListBox::refreshContents()
{
    m_model->setRows(rowsToShow(0));
    m_refreshedRows = contents.size();
    m_storeRewritten = false;
    m_appliedFilter = filter;
}

void customListBox::refreshAppendedRows()
{
    if (m_storeRewritten || filter != m_appliedFilter) {
        refreshContents();
        return;
    }
    m_model->addRows(rowsToShow(m_refreshedRows));
    m_refreshedRows = contents.size();
}

void customListBox::clearContents()
{
    contents.clear();
    m_storeRewritten = true;
    lastClickedRow = -1;
    lastClickedColumn = -1;
}

void customListBox::deleteRow(int row)
{
    if (row < 0 || row >= contents.size())
        return;
    contents.removeAt(row);
    m_storeRewritten = true;
}

void customListBox::Event_CellClick(int row, int column, int x, int y)
{
    lastClickedRow = row;
    lastClickedColumn = column;
    emit CellClick(row, column, x, y);
}

void customListBox::Event_DoubleClick(int row)
{
    emit DoubleClick(row, lastClickedColumn);
}

void customListBox::Event_Change()
{
    if (!selectionModel()->hasSelection()) {
        lastClickedRow = -1;
        lastClickedColumn = -1;
    }
    emit Change();
}

// A row shows what fits of its cells: a copy takes the current cell whole, as it is stored.
void customListBox::keyPressEvent(QKeyEvent *event)
{
    if (event != QKeySequence::Copy) {
        QTableView::keyPressEvent(event);
        return;
    }
    const QModelIndex current = currentIndex();
    if (current.isValid())
        QGuiApplication::clipboard()->setText(Cell(current.row(), current.column()));
    event->accept();
}

void customListBox::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    if (index.isValid()) {
        const QRect cell = visualRect(index);
        Event_CellClick(index.row(), index.column(), at.x() - cell.x(), at.y() - cell.y());
    }
    QTableView::mousePressEvent(event);
}

void customListBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // The cell under the mouse is the one double-clicked: the remembered click can name
    // another row by now (rows placed above it since), or a row that is still selected while
    // the mouse is below the last row.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid()) {
        lastClickedRow = index.row();
        lastClickedColumn = index.column();
        Event_DoubleClick(lastClickedRow);
    } else {
        Event_DoubleClick(-1);
    }
}

void customListBox::paintEvent(QPaintEvent *event)
{
    const QRect exposed = event->rect();
    const int rows = ListCount();
    const int columns = ColumnCount();
    {
        // Below the last row the stripes go on to the bottom of the list.
        QPainter painter(viewport());
        const int belowLast = rows > 0 ? rowViewportPosition(rows - 1) + rowHeight(rows - 1) : 0;
        const int first = std::max(0, (exposed.top() - belowLast) / RowHeight);
        for (int k = first; belowLast + k * RowHeight <= exposed.bottom(); ++k) {
            const int y = belowLast + k * RowHeight;
            for (int column = 0; column < columns; ++column) {
                const QColor colour = m_model->backgroundColour(rows + k, column);
                if (colour.isValid()) {
                    painter.fillRect(
                        QRect(columnViewportPosition(column), y, columnWidth(column), RowHeight),
                        colour);
                }
            }
        }
    }
    QTableView::paintEvent(event);
    QPainter painter(viewport());
    painter.setPen(QPen(palette().color(QPalette::Mid), 0, Qt::DotLine));
    for (int column = 0; column + 1 < columns; ++column) {
        const int x = columnViewportPosition(column) + columnWidth(column) - 1;
        // Drawn whole, so that the dots line up across partial repaints; the clip keeps the rest.
        if (x >= exposed.left() && x <= exposed.right())
            painter.drawLine(x, 0, x, viewport()->height());
    }
}
