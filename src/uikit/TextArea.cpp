#include "TextArea.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>

namespace {

// A block's line end, kept in its format. A line break typed into the area splits a block,
// and both parts keep the format: the break then counts as the line end that was there.
constexpr int LineEndProperty = QTextFormat::UserProperty;

// Every character at which the document starts a new block when text is inserted: the line
// ends, and the two that it keeps for the start and end of a frame.
bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator || c == u'\uFDD0'
        || c == u'\uFDD1';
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
    qsizetype lineStart = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (!isLineEnd(text.at(at)))
            continue;
        const bool crlf = text.at(at) == u'\r' && at + 1 < text.size() && text.at(at + 1) == u'\n';
        const qsizetype lineEnd = crlf ? 2 : 1;
        cursor.insertText(text.mid(lineStart, at - lineStart));
        QTextBlockFormat format = cursor.blockFormat();
        format.setProperty(LineEndProperty, text.mid(at, lineEnd));
        cursor.setBlockFormat(format);
        cursor.insertBlock();
        at += lineEnd - 1;
        lineStart = at + 1;
    }
    cursor.insertText(text.mid(lineStart));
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
    QString text;
    for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
        const int start = std::max(from, block.position()) - block.position();
        const int breakAt = block.position() + block.length() - 1;
        text += block.text().mid(start, std::min(to, breakAt) - block.position() - start);
        if (breakAt < to && block.next().isValid()) {
            const QVariant lineEnd = block.blockFormat().property(LineEndProperty);
            text += lineEnd.isValid() ? lineEnd.toString() : QStringLiteral("\n");
        }
    }
    return text;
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
