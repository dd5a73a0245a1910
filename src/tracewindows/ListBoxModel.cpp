#include "ListBoxModel.h"

#include <QBrush>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

struct SortKey
{
    bool isNumber = false;
    double number = 0;
    QString text;
};

SortKey keyOf(const QString &cell)
{
    SortKey key;
    key.number = cell.toDouble(&key.isNumber);
    key.isNumber = key.isNumber && !std::isnan(key.number);
    if (!key.isNumber)
        key.text = cell;
    return key;
}

int compareKeys(const SortKey &a, const SortKey &b)
{
    if (a.isNumber != b.isNumber)
        return a.isNumber ? -1 : 1;
    if (a.isNumber)
        return a.number < b.number ? -1 : (b.number < a.number ? 1 : 0);
    return a.text.compare(b.text, Qt::CaseInsensitive);
}

// Whether a row goes before another: by their keys in the order, then by their places in the
// store. Without a sort column every key is the same.
bool goesBefore(
    const SortKey &a, qsizetype storeA, const SortKey &b, qsizetype storeB, Qt::SortOrder order)
{
    int compared = compareKeys(a, b);
    if (order == Qt::DescendingOrder)
        compared = -compared;
    return compared != 0 ? compared < 0 : storeA < storeB;
}

// A line end would show as the middle of a two-line text in a one-line row.
QString oneLine(const QString &text)
{
    if (!text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString line = text;
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(u'\r', u' ');
    line.replace(u'\n', u' ');
    return line;
}

} // namespace

ListBoxModel::ListBoxModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void ListBoxModel::setHeadings(const QStringList &headings)
{
    beginResetModel();
    m_headings = headings;
    m_alignments = QList<Qt::Alignment>(headings.size(), Qt::AlignLeft);
    m_rows.clear();
    endResetModel();
}

void ListBoxModel::setAlignment(int column, Qt::Alignment alignment)
{
    if (column < 0 || column >= m_alignments.size())
        return;
    m_alignments[column] = alignment;
    if (!m_rows.isEmpty()) {
        emit dataChanged(
            index(0, column), index(rowCount() - 1, column), { Qt::TextAlignmentRole });
    }
}

void ListBoxModel::setCellColours(CellColour background, CellColour text)
{
    m_background = std::move(background);
    m_text = std::move(text);
}

QColor ListBoxModel::backgroundColour(int row, int column) const
{
    return m_background ? m_background(row, column) : QColor();
}

void ListBoxModel::setRows(QList<StoredRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    if (m_sortColumn >= 0)
        m_rows = placed(sortedOrder());
    endResetModel();
}

void ListBoxModel::addRows(const QList<StoredRow> &rows)
{
    if (rows.isEmpty())
        return;
    if (m_sortColumn < 0) {
        // In the store's order new rows come last: one insertion for them all.
        const int first = rowCount();
        beginInsertRows({}, first, first + int(rows.size()) - 1);
        m_rows.append(rows);
        endInsertRows();
        return;
    }
    for (const StoredRow &row : rows) {
        const auto place = std::upper_bound(
            m_rows.cbegin(), m_rows.cend(), row, [this](const auto &a, const auto &b) {
                return before(a, b);
            });
        const int at = int(place - m_rows.cbegin());
        beginInsertRows({}, at, at);
        m_rows.insert(at, row);
        endInsertRows();
    }
}

bool ListBoxModel::before(const StoredRow &a, const StoredRow &b) const
{
    return goesBefore(keyOf(a.cells.value(m_sortColumn)),
                      a.storeIndex,
                      keyOf(b.cells.value(m_sortColumn)),
                      b.storeIndex,
                      m_sortOrder);
}

QList<int> ListBoxModel::sortedOrder() const
{
    // Each cell is read as a number once, not at every comparison.
    QList<SortKey> keys;
    keys.reserve(m_rows.size());
    for (const StoredRow &row : m_rows)
        keys.append(keyOf(row.cells.value(m_sortColumn)));
    QList<int> order(m_rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return goesBefore(
            keys.at(a), m_rows.at(a).storeIndex, keys.at(b), m_rows.at(b).storeIndex, m_sortOrder);
    });
    return order;
}

QList<ListBoxModel::StoredRow> ListBoxModel::placed(const QList<int> &order) const
{
    QList<StoredRow> rows;
    rows.reserve(order.size());
    for (int row : order)
        rows.append(m_rows.at(row));
    return rows;
}

int ListBoxModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ListBoxModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_headings.size());
}

QVariant ListBoxModel::data(const QModelIndex &index, int role) const
{
    // A view asks for the data of no row too (Ctrl+C with no current row): no data, no warning.
    if (!index.isValid() || !checkIndex(index))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return oneLine(m_rows.at(index.row()).cells.value(index.column()));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(m_alignments.at(index.column()) | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        if (m_background)
            return QBrush(m_background(index.row(), index.column()));
        return {};
    case Qt::ForegroundRole:
        if (m_text)
            return QBrush(m_text(index.row(), index.column()));
        return {};
    default:
        return {};
    }
}

QVariant ListBoxModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_headings.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_headings.at(section);
    if (role == Qt::InitialSortOrderRole)
        return Qt::AscendingOrder;
    return {};
}

void ListBoxModel::sort(int column, Qt::SortOrder order)
{
    m_sortColumn = column < columnCount() ? column : -1;
    m_sortOrder = order;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QList<int> places = sortedOrder();
    m_rows = placed(places);
    // The selection follows its rows to their new places.
    QList<int> newPlace(places.size());
    for (int place = 0; place < places.size(); ++place)
        newPlace[places.at(place)] = place;
    const QModelIndexList persistent = persistentIndexList();
    for (const QModelIndex &old : persistent)
        changePersistentIndex(old, index(newPlace.at(old.row()), old.column()));
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
