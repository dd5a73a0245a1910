#include "TextArea.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>

#include <algorithm>

namespace {

// A block's line end, kept in its format. A line break typed into the area splits a block,
// and both parts keep the format: the break then counts as the line end that was there.
constexpr int LineEndProperty = QTextFormat::UserProperty;
// Marks a block that goes on with the line of the block before it: a piece of a long line
// other than the first. A block keeps the format it had when another is merged into it, so
// deleting across a piece's start leaves the line as it was.
constexpr int ContinuesLineProperty = QTextFormat::UserProperty + 1;

// The longest piece of a long line. The toolkit lays out a piece that has no place to break
// in time that grows with the square of its length: this many characters take a few
// milliseconds, at each key typed into it, and a line of this many is still rare in a text
// that is read.
constexpr qsizetype PieceLength = 4096;

// Every character at which the document starts a new block when text is inserted: the line
// ends, and the two that it keeps for the start and end of a frame.
bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator || c == u'\uFDD0'
        || c == u'\uFDD1';
}

bool continuesLine(const QTextBlock &block)
{
    return block.blockFormat().boolProperty(ContinuesLineProperty);
}

QTextBlockFormat withContinuation(QTextBlockFormat format, bool continues)
{
    if (continues)
        format.setProperty(ContinuesLineProperty, true);
    else
        format.clearProperty(ContinuesLineProperty);
    return format;
}

// Where the first piece of a long line ends: at its last place where the wrap may break it,
// so that the new row starts where a row may start anyway, or else between two characters.
qsizetype pieceEnd(QStringView line)
{
    // Only the second half is looked at: a piece is never shorter than that.
    const qsizetype from = PieceLength / 2;
    const QStringView tail = line.mid(from, PieceLength - from + 1);
    for (const auto type : { QTextBoundaryFinder::Line, QTextBoundaryFinder::Grapheme }) {
        QTextBoundaryFinder boundaries(type, tail);
        boundaries.setPosition(tail.size() - 1);
        if (!boundaries.isAtBoundary())
            boundaries.toPreviousBoundary();
        if (boundaries.position() > 0)
            return from + boundaries.position();
    }
    return PieceLength;
}

} // namespace

TextArea::TextArea(QWidget *parent)
    : QPlainTextEdit(parent)
{
}

void TextArea::replaceExactText(const QString &text)
{
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    // The line end of the text that was there goes with it.
    cursor.setBlockFormat(QTextBlockFormat());
    insertLines(cursor, text, LineEnds::AsGiven);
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

QString TextArea::plainText() const
{
    return textBetween(0, document()->characterCount(), LineEnds::Plain);
}

void TextArea::insertLines(QTextCursor &cursor, QStringView text, LineEnds ends) const
{
    const bool inPieces = lineWrapMode() != NoWrap;
    for (qsizetype lineStart = 0;;) {
        qsizetype at = lineStart;
        while (at < text.size() && !isLineEnd(text[at]))
            ++at;
        QStringView line = text.mid(lineStart, at - lineStart);
        const QStringView lineEnd = text.mid(at, text.mid(at).startsWith(u"\r\n") ? 2 : 1);
        if (ends == LineEnds::AsGiven && !lineEnd.isEmpty()) {
            // Given before the line, so that each of its pieces has it.
            QTextBlockFormat format = cursor.blockFormat();
            format.setProperty(LineEndProperty, lineEnd.toString());
            cursor.setBlockFormat(format);
        }
        while (inPieces && line.size() > PieceLength) {
            const qsizetype length = pieceEnd(line);
            cursor.insertText(line.left(length).toString());
            cursor.insertBlock(withContinuation(cursor.blockFormat(), true));
            line = line.mid(length);
        }
        cursor.insertText(line.toString());
        if (lineEnd.isEmpty())
            return;
        cursor.insertBlock(withContinuation(cursor.blockFormat(), false));
        lineStart = at + lineEnd.size();
    }
}

QString TextArea::textBetween(int from, int to, LineEnds ends) const
{
    QString text;
    for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
        const int start = std::max(from, block.position()) - block.position();
        const int breakAt = block.position() + block.length() - 1;
        text += block.text().mid(start, std::min(to, breakAt) - block.position() - start);
        if (breakAt < to && block.next().isValid() && !continuesLine(block.next())) {
            const QVariant lineEnd = block.blockFormat().property(LineEndProperty);
            text += ends == LineEnds::AsGiven && lineEnd.isValid() ? lineEnd.toString()
                                                                   : QStringLiteral("\n");
        }
    }
    if (ends == LineEnds::Plain) {
        text.replace(QChar::LineSeparator, u'\n');
        text.replace(QChar::Nbsp, u' ');
    }
    return text;
}

bool TextArea::canInsertFromMimeData(const QMimeData *source) const
{
    return carriesData(source) && QPlainTextEdit::canInsertFromMimeData(source);
}

void TextArea::insertFromMimeData(const QMimeData *source)
{
    if (isReadOnly() || !carriesData(source))
        return;
    const QString text = source->text();
    if (text.isEmpty())
        return;
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    insertLines(cursor, text, LineEnds::Plain);
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

QMimeData *TextArea::createMimeDataFromSelection() const
{
    const QTextCursor selection = textCursor();
    auto *data = new QMimeData;
    data->setText(
        textBetween(selection.selectionStart(), selection.selectionEnd(), LineEnds::Plain));
    return data;
}

void TextArea::keyPressEvent(QKeyEvent *event)
{
    // Deleting at the join of two pieces deletes the character beyond it, as anywhere else in
    // the line: the join is no character, and taking it alone would change nothing but the rows.
    QTextCursor cursor = textCursor();
    if (!isReadOnly() && !cursor.hasSelection()) {
        const QTextBlock block = cursor.block();
        // As the toolkit reads the keys that delete a character.
        const bool backspace
            = event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier);
        if (backspace && cursor.atBlockStart() && continuesLine(block)) {
            cursor.movePosition(QTextCursor::PreviousCharacter);
            setTextCursor(cursor);
        } else if (event->matches(QKeySequence::Delete) && cursor.atBlockEnd()
                   && block.next().isValid() && continuesLine(block.next())) {
            cursor.movePosition(QTextCursor::NextCharacter);
            setTextCursor(cursor);
        }
    }
    const int blocks = blockCount();
    QPlainTextEdit::keyPressEvent(event);
    // A break typed into a piece of a long line gives the new block the piece's format, and so
    // its mark: the break ends the line there, as in any other line.
    if (event->matches(QKeySequence::InsertParagraphSeparator) && blockCount() > blocks) {
        cursor = textCursor();
        if (continuesLine(cursor.block())) {
            cursor.joinPreviousEditBlock();
            cursor.setBlockFormat(withContinuation(cursor.blockFormat(), false));
            cursor.endEditBlock();
        }
    }
}

bool TextArea::carriesData(const QMimeData *source)
{
    return source && !source->formats().isEmpty();
}
