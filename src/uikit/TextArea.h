#pragma once

#include <QPlainTextEdit>

// The plain-text area of every window. It takes nothing from a clipboard or a drop that carries
// no data at all, which the toolkit's own insertion (Qt 6.4) cannot take: Ctrl+V on an empty
// clipboard (one with no owner, as on a desktop without a clipboard manager) would end the
// program.
// A text given with setExactText or replaceExactText comes back from exactText as it was: each
// line end (CR LF, CR, LF, a paragraph separator) as it stood, and no-break spaces as they are,
// where the toolkit's plain text gives LF and blanks.
// Where the area wraps, a long line is held in pieces, one paragraph of the document each, and
// the next piece starts a new row. The toolkit lays out a paragraph whole at every change and
// repaint, and wrapping one without a place to break it takes time that grows with the square
// of its length: a line of a few megabytes would freeze the program for minutes. The pieces are
// one line to exactText and plainText, and to a copy or a drag; the toolkit's toPlainText
// breaks the line between them.
class TextArea : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit TextArea(QWidget *parent = nullptr);

    // Replaces the text, as one step that the user can undo.
    void replaceExactText(const QString &text);
    // Replaces the text with one that has nothing to undo, the cursor at its start.
    void setExactText(const QString &text);
    // The whole text. A line break typed into a line keeps that line's end for both parts; a
    // line that came by other ways ends with LF.
    QString exactText() const;
    // The whole text as the toolkit's plain text gives it: each line end a LF, and no-break
    // spaces as blanks.
    QString plainText() const;

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override;
    // A paste or a drop: its line breaks take the end of the line they are put into, as a typed
    // one does.
    void insertFromMimeData(const QMimeData *source) override;
    QMimeData *createMimeDataFromSelection() const override;
    void keyPressEvent(QKeyEvent *event) override;

    enum class LineEnds {
        AsGiven, // each as the text was given it, as exactText tells
        Plain, // each a LF, and no-break spaces as blanks, as the toolkit's plain text has them
    };
    // The text from one position of the area to another.
    QString textBetween(int from, int to, LineEnds ends = LineEnds::AsGiven) const;

private:
    static bool carriesData(const QMimeData *source);
    // Inserts the text at the cursor, each long line in pieces where the area wraps. AsGiven
    // keeps each line's own end; Plain gives each break the end of the line at the cursor.
    void insertLines(QTextCursor &cursor, QStringView text, LineEnds ends) const;
};
