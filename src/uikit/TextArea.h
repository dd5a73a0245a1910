#pragma once

#include "GivenLines.h"

#include <QPlainTextEdit>

// The plain-text area of every window: the toolkit's own plain editor, whose document holds
// exactly the text that the user sees, so that every key edits it as there.
// A text given with setExactText or replaceExactText, pasted or dropped, comes back from
// exactText as it was: each line end (CR LF, CR, LF, a paragraph separator) as it stood, where
// the toolkit's plain text gives LF, and no-break spaces and line separators as they are. What
// the area puts on the clipboard or into a drag is the selected text as exactText has it.
// It takes nothing from a clipboard or a drop that carries no data at all, which the toolkit's
// own insertion (Qt 6.4) cannot take: Ctrl+V on an empty clipboard (one with no owner, as on a
// desktop without a clipboard manager) would end the program. And it places a drop itself: the
// toolkit's own drop (Qt 6.4) asks for the rows of the text that it has just changed before they
// are laid out, and a copy dropped into the last row of a long wrapped line ends the program.
// While it holds a long paragraph, a wrapping area breaks its rows anywhere, not at words: the
// toolkit lays out a paragraph whole at every change and repaint, and breaking one at words
// takes time that grows with the square of its length where it has no blank, so that a line of
// a few megabytes would freeze the program for minutes.
class TextArea : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit TextArea(QWidget *parent = nullptr);

    // Replaces the text, as one step that the user can undo.
    void replaceExactText(const QString &text);
    // Replaces the text with one that has nothing to undo, the cursor at its start.
    void setExactText(const QString &text);
    // The whole text. A line kept as it was given, pasted or dropped keeps its end; a new or
    // changed line takes the end of the line that it replaced or was split from, else the
    // text's most common end.
    QString exactText() const;

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override;
    QMimeData *createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData *source) override;
    void dropEvent(QDropEvent *event) override;

    // The text from one position of the area to another, its line ends as exactText has them.
    QString textBetween(int from, int to) const;

private:
    static bool carriesData(const QMimeData *source);
    // Replaces the whole text, as one step that can be undone, its lines as given.
    void placeText(const QString &text, GivenLines given);
    // Puts text in place of the cursor's selection, each of its lines with the end it has there.
    void insertExact(QTextCursor &cursor, const QString &text);
    // Breaks rows anywhere while a paragraph is longer than LongParagraph, at words otherwise.
    void wrapFor(bool longParagraph);
    void fitWrapToChange(int position, int charsAdded);
    bool holdsLongParagraph() const;

    GivenLines m_given;
    QTextOption::WrapMode m_wordWrap = wordWrapMode();
};
