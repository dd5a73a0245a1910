#include "GivenLines.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace {

// How many texts given before the newest are kept in mind.
constexpr qsizetype MostEarlier = 16;

// Where a diff of the lines between the common start and end stops looking: past this many
// lines inserted or removed, the lines between are taken as replaced. The diff takes time that
// grows with the product of the lines and the changes; a change this large is a new text.
constexpr qsizetype MostChanges = 1000;

// Every character at which a text document starts a new paragraph when text is inserted: the
// line ends, and the two that it keeps for the start and end of a frame.
bool isParagraphEnd(QChar c)
{
    return c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator || c == u'\uFDD0'
        || c == u'\uFDD1';
}

struct Match
{
    qsizetype given, now;
};

// The lines that two lists have in common, in order, as few changes apart as possible (Myers'
// diff); none when they are more than MostChanges apart.
std::vector<Match> commonLines(const QStringList &given,
                               qsizetype givenFrom,
                               qsizetype givenTo,
                               const QStringList &now,
                               qsizetype nowFrom,
                               qsizetype nowTo)
{
    const int n = int(givenTo - givenFrom), m = int(nowTo - nowFrom);
    const int most = int(std::min<qsizetype>(n + m, MostChanges));
    const int offset = most + 1;
    // For each diagonal k (x - y), how far along it the changes so far reach.
    std::vector<int> furthest(2 * most + 3, 0);
    // Before each round d, the diagonals -d to d of furthest.
    std::vector<std::vector<int>> rounds;
    const auto same = [&](int x, int y) { return given[givenFrom + x] == now[nowFrom + y]; };
    const auto fromDiagonal = [](const auto &reach, int k, int d) {
        return k == -d || (k != d && reach(k - 1) < reach(k + 1)) ? k + 1 : k - 1;
    };
    for (int d = 0; d <= most; ++d) {
        rounds.emplace_back(furthest.begin() + offset - d, furthest.begin() + offset + d + 1);
        const auto reach = [&](int k) { return furthest[offset + k]; };
        for (int k = -d; k <= d; k += 2) {
            const int from = fromDiagonal(reach, k, d);
            int x = from == k + 1 ? reach(from) : reach(from) + 1;
            int y = x - k;
            while (x < n && y < m && same(x, y))
                ++x, ++y;
            furthest[offset + k] = x;
            if (x < n || y < m)
                continue;
            // Back from the end, round by round.
            std::vector<Match> matches;
            for (int round = d; round >= 0; --round) {
                const std::vector<int> &before = rounds[round];
                const auto reachBefore = [&](int j) { return before[j + round]; };
                const int diagonal = x - y;
                const int back = round == 0 ? 0 : fromDiagonal(reachBefore, diagonal, round);
                const int fromX = round == 0 ? 0 : reachBefore(back);
                const int fromY = fromX - back;
                while (x > fromX && y > fromY) {
                    --x, --y;
                    matches.push_back({ givenFrom + x, nowFrom + y });
                }
                x = fromX;
                y = fromY;
            }
            std::reverse(matches.begin(), matches.end());
            return matches;
        }
    }
    return {};
}

} // namespace

GivenLines::GivenLines()
    : GivenLines(QStringView())
{
}

GivenLines::GivenLines(QStringView text)
{
    Text given;
    QHash<QString, int> count;
    for (qsizetype lineStart = 0;;) {
        qsizetype at = lineStart;
        while (at < text.size() && !isParagraphEnd(text[at]))
            ++at;
        given.lines.append(text.mid(lineStart, at - lineStart).toString());
        const QString end = text.mid(at, text.mid(at).startsWith(u"\r\n") ? 2 : 1).toString();
        given.ends.append(end);
        if (end.isEmpty())
            break;
        if (++count[end] > count.value(given.commonEnd))
            given.commonEnd = end;
        lineStart = at + end.size();
    }
    if (given.commonEnd.isEmpty())
        given.commonEnd = QStringLiteral("\n");
    m_texts.append(std::move(given));
}

GivenLines::GivenLines(QStringView text, const GivenLines &earlier)
    : GivenLines(text)
{
    m_texts = earlier.m_texts.mid(std::max<qsizetype>(0, earlier.m_texts.size() - MostEarlier))
        + m_texts;
}

QStringList GivenLines::endsOf(const QStringList &lines) const
{
    // The newest text tells the end of each line that it holds as it is; the latest earlier text
    // that holds one of the others tells its end; the newest guesses the ends of the rest.
    const Text &newest = m_texts.last();
    const QList<qsizetype> from = sources(newest, lines, true);
    // The given text's last line has no end of its own.
    const auto endIn = [](const Text &text, qsizetype source) {
        return source >= 0 ? text.ends[source] : QString();
    };
    QStringList ends;
    QList<qsizetype> unknown;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const bool kept = from[i] >= 0 && newest.lines[from[i]] == lines[i];
        ends.append(kept ? endIn(newest, from[i]) : QString());
        if (ends[i].isEmpty())
            unknown.append(i);
    }
    for (qsizetype t = m_texts.size() - 2; t >= 0 && !unknown.isEmpty(); --t) {
        const QList<qsizetype> kept = sources(m_texts[t], lines, false);
        QList<qsizetype> stillUnknown;
        for (const qsizetype i : unknown) {
            ends[i] = endIn(m_texts[t], kept[i]);
            if (ends[i].isEmpty())
                stillUnknown.append(i);
        }
        unknown = stillUnknown;
    }
    for (const qsizetype i : unknown) {
        const QString guessed = endIn(newest, from[i]);
        ends[i] = guessed.isEmpty() ? newest.commonEnd : guessed;
    }
    ends.append(QString());
    return ends;
}

QList<qsizetype> GivenLines::sources(const Text &givenText, const QStringList &lines, bool guessing)
{
    const QStringList &givenLines = givenText.lines;
    const qsizetype given = givenLines.size(), now = lines.size();
    qsizetype start = 0;
    while (start < std::min(given, now) && givenLines[start] == lines[start])
        ++start;
    qsizetype end = 0;
    while (end < std::min(given, now) - start
           && givenLines[given - 1 - end] == lines[now - 1 - end])
        ++end;
    std::vector<Match> matches;
    for (qsizetype i = 0; i < start; ++i)
        matches.push_back({ i, i });
    for (const Match &match : commonLines(givenLines, start, given - end, lines, start, now - end))
        matches.push_back(match);
    for (qsizetype i = end; i > 0; --i)
        matches.push_back({ given - i, now - i });
    matches.push_back({ given, now });

    QList<qsizetype> from(now, -1);
    Match previous { -1, -1 };
    for (const Match &next : matches) {
        if (!guessing) {
            if (next.now < now)
                from[next.now] = next.given;
            continue;
        }
        const qsizetype givenGap = next.given - previous.given - 1;
        for (qsizetype i = previous.now + 1; i < next.now; ++i) {
            if (givenGap > 0) {
                // Lines that replace lines: the last ones pair from the end, so that a line
                // split in two gives both parts its end, and lines joined end as the last did.
                from[i] = std::max(previous.given + 1, next.given - (next.now - i));
            } else {
                // Lines inserted: split from the line before, or else the line after.
                from[i]
                    = previous.given >= 0 ? previous.given : (next.given < given ? next.given : -1);
            }
        }
        if (next.now < now)
            from[next.now] = next.given;
        previous = next;
    }
    return from;
}
