#include "ListBoxModel.h"

#include <QBrush>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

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

// The text without regard to letter case. Most cells are ASCII, which is folded here in one
// pass; other text takes Qt's case folding, which costs ten times as much.
QString folded(const QString &text)
{
    QString result(text.size(), Qt::Uninitialized);
    QChar *out = result.data();
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return text.toCaseFolded();
        *out++ = c >= u'A' && c <= u'Z' ? QChar(c.unicode() + (u'a' - u'A')) : c;
    }
    return result;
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
    if (m_sortColumn >= 0) {
        findPlaces(m_rows);
        arrange(sortedOrder());
    }
    endResetModel();
}

void ListBoxModel::addRows(const QList<StoredRow> &rows)
{
    if (rows.isEmpty())
        return;
    // New rows come last in the store's order. Under a sort they go in at the end and then to
    // their places all at once: inserting them one by one at their places would move every
    // later row, in the list and in the view, for each of them.
    const int first = rowCount();
    beginInsertRows({}, first, first + int(rows.size()) - 1);
    m_rows.append(rows);
    endInsertRows();
    if (m_sortColumn >= 0) {
        findPlaces(rows);
        reorder();
    }
}

ListBoxModel::SortKey ListBoxModel::keyOf(const QString &cell)
{
    SortKey key;
    // Most cells are words: only a text that can begin a number is read as one.
    const auto begin = std::find_if_not(
        cell.cbegin(), cell.cend(), [](QChar c) { return c.isSpace(); });
    const bool mayBeNumber = begin != cell.cend()
        && (begin->isDigit() || QStringLiteral("+-.iInN").contains(*begin));
    if (mayBeNumber) {
        key.number = cell.toDouble(&key.isNumber);
        key.isNumber = key.isNumber && !std::isnan(key.number);
    }
    if (!key.isNumber)
        key.text = folded(cell);
    return key;
}

// By their keys in the order, then by their places in the store. Numbers go before any other
// text.
bool ListBoxModel::goesBefore(qsizetype a, qsizetype b) const
{
    const SortKey &x = m_places[a].key;
    const SortKey &y = m_places[b].key;
    int compared = 0;
    if (x.isNumber != y.isNumber)
        compared = x.isNumber ? -1 : 1;
    else if (x.isNumber)
        compared = x.number < y.number ? -1 : (y.number < x.number ? 1 : 0);
    else
        compared = x.text.compare(y.text);
    if (m_sortOrder == Qt::DescendingOrder)
        compared = -compared;
    return compared != 0 ? compared < 0 : a < b;
}

void ListBoxModel::findPlaces(const QList<StoredRow> &rows)
{
    static const QString noCell;
    qsizetype stored = qsizetype(m_places.size());
    for (const StoredRow &row : rows)
        stored = std::max(stored, row.storeIndex + 1);
    // A sort finds the places of all rows at once; room for as many again spares the rows
    // traced next from moving every place.
    if (stored > qsizetype(m_places.capacity())) {
        m_places.reserve(2 * stored);
        m_rankOf.reserve(2 * stored);
    }
    m_places.resize(stored);
    m_rankOf.resize(stored, -1);
    QList<qsizetype> fresh;
    bool moved = false;
    for (const StoredRow &row : rows) {
        const QString &cell = m_sortColumn < row.cells.size() ? row.cells.at(m_sortColumn) : noCell;
        Place &place = m_places[row.storeIndex];
        qsizetype &rank = m_rankOf[row.storeIndex];
        if (rank >= 0 && place.cell.constData() == cell.constData()
            && place.cell.size() == cell.size())
            continue;
        // The stored row holds another cell by now: its old place goes.
        if (rank >= 0) {
            m_ranked[rank] = -1;
            moved = true;
        }
        place = { keyOf(cell), cell };
        rank = -1;
        fresh.append(row.storeIndex);
    }
    if (fresh.isEmpty())
        return;
    if (moved)
        m_ranked.removeAll(-1);
    const auto before = [this](qsizetype a, qsizetype b) { return goesBefore(a, b); };
    std::sort(fresh.begin(), fresh.end(), before);
    // Each new place is looked for from the last one on, in steps that double: a few new rows
    // among many cost a few comparisons each, not one for every place.
    QList<qsizetype> merged;
    merged.reserve(m_ranked.size() + fresh.size());
    auto from = m_ranked.cbegin();
    const auto end = m_ranked.cend();
    for (const qsizetype place : std::as_const(fresh)) {
        // Every known place in [from, low) goes before the new one; the one at high, if any,
        // after it.
        auto low = from;
        auto high = from;
        for (qsizetype step = 1; high != end && before(*high, place); step *= 2) {
            low = high + 1;
            high = end - high > step ? high + step : end;
        }
        const auto at = std::lower_bound(low, high, place, before);
        merged.append(from, at);
        merged.append(place);
        from = at;
    }
    merged.append(from, end);
    m_ranked = std::move(merged);
    for (qsizetype rank = 0; rank < m_ranked.size(); ++rank)
        m_rankOf[m_ranked.at(rank)] = rank;
}

QList<int> ListBoxModel::sortedOrder() const
{
    QList<int> order(m_rows.size());
    std::iota(order.begin(), order.end(), 0);
    if (m_sortColumn < 0) {
        std::sort(order.begin(), order.end(), [this](int a, int b) {
            return m_rows.at(a).storeIndex < m_rows.at(b).storeIndex;
        });
        return order;
    }
    // Each rank holds at most one displayed row: the rows come out in the ranks' order.
    QList<int> rowAt(m_ranked.size(), -1);
    for (int row = 0; row < m_rows.size(); ++row)
        rowAt[m_rankOf[m_rows.at(row).storeIndex]] = row;
    order.clear();
    for (int row : std::as_const(rowAt)) {
        if (row >= 0)
            order.append(row);
    }
    return order;
}

// In place, so that the list keeps its room for the rows to come.
void ListBoxModel::arrange(const QList<int> &order)
{
    QList<bool> done(order.size(), false);
    for (int start = 0; start < order.size(); ++start) {
        if (done.at(start))
            continue;
        StoredRow first = std::move(m_rows[start]);
        int at = start;
        for (; order.at(at) != start; at = order.at(at)) {
            m_rows[at] = std::move(m_rows[order.at(at)]);
            done[at] = true;
        }
        m_rows[at] = std::move(first);
        done[at] = true;
    }
}

void ListBoxModel::reorder()
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QList<int> order = sortedOrder();
    arrange(order);
    // The selection follows its rows to their new places.
    QList<int> newPlace(order.size());
    for (int place = 0; place < order.size(); ++place)
        newPlace[order.at(place)] = place;
    const QModelIndexList persistent = persistentIndexList();
    for (const QModelIndex &old : persistent)
        changePersistentIndex(old, index(newPlace.at(old.row()), old.column()));
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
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
    const int sortColumn = column < columnCount() ? column : -1;
    if (sortColumn != m_sortColumn || order != m_sortOrder) {
        m_places.clear();
        m_rankOf.clear();
        m_ranked.clear();
    }
    m_sortColumn = sortColumn;
    m_sortOrder = order;
    if (m_sortColumn >= 0)
        findPlaces(m_rows);
    reorder();
}
