#include "ListBoxModel.h"

#include <QBrush>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>
#include <optional>
#include <vector>

namespace {

// What a row shows of a cell in a column that shows that many characters: one line, each line
// end as a space, and an ellipsis where the cell holds more.
QString shownText(const QString &cell, qsizetype length)
{
    const auto breaksLine = [](QChar c) {
        return c == u'\n' || c == u'\r' || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator;
    };
    const bool cut = cell.size() > length;
    QStringView shown(cell);
    if (cut) {
        shown.truncate(length);
        if (!shown.isEmpty() && shown.back().isHighSurrogate())
            shown.chop(1);
    } else if (std::none_of(shown.cbegin(), shown.cend(), breaksLine)) {
        return cell;
    }
    QString line;
    line.reserve(shown.size() + 1);
    for (qsizetype at = 0; at < shown.size(); ++at) {
        const QChar c = shown[at];
        if (c == u'\r' && at + 1 < shown.size() && shown[at + 1] == u'\n')
            continue;
        line += breaksLine(c) ? QChar(u' ') : c;
    }
    if (cut)
        line += QChar(0x2026);
    return line;
}

// Appends the text without regard to letter case. Most cells are ASCII, which is folded here in
// one pass; other text takes Qt's case folding, which costs ten times as much.
void appendFolded(QString &to, const QString &text)
{
    const qsizetype at = to.size();
    to.resize(at + text.size());
    QChar *out = to.data() + at;
    for (const QChar c : text) {
        if (c.unicode() >= 0x80) {
            to.resize(at);
            to.append(text.toCaseFolded());
            return;
        }
        *out++ = c >= u'A' && c <= u'Z' ? QChar(c.unicode() + (u'a' - u'A')) : c;
    }
}

// A cell of digits, perhaps with a minus sign before them and a point between them, as every
// time is: read as toDouble reads it, at a small part of the cost; nothing for other cells,
// which toDouble reads. So short a cell can neither overflow nor underflow, and both readings
// round to the nearest double.
std::optional<double> plainDecimal(const QString &cell)
{
    constexpr qsizetype Longest = 40;
    if (cell.isEmpty() || cell.size() > Longest)
        return std::nullopt;
    char digits[Longest];
    qsizetype length = 0;
    bool point = false;
    bool digitBefore = false;
    bool digitAfter = false;
    for (const QChar c : cell) {
        if (c >= u'0' && c <= u'9') {
            (point ? digitAfter : digitBefore) = true;
        } else if (c == u'.' && digitBefore && !point) {
            point = true;
        } else if (c != u'-' || length > 0) {
            return std::nullopt;
        }
        digits[length++] = char(c.unicode());
    }
    if (!digitBefore || point != digitAfter)
        return std::nullopt;
    double value = 0;
    std::from_chars(digits, digits + length, value);
    return value;
}

// The texts of a column's cells, put in order a few characters at a time: each round reads the
// next characters of every text in a run that agrees so far into a digit held beside it, and
// sorts the run by its digits, so that a run of texts that begin alike ("Sent: command::...")
// costs plain comparisons of numbers rather than of the texts from their first character on.
class TextSort
{
public:
    struct Item
    {
        // The next Units characters, each as its code plus one, 0 past the end of the text.
        quint64 high = 0;
        quint64 low = 0;
        const QChar *text = nullptr;
        qsizetype size = 0;
        // The stored row, which orders equal texts.
        qsizetype row = 0;
    };

    // Lower codes first, or last when descending; a text before the longer ones it begins;
    // equal texts by their stored rows.
    static void sort(std::vector<Item> &items, bool descending)
    {
        struct Run
        {
            qsizetype first;
            qsizetype last;
            // The characters before it are the same in every text of the run.
            qsizetype depth;
        };
        std::vector<Run> runs;
        if (items.size() > 1)
            runs.push_back({ 0, qsizetype(items.size()), 0 });
        const auto before = [descending](const Item &a, const Item &b) {
            if (a.high != b.high || a.low != b.low)
                return (a.high < b.high || (a.high == b.high && a.low < b.low)) != descending;
            return ended(a) && a.row < b.row;
        };
        while (!runs.empty()) {
            const Run run = runs.back();
            runs.pop_back();
            Item *const first = items.data() + run.first;
            Item *const last = items.data() + run.last;
            const qsizetype depth = run.depth + sharedFrom(first, last, run.depth);
            for (Item *item = first; item != last; ++item)
                readDigit(*item, depth);
            std::sort(first, last, before);
            for (Item *item = first; item != last;) {
                Item *const next = std::find_if(item + 1, last, [item](const Item &other) {
                    return other.high != item->high || other.low != item->low;
                });
                if (next - item > 1 && !ended(*item))
                    runs.push_back({ item - items.data(), next - items.data(), depth + Units });
                item = next;
            }
        }
    }

private:
    static constexpr int Units = 6;
    static constexpr int Bits = 17;

