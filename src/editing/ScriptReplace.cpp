#include "ScriptReplace.h"

#include <algorithm>
#include <array>

namespace {

// The length of the line end that begins at that position: 0 where none begins.
qsizetype lineEndAt(QStringView text, qsizetype at)
{
    if (text[at] == u'\n')
        return 1;
    if (text[at] == u'\r')
        return at + 1 < text.size() && text[at + 1] == u'\n' ? 2 : 1;
    return 0;
}

QList<QStringView> lineEndsIn(QStringView text)
{
    QList<QStringView> ends;
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype length = lineEndAt(text, at);
        if (length > 0)
            ends.append(text.sliced(at, length));
        at += std::max<qsizetype>(length, 1);
    }
    return ends;
}

// The line end that the text has most often, of equals the first to reach that count; LF where
// it has none.
QString commonLineEnd(QStringView text)
{
    const std::array<QStringView, 3> styles = { u"\n", u"\r\n", u"\r" };
    std::array<qsizetype, 3> counts {};
    std::size_t common = 0;
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype length = lineEndAt(text, at);
        if (length > 0) {
            const auto style
                = std::size_t(std::find(styles.cbegin(), styles.cend(), text.sliced(at, length))
                              - styles.cbegin());
            if (++counts[style] > counts[common])
                common = style;
        }
        at += std::max<qsizetype>(length, 1);
    }
    return styles[common].toString();
}

// A text with every line end as LF, and the places of those that were CR LF, by which a
// position in it goes back to the position in the text.
class FlatLines
{
public:
    explicit FlatLines(const QString &text)
    {
        if (!text.contains(u'\r')) {
            m_text = text;
            return;
        }
        m_text.reserve(text.size());
        for (qsizetype at = 0; at < text.size();) {
            const qsizetype length = lineEndAt(text, at);
            if (length == 2)
                m_crlfAt.append(m_text.size());
            m_text.append(length > 0 ? QChar(u'\n') : text[at]);
            at += std::max<qsizetype>(length, 1);
        }
    }

    const QString &text() const { return m_text; }

    // A CR LF before the position counts two characters there.
    qsizetype original(qsizetype at) const
    {
        return at + (std::lower_bound(m_crlfAt.cbegin(), m_crlfAt.cend(), at) - m_crlfAt.cbegin());
    }

private:
    QString m_text;
    QList<qsizetype> m_crlfAt;
};

} // namespace

ScriptReplace::ScriptReplace(QStringView search, QStringView replacement)
    : m_search(FlatLines(search.toString()).text())
    , m_replacementLines(FlatLines(replacement.toString()).text().split(u'\n'))
{
}

std::optional<QString> ScriptReplace::replacedIn(const QString &text) const
{
    if (m_search.isEmpty())
        return std::nullopt;
    const FlatLines flat(text);
    qsizetype at = flat.text().indexOf(m_search);
    if (at < 0)
        return std::nullopt;
    QString replaced;
    QString commonEnd;
    qsizetype copiedTo = 0;
    for (; at >= 0; at = flat.text().indexOf(m_search, at + m_search.size())) {
        const qsizetype start = flat.original(at);
        const qsizetype end = flat.original(at + m_search.size());
        replaced += QStringView(text).sliced(copiedTo, start - copiedTo);
        const QList<QStringView> ends = lineEndsIn(QStringView(text).sliced(start, end - start));
        if (ends.isEmpty() && commonEnd.isEmpty() && m_replacementLines.size() > 1)
            commonEnd = commonLineEnd(text);
        for (qsizetype line = 0; line < m_replacementLines.size(); ++line) {
            if (line > 0) {
                replaced += ends.isEmpty() ? QStringView(commonEnd)
                                           : ends.at(std::min(line - 1, ends.size() - 1));
            }
            replaced += m_replacementLines.at(line);
        }
        copiedTo = end;
    }
    replaced += QStringView(text).sliced(copiedTo);
    return replaced;
}
