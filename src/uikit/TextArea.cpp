#include "TextArea.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>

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
    m_given = GivenLines(text);
    const QStringList &lines = m_given.lines();
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    // Chosen while the area is empty, so that the new text is laid out once, the right way.
    wrapFor(std::any_of(lines.cbegin(), lines.cend(), [](const QString &line) {
        return line.size() > LongParagraph;
    }));
    cursor.insertText(text);
    cursor.endEditBlock();
}

void TextArea::setExactText(const QString &text)
{
    replaceExactText(text);
    document()->clearUndoRedoStacks();
    document()->setModified(false);
    moveCursor(QTextCursor::Start);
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

void TextArea::insertFromMimeData(const QMimeData *source)
{
    if (carriesData(source))
        QPlainTextEdit::insertFromMimeData(source);
}

bool TextArea::carriesData(const QMimeData *source)
{
    return source && !source->formats().isEmpty();
}
