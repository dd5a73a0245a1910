#include "TextArea.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>

#include <algorithm>

namespace {

// The longest paragraph that a wrapping area breaks at words: breaking at words takes time that
// grows with the square of a paragraph's length where it has no blank, and breaking anywhere
// keeps a key in a line of a megabyte as quick as where the area does not wrap.
constexpr int LongParagraph = 20000;

QStringList paragraphs(const QTextDocument &document)
{
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        lines.append(block.text());
    return lines;
}

} // namespace

TextArea::TextArea(QWidget *parent)
    : QPlainTextEdit(parent)
{
    connect(document(),
            &QTextDocument::contentsChange,
            this,
            [this](int position, int, int charsAdded) { fitWrapToChange(position, charsAdded); });
}

void TextArea::replaceExactText(const QString &text)
{
    placeText(text, GivenLines(text, m_given));
}

void TextArea::setExactText(const QString &text)
{
    placeText(text, GivenLines(text));
    document()->clearUndoRedoStacks();
    document()->setModified(false);
    moveCursor(QTextCursor::Start);
}

void TextArea::placeText(const QString &text, GivenLines given)
{
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    m_given = std::move(given);
    const QStringList &lines = m_given.lines();
    // Chosen while the area is empty, so that the new text is laid out once, the right way.
    wrapFor(std::any_of(lines.cbegin(), lines.cend(), [](const QString &line) {
        return line.size() > LongParagraph;
    }));
    cursor.insertText(text);
    cursor.endEditBlock();
}

QString TextArea::exactText() const
{
    return textBetween(0, document()->characterCount());
}

QString TextArea::textBetween(int from, int to) const
{
    const QStringList lines = paragraphs(*document());
    const QStringList ends = m_given.endsOf(lines);
    QString text;
    // Each line takes its length and one position for its end.
    int position = 0;
    for (qsizetype i = 0; i < lines.size() && position < to; ++i) {
        const int endAt = position + int(lines[i].size());
        if (endAt >= from) {
            const int start = std::max(from, position) - position;
            text += QStringView(lines[i]).mid(start, std::min(to, endAt) - position - start);
            if (endAt < to)
                text += ends[i];
        }
        position = endAt + 1;
    }
    return text;
}

void TextArea::wrapFor(bool longParagraph)
{
    const bool anywhere = wordWrapMode() == QTextOption::WrapAnywhere;
    if (longParagraph == anywhere)
        return;
    if (longParagraph)
        m_wordWrap = wordWrapMode();
    setWordWrapMode(longParagraph ? QTextOption::WrapAnywhere : m_wordWrap);
}

void TextArea::fitWrapToChange(int position, int charsAdded)
{
    bool longHere = false;
    for (QTextBlock block = document()->findBlock(position);
         block.isValid() && block.position() <= position + charsAdded;
         block = block.next()) {
        // The toolkit shapes a paragraph anew for each cursor move, blink and repaint unless
        // its layout keeps what it shaped: for a long one, each takes as long as laying it out.
        // Only a long one is asked for its layout, which the toolkit makes on first asking.
        if (block.length() - 1 > LongParagraph) {
            block.layout()->setCacheEnabled(true);
            longHere = true;
        }
    }
    wrapFor(longHere || (wordWrapMode() == QTextOption::WrapAnywhere && holdsLongParagraph()));
}

bool TextArea::holdsLongParagraph() const
{
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block.length() - 1 > LongParagraph)
            return true;
    }
    return false;
}

bool TextArea::canInsertFromMimeData(const QMimeData *source) const
{
    return carriesData(source) && QPlainTextEdit::canInsertFromMimeData(source);
}

QMimeData *TextArea::createMimeDataFromSelection() const
{
    const QTextCursor selection = textCursor();
    auto *data = new QMimeData;
    data->setText(textBetween(selection.selectionStart(), selection.selectionEnd()));
    return data;
}

void TextArea::insertFromMimeData(const QMimeData *source)
{
    if (!carriesData(source))
        return;
    const QString text = source->text();
    if (text.isEmpty())
        return;
    QTextCursor cursor = textCursor();
    insertExact(cursor, text);
    setTextCursor(cursor);
    ensureCursorVisible();
}

void TextArea::dropEvent(QDropEvent *event)
{
    // Ends the toolkit's own drag feedback: the drop caret, the scrolling at the edges.
    QDragLeaveEvent leave;
    QPlainTextEdit::dragLeaveEvent(&leave);
    if (isReadOnly() || !canInsertFromMimeData(event->mimeData())) {
        event->ignore();
        return;
    }
    QTextCursor at = cursorForPosition(event->position().toPoint());
    // A move within the area takes the text from where it was in the same step, as one undo; a
    // move out of another area is ended by that area.
    const bool moveWithin = event->dropAction() == Qt::MoveAction && event->source() == viewport();
    at.beginEditBlock();
    if (moveWithin)
        textCursor().removeSelectedText();
    insertExact(at, event->mimeData()->text());
    at.endEditBlock();
    // Only now, laid out anew, is the text shown with the cursor after what was dropped.
    setTextCursor(at);
    ensureCursorVisible();
    event->acceptProposedAction();
}

void TextArea::insertExact(QTextCursor &cursor, const QString &text)
{
    m_given = GivenLines(textBetween(0, cursor.selectionStart()) + text
                             + textBetween(cursor.selectionEnd(), document()->characterCount()),
                         m_given);
    // As the toolkit's own editor inserts it, so that an undo leaves the cursor where it does.
    cursor.insertFragment(QTextDocumentFragment::fromPlainText(text));
}

bool TextArea::carriesData(const QMimeData *source)
{
    return source && !source->formats().isEmpty();
}
