#include "uikit/TextArea.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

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

struct Key
{
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = {};
    // Typed with the key: a letter beyond what the key names.
    QString text = {};
};

void press(QWidget *target, const Key &k)
{
    if (k.text.isEmpty())
        QTest::keyClick(target, k.key, k.modifiers);
    else
        QTest::sendKeyEvent(QTest::Click, target, k.key, k.text, k.modifiers);
}

// A text area and the toolkit's own plain editor side by side, of the custom pane's script
// size, shown, given the same text and then the same keys.
struct Pair
{
    explicit Pair(const QString &text)
    {
        for (QPlainTextEdit *edit : { static_cast<QPlainTextEdit *>(&area), &toolkit }) {
            edit->resize(369, 246);
            edit->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(edit));
        }
        // Only keys that do not depend on the rows are given: a paragraph of the lengths here
        // broken at words would take minutes to lay out.
        toolkit.setWordWrapMode(QTextOption::WrapAnywhere);
        area.setExactText(text);
        toolkit.setPlainText(text);
    }
    void select(int anchor, int position)
    {
        for (QPlainTextEdit *edit : { static_cast<QPlainTextEdit *>(&area), &toolkit }) {
            QTextCursor cursor = edit->textCursor();
            cursor.setPosition(anchor);
            cursor.setPosition(position, QTextCursor::KeepAnchor);
            edit->setTextCursor(cursor);
        }
    }
    void press(const Key &k)
    {
        ::press(&area, k);
        ::press(&toolkit, k);
    }
    // The same text, cursor and selection in both.
    bool same() const
    {
        return area.document()->toRawText() == toolkit.document()->toRawText()
            && area.textCursor().position() == toolkit.textCursor().position()
            && area.textCursor().anchor() == toolkit.textCursor().anchor();
    }
    // The area's exact text holds its document's lines, whatever their ends.
    bool exactTextHoldsTheLines() const
    {
        QString lines = area.exactText();
        lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        lines.replace(u'\r', u'\n');
        lines.replace(QChar::ParagraphSeparator, u'\n');
        return lines == area.document()->toRawText().replace(QChar::ParagraphSeparator, u'\n');
    }
    TextArea area;
    QPlainTextEdit toolkit;
};

// The same keys, from the same text, give the same text, cursor and selection as in the
// toolkit's own editor, after every key: moves by character and word and to either end, with
// and without Shift, typing, Return, both deletes by character and by word, cut, copy, paste,
// also of long lines, undo and redo.
TEST(TextArea, EditsAsTheToolkitsOwnEditorDoes)
{
    const Key keys[] = {
        { Qt::Key_Left },
        { Qt::Key_Right },
        { Qt::Key_Left, Qt::ShiftModifier },
        { Qt::Key_Right, Qt::ShiftModifier },
        { Qt::Key_Left, Qt::ControlModifier },
        { Qt::Key_Right, Qt::ControlModifier },
        { Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier },
        { Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier },
        { Qt::Key_Home, Qt::ControlModifier },
        { Qt::Key_End, Qt::ControlModifier },
        { Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier },
        { Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier },
        { Qt::Key_X },
        { Qt::Key_Space },
        { Qt::Key_unknown, {}, QString(QChar::Nbsp) },
        { Qt::Key_unknown, {}, QStringLiteral(u"\u00e9") },
        { Qt::Key_Return },
        { Qt::Key_Return },
        { Qt::Key_Backspace },
        { Qt::Key_Backspace },
        { Qt::Key_Delete },
        { Qt::Key_Delete },
        { Qt::Key_Backspace, Qt::ControlModifier },
        { Qt::Key_Delete, Qt::ControlModifier },
        { Qt::Key_X, Qt::ControlModifier },
        { Qt::Key_C, Qt::ControlModifier },
        { Qt::Key_V, Qt::ControlModifier },
        { Qt::Key_Z, Qt::ControlModifier },
        { Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier },
    };
    // Now and then a paste of what another program copied.
    const QString clips[] = {
        QStringLiteral("one\ntwo"),
        QStringLiteral("\n"),
        letters(30000),
        QStringLiteral("a\r\nb\rc") + QChar::ParagraphSeparator + u'd' + QChar::LineSeparator,
    };
    struct Case
    {
        const char *name;
        QString text;
        unsigned seed;
        int keys;
    };
    const QString mixed = QStringLiteral("aaa\r\n\r\nbbb\nc c\rd") + QChar::Nbsp + u'e'
        + QChar::LineSeparator + u'f' + QChar::ParagraphSeparator + "\n\r\n";
    const QString longLine = QStringLiteral("first\n") + letters(9000) + "\nsecond";
    const QString words = repeated(QStringLiteral("lorem ipsum "), 2000) + "\r\nend";
    const Case cases[] = {
        { "nothing", QString(), 1, 300 },
        { "nothing", QString(), 2, 300 },
        { "mixed line ends, empty lines, no-break spaces", mixed, 3, 300 },
        { "mixed line ends, empty lines, no-break spaces", mixed, 4, 300 },
        { "a line of 9,000 letters between two", longLine, 5, 200 },
        { "a line of 9,000 letters between two", longLine, 6, 200 },
        { "a line of 24,000 characters in words", words, 7, 150 },
        { "one line of 300,000 letters", letters(300000), 8, 40 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << ", seed " << c.seed);
        std::mt19937 rng(c.seed);
        const auto uniform = [&rng](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(rng);
        };
        Pair pair(c.text);
        const int length = pair.area.document()->characterCount() - 1;
        pair.select(uniform(0, length), uniform(0, length));
        ASSERT_TRUE(pair.same());
        QString done;
        for (int i = 0; i < c.keys; ++i) {
            if (uniform(0, 19) == 0) {
                const QString &clip = clips[uniform(0, std::size(clips) - 1)];
                QGuiApplication::clipboard()->setText(clip);
                done += QStringLiteral(" [clip of %1]").arg(clip.size());
            }
            const Key &k = keys[uniform(0, std::size(keys) - 1)];
            done
                += QStringLiteral(" %1").arg(QKeySequence(k.key | k.modifiers).toString() + k.text);
            pair.press(k);
            ASSERT_TRUE(pair.same()) << "after" << done.right(400).toStdString();
        }
        EXPECT_TRUE(pair.exactTextHoldsTheLines());
    }
    QGuiApplication::clipboard()->clear();
}

