#pragma once

#include <QPlainTextEdit>

// The plain-text area of every window. It takes nothing from a clipboard or a drop that carries
// no data at all, which the toolkit's own insertion (Qt 6.4) cannot take: Ctrl+V on an empty
// clipboard (one with no owner, as on a desktop without a clipboard manager) would end the
// program.
// A text given with setExactText or replaceExactText comes back from exactText as it was: each
// line end (CR LF, CR, LF, a paragraph separator) as it stood, and no-break spaces as they are,
// where the toolkit's plain text gives LF and blanks.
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

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    // The text from one position of the area to another, with the line ends it was given.
    QString textBetween(int from, int to) const;

private:
    static bool carriesData(const QMimeData *source);
};
