#include "uikit/TextArea.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The most characters of a line that a wrapping area lays out as one paragraph: the toolkit
// wraps a paragraph without a place to break it in time that grows with the square of its
// length, and a few megabytes freeze the program for minutes.
constexpr int LongestPiece = 4096;

QString letters(qsizetype count)
{
    QString text(count, Qt::Uninitialized);
    for (qsizetype at = 0; at < count; ++at)
        text[at] = QChar(char16_t(u'a' + at % 26));
    return text;
}

QString repeated(const QString &part, qsizetype count)
{
    QString text;
    for (qsizetype i = 0; i < count; ++i)
        text += part;
    return text;
}

// A wrapping area of the custom pane's script size, shown.
struct ShownArea
{
    ShownArea()
    {
        area.resize(369, 246);
        area.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&area));
    }
    int longestParagraph() const
    {
        int longest = 0;
        for (QTextBlock block = area.document()->begin(); block.isValid(); block = block.next())
            longest = std::max(longest, block.length() - 1);
        return longest;
    }
    // A paragraph never starts on the second code unit of a character, nor on a mark that
    // belongs to the character before it.
    bool charactersWhole() const
    {
        for (QTextBlock block = area.document()->begin(); block.isValid(); block = block.next()) {
            const QString text = block.text();
            if (!text.isEmpty() && (text.front().isLowSurrogate() || text.front().isMark()))
                return false;
        }
        return true;
    }
    // The document position of the first occurrence of the text.
    int positionOf(const QString &text) const
    {
        return area.document()->find(text, 0, QTextDocument::FindCaseSensitively).selectionStart();
    }
    TextArea area;
};

TEST(TextArea, ALongLineIsLaidOutInPiecesAndGivenBackWhole)
{
    struct Case
    {
        const char *name;
        QString text;
        QPlainTextEdit::LineWrapMode wrap;
        int longestParagraph;
    };
    const QString words = repeated(QStringLiteral("lorem ipsum "), 2000);
    const Case cases[] = {
        { "one line of 4 MB without a blank",
          letters(4 << 20),
          QPlainTextEdit::WidgetWidth,
          LongestPiece },
        { "a line of words with CR LF, and a short one",
          words + "\r\nend",
          QPlainTextEdit::WidgetWidth,
          LongestPiece },
        // Letters all, with nowhere to break.
        { "characters of two code units and letters with an accent",
          repeated(QStringLiteral(u"\U0001D400e\u0301a"), 5000),
          QPlainTextEdit::WidgetWidth,
          LongestPiece },
        { "no-break spaces, a line separator and a lone CR",
          letters(6000) + QChar::Nbsp + letters(6000) + QChar::LineSeparator + letters(5000)
              + "\rx",
          QPlainTextEdit::WidgetWidth,
          LongestPiece },
        // The text editor does not wrap: each line stays one row, and one numbered line.
        { "an area that does not wrap", letters(20000) + "\nx", QPlainTextEdit::NoWrap, 20000 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ShownArea shown;
        shown.area.setLineWrapMode(c.wrap);
        shown.area.setExactText(c.text);
        EXPECT_LE(shown.longestParagraph(), c.longestParagraph);
        EXPECT_TRUE(shown.charactersWhole());
        EXPECT_TRUE(shown.area.exactText() == c.text);
        QTextDocument toolkit;
        toolkit.setPlainText(c.text);
        EXPECT_TRUE(shown.area.plainText() == toolkit.toPlainText());
    }
}

// Keys, a paste and undo in a line of three pieces: each piece is edited as part of its line.
TEST(TextArea, ALongLineIsEditedAsOneLine)
{
    const QString text = letters(5000) + "B" + letters(5000) + "\r\nend";
    const QString longPaste = letters(10000);
    const auto cursorAt = [](ShownArea &shown, int position) {
        QTextCursor cursor = shown.area.textCursor();
        cursor.setPosition(position);
        shown.area.setTextCursor(cursor);
    };
    const auto paste = [](ShownArea &shown, const QString &clip) {
        QGuiApplication::clipboard()->setText(clip);
        QTest::keyClick(&shown.area, Qt::Key_V, Qt::ControlModifier);
    };
    struct Case
    {
        const char *name;
        // Edits the area and answers the text it must then give back.
        std::function<QString(ShownArea &)> edit;
    };
    const Case cases[] = {
        { "Return in the second piece ends the line there, with the line's end",
          [&](ShownArea &shown) {
              cursorAt(shown, shown.positionOf("B"));
              QTest::keyClick(&shown.area, Qt::Key_Return);
              return QString(text).insert(5000, "\r\n");
          } },
        { "Return at the start of the second piece",
          [&](ShownArea &shown) {
              const QTextBlock second = shown.area.document()->findBlockByNumber(1);
              cursorAt(shown, second.position());
              QTest::keyClick(&shown.area, Qt::Key_Return);
              return QString(text).insert(second.previous().length() - 1, "\r\n");
          } },
        { "Backspace at the start of the second piece deletes the character before it",
          [&](ShownArea &shown) {
              const int second = shown.area.document()->findBlockByNumber(1).position();
              cursorAt(shown, second);
              QTest::keyClick(&shown.area, Qt::Key_Backspace);
              // The first piece ends where the second begins, but for the join between them.
              return QString(text).remove(second - 2, 1);
          } },
        { "Delete at the end of the first piece deletes the character after it",
          [&](ShownArea &shown) {
              const int end = shown.area.document()->firstBlock().length() - 1;
              cursorAt(shown, end);
              QTest::keyClick(&shown.area, Qt::Key_Delete);
              return QString(text).remove(end, 1);
          } },
        { "a selection from the second piece into the next line, deleted",
          [&](ShownArea &shown) {
              QTextCursor cursor = shown.area.textCursor();
              cursor.setPosition(shown.positionOf("B"));
              cursor.setPosition(shown.positionOf("nd"), QTextCursor::KeepAnchor);
              shown.area.setTextCursor(cursor);
              QTest::keyClick(&shown.area, Qt::Key_Delete);
              return text.left(5000) + "nd";
          } },
        { "lines pasted into the second piece take the line's end",
          [&](ShownArea &shown) {
              cursorAt(shown, shown.positionOf("B"));
              paste(shown, QStringLiteral("p\nq"));
              return QString(text).insert(5000, "p\r\nq");
          } },
        { "a long line pasted",
          [&](ShownArea &shown) {
              cursorAt(shown, shown.positionOf("end"));
              paste(shown, longPaste);
              return QString(text).insert(text.size() - 3, longPaste);
          } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ShownArea shown;
        shown.area.setExactText(text);
        shown.area.setFocus();
        const QString expected = c.edit(shown);
        EXPECT_TRUE(shown.area.exactText() == expected);
        EXPECT_LE(shown.longestParagraph(), LongestPiece);
        QTest::keyClick(&shown.area, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(shown.area.exactText() == text);
    }

    // A copy of the pieces is one line, as the toolkit's plain text gives it.
    ShownArea shown;
    shown.area.setExactText(text);
    QTextCursor cursor = shown.area.textCursor();
    cursor.setPosition(100);
    cursor.setPosition(shown.area.document()->characterCount() - 1, QTextCursor::KeepAnchor);
    shown.area.setTextCursor(cursor);
    QTest::keyClick(&shown.area, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(QGuiApplication::clipboard()->text() == text.mid(100).replace("\r\n", "\n"));
    QGuiApplication::clipboard()->clear();
}

} // namespace
