#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The lines of a text as it was given, each with its own end (CR LF, CR, LF, a paragraph
// separator), split where a text document starts a new paragraph. Given the lines that a text
// holds after edits, it tells the end of each: a line kept as it was keeps its end wherever it
// went, and a new or changed line takes the end of the line that it replaced or was split
// from, else the most common end of the given text. The lines are matched by a diff, so that a
// line that comes back by an undo has its end again.
class GivenLines
{
public:
    GivenLines();
    explicit GivenLines(QStringView text);

    const QStringList &lines() const { return m_lines; }
    // The end of each of these lines: empty for the last.
    QStringList endsOf(const QStringList &lines) const;

private:
    // For each of these lines, the given line whose end it takes, or -1 for none.
    QList<qsizetype> sources(const QStringList &lines) const;
    QString endOf(qsizetype source) const;

    QStringList m_lines;
    // One per line; the last line's is empty.
    QStringList m_ends;
    QString m_commonEnd;
};