// What the area got wrong while it kept line ends in the document's formats and a long line in
// pieces: the same keys as the toolkit's editor gives, and each line's end as it was given
// where the line stayed, or as the line it came from.
TEST(TextArea, EditsNearEmptyAndLongLinesAsTheToolkitDoes)
{
    const QString L = letters(9000);
    const QString longText = "first\n" + L + "\nsecond";
    const int secondStart = 6 + 9000 + 1;
    struct Case
    {
        const char *name;
        QString text;
        int anchor, position;
        std::vector<Key> keys;
        QString expected;
    };
    const Case cases[] = {
        { "Return on an empty line", "aaa\n\nbbb", 4, 4, { { Qt::Key_Return } }, "aaa\n\n\nbbb" },
        { "Return on an empty CR LF line",
          "aaa\r\n\r\nbbb",
          4,
          4,
          { { Qt::Key_Return } },
          "aaa\r\n\r\n\r\nbbb" },
        { "Return over a selection that ends on an empty line",
          "abc\ndef\n",
          1,
          8,
          { { Qt::Key_Return } },
          "a\n" },
        { "Return twice at the end of a CR LF line",
          "pulse 0.5\r\nspeed 1\r\n",
          9,
          9,
          { { Qt::Key_Return }, { Qt::Key_Return } },
          "pulse 0.5\r\n\r\n\r\nspeed 1\r\n" },
        { "Delete over a selection from the start of a long line into it",
          longText,
          6,
          4202,
          { { Qt::Key_Delete } },
          "first\n" + L.mid(4196) + "\nsecond" },
        { "typing over that selection",
          longText,
          6,
          4202,
          { { Qt::Key_X } },
          "first\nx" + L.mid(4196) + "\nsecond" },
        { "Backspace over a selection from the middle of a long line into the next",
          longText,
          4102,
          secondStart + 3,
          { { Qt::Key_Backspace } },
          "first\n" + L.left(4096) + "ond" },
        { "Return over a selection from the first line into a long line",
          longText,
          2,
          4202,
          { { Qt::Key_Return } },
          "fi\n" + L.mid(4196) + "\nsecond" },
        { "Ctrl+Backspace in a long line",
          longText,
          4102,
          4102,
          { { Qt::Key_Backspace, Qt::ControlModifier } },
          "first\n" + L.mid(4096) + "\nsecond" },
        { "Ctrl+Delete in a long line",
          longText,
          4102,
          4102,
          { { Qt::Key_Delete, Qt::ControlModifier } },
          "first\n" + L.left(4096) + "\nsecond" },
        { "a word move over a long line, then Backspace",
          longText,
          6,
          6,
          { { Qt::Key_Right, Qt::ControlModifier }, { Qt::Key_Backspace } },
          "first\n" + L.chopped(1) + "\nsecond" },
        { "Right and Left in a long line, then Delete",
          longText,
          4101,
          4101,
          { { Qt::Key_Right }, { Qt::Key_Right }, { Qt::Key_Left }, { Qt::Key_Delete } },
          "first\n" + L.left(4096) + L.mid(4097) + "\nsecond" },
        { "Ctrl+Home, a word, Return, Ctrl+Shift+End and a letter",
          longText,
          0,
          0,
          { { Qt::Key_Home, Qt::ControlModifier },
            { Qt::Key_F },
            { Qt::Key_Return },
            { Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier },
            { Qt::Key_X } },
          "f\nx" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Pair pair(c.text);
        pair.select(c.anchor, c.position);
        for (const Key &k : c.keys)
            pair.press(k);
        EXPECT_TRUE(pair.same());
        EXPECT_EQ(pair.area.exactText().size(), c.expected.size());
        EXPECT_TRUE(pair.area.exactText() == c.expected);
        // Undone, the text is as it was given, each line end with it.
        while (pair.area.document()->isUndoAvailable())
            pair.press({ Qt::Key_Z, Qt::ControlModifier });
        EXPECT_TRUE(pair.same());
        EXPECT_TRUE(pair.area.exactText() == c.text);
    }
}

// An unedited text comes back as it was given, byte for byte, also a line of megabytes without
// a blank, and the plain text is the toolkit's.
TEST(TextArea, AGivenTextComesBackAsItWas)
{
    struct Case
    {
        const char *name;
        QString text;
        QPlainTextEdit::LineWrapMode wrap;
    };
    const Case cases[] = {
        { "one line of 4 MB without a blank", letters(4 << 20), QPlainTextEdit::WidgetWidth },
        { "a line of words with CR LF, and a short one",
          repeated(QStringLiteral("lorem ipsum "), 2000) + "\r\nend",
          QPlainTextEdit::WidgetWidth },
        { "characters of two code units and letters with an accent",
          repeated(QStringLiteral(u"\U0001D400e\u0301a"), 5000),
          QPlainTextEdit::WidgetWidth },
        { "no-break spaces, a line separator, a lone CR, a NUL and an end of paragraph",
          letters(6000) + QChar::Nbsp + letters(6000) + QChar::LineSeparator + letters(5000) + "\rx"
              + QChar(0) + QChar::ParagraphSeparator + "\r\n\n",
          QPlainTextEdit::WidgetWidth },
        { "an area that does not wrap", letters(20000) + "\nx", QPlainTextEdit::NoWrap },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TextArea area;
        area.resize(369, 246);
        area.setLineWrapMode(c.wrap);
        area.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
        area.setExactText(c.text);
        EXPECT_TRUE(area.exactText() == c.text);
        QTextDocument toolkit;
        toolkit.setPlainText(c.text);
        EXPECT_TRUE(area.toPlainText() == toolkit.toPlainText());
        EXPECT_TRUE(area.document()->toRawText() == toolkit.toRawText());
    }
}

// A line changed, split, joined or added takes the end of the line it came from; the lines
// around it keep theirs, also far from it and after an undo.
TEST(TextArea, AnEditChangesOnlyTheEndsOfTheLinesItChanges)
{
    QStringList lines;
    for (int i = 0; i < 300; ++i)
        lines.append(QStringLiteral("line %1").arg(i));
    const QString ends[] = { QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r") };
    QString text;
    for (int i = 0; i < lines.size(); ++i)
        text += lines[i] + ends[i % 3];
    const auto lineStart = [&](int line) {
        int position = 0;
        for (int i = 0; i < line; ++i)
            position += int(lines[i].size()) + 1;
        return position;
    };
    const auto at = [&](int line) { return int(text.indexOf(lines[line] + ends[line % 3])); };
    const QString clip = QStringLiteral("p\nq");
    struct Case
    {
        const char *name;
        std::function<void(TextArea &)> edit;
        QString expected;
    };
    const Case cases[] = {
        { "Return in a CR line, and a line added at the start",
          [&](TextArea &area) {
              QTextCursor cursor(area.document());
              cursor.setPosition(lineStart(2) + 2);
              area.setTextCursor(cursor);
              QTest::keyClick(&area, Qt::Key_Return);
              area.moveCursor(QTextCursor::Start);
              QTest::keyClicks(&area, QStringLiteral("new"));
              QTest::keyClick(&area, Qt::Key_Return);
          },
          // The new line splits line 0 off at its start: both have its end.
          QString(text).insert(at(2) + 2, QStringLiteral("\r")).insert(0, "new\r\n") },
        { "lines pasted into a CR LF line keep their own end; two lines joined far below",
          [&](TextArea &area) {
              QTextCursor cursor(area.document());
              cursor.setPosition(lineStart(250) + 2);
              cursor.setPosition(lineStart(251) + 2, QTextCursor::KeepAnchor);
              area.setTextCursor(cursor);
              QTest::keyClick(&area, Qt::Key_Delete);
              cursor.setPosition(lineStart(3) + 1);
              area.setTextCursor(cursor);
              QGuiApplication::clipboard()->setText(clip);
              QTest::keyClick(&area, Qt::Key_V, Qt::ControlModifier);
          },
          // The joined line ends as the second of the two did; the pasted line end stays as
          // it came.
          QString(text)
              .replace(at(250) + 2, lines[250].size() - 2 + ends[250 % 3].size() + 2, "")
              .insert(at(3) + 1, clip) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TextArea area;
        area.resize(369, 246);
        area.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
        area.setExactText(text);
        area.setFocus();
        c.edit(area);
        EXPECT_EQ(area.exactText().toStdString(), c.expected.toStdString());
        while (area.document()->isUndoAvailable())
            QTest::keyClick(&area, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(area.exactText() == text);
    }
    QGuiApplication::clipboard()->clear();
}

// An area of the custom pane's script size in a fixed font, in a window of its own at a place of
// the screen, given a text as the windows give it, the toolkit's own editor the same way.
void showAt(QPlainTextEdit &edit, const QString &text, QPoint place)
{
    edit.setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    edit.setGeometry(QRect(place, QSize(310, 290)));
    if (auto *area = qobject_cast<TextArea *>(&edit))
        area->setExactText(text);
    else
        edit.setPlainText(text);
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
}

// Where a position of the text shows in the area.
QPoint pointOf(const QPlainTextEdit &edit, int position)
{
    QTextCursor cursor(edit.document());
    cursor.setPosition(position);
    return edit.cursorRect(cursor).center();
}

// A press, a move and a release of the mouse on the X display, at a point of an area.
void mouseOn(QTest::MouseAction action,
             const QPlainTextEdit &edit,
             QPoint point,
             Qt::KeyboardModifiers keys)
{
    QWindow *window = edit.window()->windowHandle();
    QTest::mouseEvent(action,
                      window,
                      action == QTest::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      keys,
                      window->mapFromGlobal(edit.viewport()->mapToGlobal(point)));
}

// A drag and drop by the mouse on the X display, the keys held throughout: pressed at a point
// of the selection, moved beyond the drag distance, which starts the toolkit's drag, and within
// the drag's own event loop moved to a point of the target and let go there.
void dragAndDrop(const QPlainTextEdit &source,
                 QPoint from,
                 const QPlainTextEdit &target,
                 QPoint to,
                 Qt::KeyboardModifiers keys)
{
    // Shift on the press would extend the selection: a user holds it once the drag is under way.
    mouseOn(QTest::MousePress, source, from, keys & ~Qt::ShiftModifier);
    QTimer::singleShot(0, &target, [&target, to, keys] {
        mouseOn(QTest::MouseMove, target, to, keys);
        mouseOn(QTest::MouseRelease, target, to, keys);
    });
    const int beyond = QApplication::startDragDistance() + 2;
    mouseOn(QTest::MouseMove, source, from + QPoint(beyond, beyond), keys);
}

// The text after a drop: the piece from start to end placed at a position of the text as it
// was, copied, or moved from where it was.
QString dropped(const QString &text, int start, int end, int at, bool move)
{
    const QString piece = text.mid(start, end - start);
    if (!move)
        return QString(text).insert(at, piece);
    const int to = at <= start ? at : at >= end ? at - (end - start) : start;
    return QString(text).remove(start, end - start).insert(to, piece);
}

// A position of the text, wherever it shows.
template<int Position> int at(const QPlainTextEdit &, int, int)
{
    return Position;
}

// The start of the last row of the text as the area shows it.
int lastRowStart(const QPlainTextEdit &edit)
{
    const QTextBlock last = edit.document()->lastBlock();
    const QTextLayout &layout = *last.layout();
    return last.position() + layout.lineAt(layout.lineCount() - 1).textStart();
}

// A real drag and drop on an X display: rows selected as a user does it, with a click and a
// Shift+click, then dragged with the mouse, with Ctrl (a copy), Shift or no key (a move), and
// dropped into the last row of a long wrapped line, at its very end, onto the selection itself
// or into a short text. The text is then what the toolkit's own editor gives, where that
// editor lives through the drop: a copy into the last row of a long line ends it. One undo
// brings back the text as it was.
TEST(TextAreaDrops, UnderXADropPlacesTheTextAsTheToolkitsEditorDoesAndUndoesAsOneStep)
{
    if (QGuiApplication::platformName() != u"xcb")
        GTEST_SKIP() << "needs an X display: ctest runs it under xvfb-run";
    const QString line = letters(5000);
    const QString shortText = QStringLiteral("one two three\nfour five\nsix");
    using At = int (*)(const QPlainTextEdit &, int start, int end);
    struct Case
    {
        const char *name;
        QString text;
        // Where the click and the Shift+click select, and where the text is dropped, in the
        // view of the text's end.
        At anchorAt, positionAt, dropAt;
        Qt::KeyboardModifiers keys;
        bool toolkitLives;
    };
    const At lastRowAFewIn = [](const QPlainTextEdit &edit, int, int) {
        return lastRowStart(edit) + 3;
    };
    const At end = [](const QPlainTextEdit &edit, int, int) {
        return edit.document()->characterCount() - 1;
    };
    const At inSelection = [](const QPlainTextEdit &, int start, int end) {
        return start + (end - start) * 3 / 4;
    };
    const At nearTheTop = [](const QPlainTextEdit &edit, int, int) {
        return edit.cursorForPosition({ 40, 20 }).position();
    };
    const At lowerDown = [](const QPlainTextEdit &edit, int, int) {
        return edit.cursorForPosition({ 200, 110 }).position();
    };
    const Case cases[] = {
        { "a copy into the last row of a long line", line, nearTheTop, lowerDown, lastRowAFewIn,
          Qt::ControlModifier, false },
        { "a move into the last row", line, nearTheTop, lowerDown, lastRowAFewIn, {}, true },
        { "a move with Shift into the last row", line, nearTheTop, lowerDown, lastRowAFewIn,
          Qt::ShiftModifier, true },
        { "a copy to the very end", line, nearTheTop, lowerDown, end, Qt::ControlModifier, true },
        { "a move to the very end", line, nearTheTop, lowerDown, end, {}, true },
        { "a copy onto the selection itself", line, nearTheTop, lowerDown, inSelection,
          Qt::ControlModifier, true },
        { "a move onto the selection itself", line, nearTheTop, lowerDown, inSelection, {},
          true },
        { "a copy in a short text", shortText, at<4>, at<7>, at<19>,
          Qt::ControlModifier, true },
        { "a move in a short text, across a line end", shortText, at<16>, at<10>, end, {}, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The same gesture in an area and, where it lives through it, in the toolkit's editor.
        struct Result
        {
            // The area's exact text, the toolkit's plain text: the same for these texts.
            QString text;
            int anchor, position;
            QString undone;
        };
        const auto drop = [&c](QPlainTextEdit &edit, QString &expected) {
            showAt(edit, c.text, { 40, 40 });
            QTest::keyClick(&edit, Qt::Key_End, Qt::ControlModifier);
            const QPoint from = pointOf(edit, c.anchorAt(edit, 0, 0));
            const QPoint through = pointOf(edit, c.positionAt(edit, 0, 0));
            mouseOn(QTest::MouseClick, edit, from, {});
            mouseOn(QTest::MouseClick, edit, through, Qt::ShiftModifier);
            const int start = edit.textCursor().selectionStart();
            const int end = edit.textCursor().selectionEnd();
            const QPoint to = pointOf(edit, c.dropAt(edit, start, end));
            for (const QPoint point : { from, through, to })
                EXPECT_TRUE(edit.viewport()->rect().contains(point));
            EXPECT_LT(start, end);
            expected = dropped(c.text,
                               start,
                               end,
                               edit.cursorForPosition(to).position(),
                               !c.keys.testFlag(Qt::ControlModifier));
            dragAndDrop(edit, pointOf(edit, start + 1), edit, to, c.keys);
            const auto *area = qobject_cast<const TextArea *>(&edit);
            Result result { area ? area->exactText() : edit.toPlainText(),
                            edit.textCursor().anchor(),
                            edit.textCursor().position(),
                            {} };
            edit.undo();
            result.undone = edit.toPlainText();
            return result;
        };
        QString expected;
        TextArea area;
        const Result inArea = drop(area, expected);
        EXPECT_TRUE(inArea.text == expected);
        EXPECT_TRUE(inArea.undone == c.text);
        if (!c.toolkitLives)
            continue;
        area.hide();
        QPlainTextEdit toolkit;
        const Result inToolkit = drop(toolkit, expected);
        EXPECT_TRUE(inToolkit.text == inArea.text);
        EXPECT_EQ(inToolkit.anchor, inArea.anchor);
        EXPECT_EQ(inToolkit.position, inArea.position);
        EXPECT_TRUE(inToolkit.undone == inArea.undone);
    }
}

// What an area puts on the clipboard or into a drag is exactly the selected text: each line end
// as it was given, no-break spaces, line and paragraph separators, NUL. The whole text copied
// and pasted at the end, or a part cut and pasted back in place, gives back every character;
// under X, a drag with Ctrl copies the whole text into another area, and one without a key
// moves it there.
TEST(TextArea, CopyCutAndDragCarryExactlyTheSelectedText)
{
    struct Case
    {
        const char *name;
        QString text;
    };
    const QChar nbsp = QChar::Nbsp;
    const Case cases[] = {
        { "no-break spaces", "beta" + QString(nbsp) + "two" + nbsp + nbsp + "three" },
        { "a line separator", "one" + QString(QChar::LineSeparator) + "two" },
        { "paragraph separators",
          "one" + QString(QChar::ParagraphSeparator) + "two" + QChar::ParagraphSeparator },
        { "a NUL", "a" + QString(QChar(0)) + "b" },
        { "CR LF line ends", QStringLiteral("one\r\ntwo\r\n\r\nthree") },
        { "mixed line ends",
          QStringLiteral("a\rb\nc\r\nd") + QChar::ParagraphSeparator + "ef" + nbsp + "g" },
        { "a line of 30,000 letters", letters(30000) + "\r\nend" },
    };
    const bool underX = QGuiApplication::platformName() == u"xcb";
    QClipboard &clipboard = *QGuiApplication::clipboard();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TextArea area;
        showAt(area, c.text, { 10, 10 });
        area.setFocus();
        const int end = area.document()->characterCount() - 1;

        // Copied whole, pasted at the end.
        QTest::keyClick(&area, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&area, Qt::Key_C, Qt::ControlModifier);
        EXPECT_TRUE(clipboard.text() == c.text);
        QTest::keyClick(&area, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(&area, Qt::Key_V, Qt::ControlModifier);
        EXPECT_TRUE(area.exactText() == c.text + c.text);

        // All but the first and last characters cut, and pasted back.
        area.setExactText(c.text);
        QTextCursor inner(area.document());
        inner.setPosition(1);
        inner.setPosition(end - 1, QTextCursor::KeepAnchor);
        area.setTextCursor(inner);
        QTest::keyClick(&area, Qt::Key_X, Qt::ControlModifier);
        EXPECT_TRUE(clipboard.text() == c.text.mid(1, c.text.size() - 2));
        QTest::keyClick(&area, Qt::Key_V, Qt::ControlModifier);
        EXPECT_TRUE(area.exactText() == c.text);

        if (!underX)
            continue;
        for (const Qt::KeyboardModifiers keys : { Qt::ControlModifier, Qt::NoModifier }) {
            SCOPED_TRACE(keys == Qt::ControlModifier ? "a drag with Ctrl" : "a drag");
            area.setExactText(c.text);
            TextArea other;
            showAt(other, QString(), { 325, 10 });
            // The whole text selected from its end, so that its start stays in view.
            QTextCursor all(area.document());
            all.setPosition(end);
            all.setPosition(0, QTextCursor::KeepAnchor);
            area.setTextCursor(all);
            dragAndDrop(area, pointOf(area, 1), other, other.viewport()->rect().center(), keys);
            EXPECT_TRUE(other.exactText() == c.text);
            EXPECT_TRUE(area.exactText() == (keys == Qt::ControlModifier ? c.text : QString()));
        }
    }
    clipboard.clear();
}

} // namespace
