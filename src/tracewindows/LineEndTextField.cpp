#include "LineEndTextField.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>

namespace {

// A block's line end, kept in its format. A line break typed into the field splits a block,
// and both parts keep the format: the break then counts as the line end that was there.
constexpr int LineEndProperty = QTextFormat::UserProperty;

bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator;
}

} // namespace

LineEndTextField::LineEndTextField(QWidget *parent)
    : TextArea(parent)
{
}

void LineEndTextField::setExactText(const QString &text)
{
    clear();
    QTextCursor cursor(document());
    cursor.beginEditBlock();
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
    document()->clearUndoRedoStacks();
    moveCursor(QTextCursor::Start);
}

QString LineEndTextField::textBetween(int from, int to) const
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

QMimeData *LineEndTextField::createMimeDataFromSelection() const
{
    const QTextCursor selection = textCursor();
    auto *data = new QMimeData;
    data->setText(textBetween(selection.selectionStart(), selection.selectionEnd()));
    return data;
}