    // The digit holds the text's end, so texts of one digit that ended in it are equal.
    static bool ended(const Item &item) { return (item.low & ((1u << Bits) - 1)) == 0; }

    static void readDigit(Item &item, qsizetype depth)
    {
        quint64 words[2] = { 0, 0 };
        for (int k = 0; k < Units; ++k) {
            const qsizetype at = depth + k;
            quint64 &word = words[k / (Units / 2)];
            word = (word << Bits) | (at < item.size ? item.text[at].unicode() + 1u : 0u);
        }
        item.high = words[0];
        item.low = words[1];
    }

    // How many characters from the depth on all texts of the run have in common.
    static qsizetype sharedFrom(const Item *first, const Item *last, qsizetype depth)
    {
        qsizetype shared = first->size - depth;
        for (const Item *item = first + 1; item != last && shared > 0; ++item) {
            const qsizetype most = std::min(shared, item->size - depth);
            qsizetype k = 0;
            while (k < most && item->text[depth + k] == first->text[depth + k])
                ++k;
            shared = k;
        }
        return shared;
    }
};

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
    m_shownLengths = QList<qsizetype>(headings.size(), 0);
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

void ListBoxModel::setShownLength(int column, qsizetype characters)
{
    if (column < 0 || column >= m_shownLengths.size() || m_shownLengths.at(column) == characters)
        return;
    m_shownLengths[column] = characters;
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, column), index(rowCount() - 1, column), { Qt::DisplayRole });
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
        if (const std::optional<double> plain = plainDecimal(cell)) {
            key.isNumber = true;
            key.number = *plain;
        } else {
            key.number = cell.toDouble(&key.isNumber);
            key.isNumber = key.isNumber && !std::isnan(key.number);
        }
    }
    if (!key.isNumber) {
        key.textAt = m_foldedTexts.size();
        appendFolded(m_foldedTexts, cell);
        key.textSize = m_foldedTexts.size() - key.textAt;
    }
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
        compared = textOf(x).compare(textOf(y));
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
        m_deadTexts += place.key.textSize;
        place = { keyOf(cell), cell };
        rank = -1;
        fresh.append(row.storeIndex);
    }
    if (fresh.isEmpty())
        return;
    if (moved)
        m_ranked.removeAll(-1);
    if (2 * m_deadTexts > m_foldedTexts.size())
        dropDeadTexts(fresh);
    sortByPlaces(fresh);
    const auto before = [this](qsizetype a, qsizetype b) { return goesBefore(a, b); };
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

QStringView ListBoxModel::textOf(const SortKey &key) const
{
    return QStringView(m_foldedTexts).sliced(key.textAt, key.textSize);
}

void ListBoxModel::dropDeadTexts(const QList<qsizetype> &fresh)
{
    QString live;
    live.reserve(m_foldedTexts.size() - m_deadTexts);
    for (const QList<qsizetype> *rows :
         std::initializer_list<const QList<qsizetype> *> { &m_ranked, &fresh }) {
        for (const qsizetype row : *rows) {
            SortKey &key = m_places[row].key;
            const qsizetype at = live.size();
            live.append(textOf(key));
            key.textAt = at;
        }
    }
    m_foldedTexts = std::move(live);
    m_deadTexts = 0;
}

void ListBoxModel::sortByPlaces(QList<qsizetype> &rows) const
{
    const bool descending = m_sortOrder == Qt::DescendingOrder;
    std::vector<std::pair<double, qsizetype>> numbers;
    std::vector<TextSort::Item> texts;
    texts.reserve(rows.size());
    for (const qsizetype row : std::as_const(rows)) {
        const SortKey &key = m_places[row].key;
        if (key.isNumber)
            numbers.emplace_back(key.number, row);
        else
            texts.push_back({ 0, 0, textOf(key).data(), key.textSize, row });
    }
    std::sort(numbers.begin(), numbers.end(), [descending](const auto &a, const auto &b) {
        if (a.first < b.first || b.first < a.first)
            return (a.first < b.first) != descending;
        return a.second < b.second;
    });
    TextSort::sort(texts, descending);
    rows.clear();
    const auto takeNumbers = [&] {
        for (const auto &number : numbers)
            rows.append(number.second);
    };
    if (!descending)
        takeNumbers();
    for (const TextSort::Item &text : texts)
        rows.append(text.row);
    if (descending)
        takeNumbers();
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
    // A view may ask for the data of no row: no data, no warning.
    if (!index.isValid() || !checkIndex(index))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return shownText(m_rows.at(index.row()).cells.value(index.column()),
                         m_shownLengths.at(index.column()));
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
        m_foldedTexts.clear();
        m_deadTexts = 0;
    }
    m_sortColumn = sortColumn;
    m_sortOrder = order;
    if (m_sortColumn >= 0)
        findPlaces(m_rows);
    reorder();
}
