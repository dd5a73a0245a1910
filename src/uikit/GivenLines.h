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
// A text given anew over one given before (a paste, a drop) keeps the earlier ones in mind: a
// line that the newest does not hold, but an earlier one does, as when an undo brings back a
// line removed before the paste, takes its end from there.
class GivenLines
{
public:
    GivenLines();
    explicit GivenLines(QStringView text);
    GivenLines(QStringView text, const GivenLines &earlier);

    const QStringList &lines() const { return m_texts.last().lines; }
    // The end of each of these lines: empty for the last.
    QStringList endsOf(const QStringList &lines) const;

private:
    struct Text
    {
        QStringList lines;
        // One per line; the last line's is empty.
        QStringList ends;
        QString commonEnd;
    };
    // For each of these lines, the line of the text whose end it takes: one kept as it was, or,
    // when guessing, the one that it replaced or was split from; -1 for none.
    static QList<qsizetype> sources(const Text &given, const QStringList &lines, bool guessing);

    // The newest last; the oldest are forgotten past a few.
    QList<Text> m_texts;
};
