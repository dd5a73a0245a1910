#include "AssetEditorFixture.h"

#include "assets/wndCamEditor.h"
#include "assets/wndPathsEditor.h"
#include "model/AssetFile.h"

#include <QClipboard>
#include <QGuiApplication>

#include <functional>

namespace {

// A value put into a cell: by its row, and its place in the file's row, -1 for the last.
struct Change
{
    int row;
    int index;
    QByteArray value;
};

// What one editor makes of an edit: the box that refuses it (its title), or the values that
// Save writes in place of the file's.
struct Outcome
{
    const char *refused;
    QList<Change> changes;
};

// An edit of a value of the first row, typed or pasted over its selected text, through the
// Path Editor and the Camera Editor. The path file holds the values 1 to 6 in
// columns A, B and C; the camera file two key points of the values 1 to 13 and 14 to 26.
class GridEdits : public AssetEditorFixture
{
protected:
    enum class Editor { Path, Camera };

    ~GridEdits() override { delete wndCamEditor::instance(); }

    // The file's rows of values, the second value of the first row given.
    static QList<QByteArrayList> rowsOf(Editor editor, const QByteArray &second)
    {
        if (editor == Editor::Path)
            return { { "1", second, "3" }, { "4", "5", "6" } };
        QList<QByteArrayList> rows { {}, {} };
        for (int value = 1; value <= 13; ++value) {
            rows[0].append(value == 2 ? second : QByteArray::number(value));
            rows[1].append(QByteArray::number(value + 13));
        }
        return rows;
    }
    // The bytes of the file as the format has them: the path file under its heading line with
    // CR LF line ends, the camera file with LF.
    static QByteArray bytesOf(Editor editor, const QList<QByteArrayList> &rows)
    {
        const QByteArray lineEnd = editor == Editor::Path ? "\r\n" : "\n";
        QByteArray bytes = editor == Editor::Path ? ";A\tB\tC" + lineEnd : QByteArray();
        for (const QByteArrayList &row : rows)
            bytes += row.join('\t') + lineEnd;
        return bytes;
    }
    // The grid holds the rows' values; only the start of a long one is shown when it does not.
    static void expectValues(const QTreeWidget *grid, const QList<QByteArrayList> &rows)
    {
        QByteArrayList lines;
        for (const QByteArrayList &row : rows)
            lines.append(row.join('|'));
        const QString expected = QString::fromUtf8(lines.join(" / "));
        const QString shown = values(grid);
        EXPECT_EQ(shown.left(100).toStdString(), expected.left(100).toStdString());
        EXPECT_TRUE(shown == expected);
    }
    static QList<QByteArrayList> changed(QList<QByteArrayList> rows, const QList<Change> &changes)
    {
        for (const Change &change : changes) {
            QByteArrayList &row = rows[change.row];
            row[change.index < 0 ? row.size() - 1 : change.index] = change.value;
        }
        return rows;
    }

    FolderItem file(Editor editor) const
    {
        return pool(editor == Editor::Path ? QStringLiteral("paths/a.pth")
                                           : QStringLiteral("fly.cam"));
    }
    // Opens the editor on its file, as the user does.
    QTreeWidget *open(Editor editor)
    {
        QWidget *window = nullptr;
        if (editor == Editor::Path) {
            auto *paths = new wndPathsEditor;
            windows.append(paths);
            paths->init(demo);
            window = paths;
        } else {
            wndCamEditor::open(demo, QStringLiteral("fly.cam"));
            window = wndCamEditor::instance();
        }
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return control<QTreeWidget>(window, editor == Editor::Path ? "lbxPathEditor" : "lbxCamera");
    }
    // A click opens a path cell; a camera cell is clicked, then double-clicked.
    static void openCell(Editor editor, QTreeWidget *grid, int row, int column)
    {
        clickCell(grid, row, column);
        if (editor == Editor::Camera) {
            const QRect cell = grid->visualRect(grid->model()->index(row, column));
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        }
    }
    // The values of the grid as "1|2|3 / 4|5|6", without the row numbers that the file does
    // not hold.
    static QString values(const QTreeWidget *grid)
    {
        QStringList rows;
        for (int row = 0; row < grid->topLevelItemCount(); ++row) {
            QStringList cells;
            for (int column = 1; column < grid->columnCount(); ++column)
                cells.append(grid->topLevelItem(row)->text(column));
            rows.append(cells.join(u'|'));
        }
        return rows.join(QStringLiteral(" / "));
    }

    // Each character as the key that types it, to whatever has the keyboard then, as a user
    // types them: a CR is Return, an LF the keypad's Enter.
    static void typeKeys(const QString &text)
    {
        for (const QChar character : text) {
            QWidget *focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            if (character == u'\r')
                QTest::keyClick(focus, Qt::Key_Return);
            else if (character == u'\n')
                QTest::keyClick(focus, Qt::Key_Enter);
            else
                QTest::keyClick(focus, character.toLatin1());
            QCoreApplication::sendPostedEvents();
        }
    }
    static void paste(const QString &text)
    {
        QGuiApplication::clipboard()->setText(text);
        key(Qt::Key_V, Qt::ControlModifier);
    }
};

TEST_F(GridEdits, ACellTakesOnlyWhatItsFileGivesBackAndSaveWritesWhatTheGridShows)
{
    const QByteArray longValue(40000, '7');
    const auto typing = [](const QString &text) { return [=] { typeKeys(text); }; };
    const auto pasting = [](const QString &text) { return [=] { paste(text); }; };
    const char *lineEnd = "A value cannot hold a line end";
    const char *tab = "A value cannot hold a Tab";
    const char *blank = "A value cannot hold a blank";
    struct Case
    {
        const char *name;
        std::function<void()> edit;
        Outcome path;
        Outcome camera;
        int index = 1; // the value edited in the first row
        QByteArray before = "2"; // the value of the first row's second cell in the file
    };
    // clang-format off
    const Case cases[] = {
        // Typed, Return and Tab move through the grid as they always do: what they leave in
        // each cell is saved.
        { "typed 8\\n9", typing("8\n9"),
          { nullptr, { { 0, 1, "8" } } }, { nullptr, { { 0, 1, "8" } } } },
        { "typed 8\\r\\n", typing("8\r\n"),
          { nullptr, { { 0, 1, "8" } } }, { nullptr, { { 0, 1, "8" } } } },
        { "typed x\\ry", typing("x\ry"),
          { nullptr, { { 0, 1, "x" }, { 1, 1, "y" } } },
          { nullptr, { { 0, 1, "x" } } } },
        { "typed 8\\t9", typing("8\t9"),
          { nullptr, { { 0, 1, "8" }, { 0, -1, "9" } } },
          { nullptr, { { 0, 1, "8" }, { 1, 1, "9" } } } },
        { "typed x y", typing("x y"), { blank, {} }, { blank, {} } },
        { "emptied with Delete", [] { key(Qt::Key_Delete); },
          { "An empty cell cannot stand before a value", {} }, { nullptr, { { 0, 1, "" } } } },
        // Typing 40,000 characters lays the line out anew at each key: the long value comes
        // from the file instead.
        { "a long value opened and left", [] {},
          { nullptr, {} }, { nullptr, {} }, 1, longValue },
        { "a long value, a key typed at its end", [] { key(Qt::Key_End); typeKeys("8"); },
          { nullptr, { { 0, 1, longValue + "8" } } },
          { nullptr, { { 0, 1, longValue + "8" } } }, 1, longValue },
        // Pasted, the whole text is the value, and is refused where the file could not give
        // it back as one.
        { "pasted 8\\n9", pasting("8\n9"), { lineEnd, {} }, { lineEnd, {} } },
        { "pasted 8\\r\\n: a copied spreadsheet cell", pasting("8\r\n"),
          { nullptr, { { 0, 1, "8" } } }, { nullptr, { { 0, 1, "8" } } } },
        { "pasted 8\\n", pasting("8\n"),
          { nullptr, { { 0, 1, "8" } } }, { nullptr, { { 0, 1, "8" } } } },
        { "pasted 8\\r", pasting("8\r"),
          { nullptr, { { 0, 1, "8" } } }, { nullptr, { { 0, 1, "8" } } } },
        { "pasted 8\\n\\n: one line end is dropped, not two", pasting("8\n\n"),
          { lineEnd, {} }, { lineEnd, {} } },
        { "pasted x\\ry", pasting("x\ry"), { lineEnd, {} }, { lineEnd, {} } },
        { "pasted 8\\t9", pasting("8\t9"), { tab, {} }, { tab, {} } },
        { "pasted x y", pasting("x y"), { blank, {} }, { blank, {} } },
        { "pasted a copied spreadsheet block", pasting("a\tb\tc\r\nd\te\tf\r\n"),
          { lineEnd, {} }, { lineEnd, {} } },
        { "pasted nothing over the value", pasting(""),
          { "An empty cell cannot stand before a value", {} }, { nullptr, { { 0, 1, "" } } } },
        { "the last value emptied", [] { key(Qt::Key_Delete); },
          { nullptr, { { 0, -1, "" } } }, { nullptr, { { 0, -1, "" } } }, -1 },
        { "pasted 40,000 characters", pasting(QString::fromLatin1(longValue)),
          { nullptr, { { 0, 1, longValue } } }, { nullptr, { { 0, 1, longValue } } } },
        { "pasted ;8 as the first value", pasting(";8"),
          { "A row cannot begin with \";\"", {} }, { "A row cannot begin with \";\"", {} }, 0 },
    };
    // clang-format on
    for (const Editor editor : { Editor::Path, Editor::Camera }) {
        SCOPED_TRACE(editor == Editor::Path ? "Path Editor" : "Camera Editor");
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            const Outcome &outcome = editor == Editor::Path ? c.path : c.camera;
            const QList<QByteArrayList> before = rowsOf(editor, c.before);
            put(file(editor), bytesOf(editor, before));
            dialogs.messages.clear();
            QTreeWidget *grid = open(editor);
            openCell(editor, grid, 0, c.index < 0 ? grid->columnCount() - 1 : c.index + 1);
            // Return or Enter outside a cell saves the camera file, as it does the path file.
            const QPointer<QWidget> window(grid->window());
            c.edit();
            const QList<QByteArrayList> after = changed(before, outcome.changes);
            if (stillOpen(window)) {
                // A click on a row number ends the edit, wherever the keys left it.
                clickCell(grid, 1, 0);
                expectValues(grid, after);
            }
            QStringList titles;
            for (const QString &message : std::as_const(dialogs.messages))
                titles.append(message.section(u'\n', 0, 0));
            EXPECT_EQ(titles.join(u'\n').toStdString(), outcome.refused ? outcome.refused : "");
            if (stillOpen(window))
                press(window, "btnOK");
            EXPECT_FALSE(stillOpen(window));
            const QByteArray saved = bytesOf(editor, after);
            EXPECT_EQ(read(file(editor)).left(100).toStdString(), saved.left(100).toStdString());
            EXPECT_TRUE(read(file(editor)) == saved);

            // Read back, the file is the grid that was saved.
            grid = open(editor);
            expectValues(grid, after);
            delete grid->window();
        }
    }
}

// What the grid shows when Save is pressed is what its file gives back when it is opened again,
// through the file's bytes: a value that the file's encoding cannot hold, or whose bytes would
// begin the file as a byte-order mark, is refused at its cell; a Save whose bytes would read back
// as another grid, or be more than is read, is refused and writes nothing.
TEST_F(GridEdits, WhatIsSavedReadsBackThroughTheFilesBytes)
{
    const auto keyPoint = [](const QByteArray &first) {
        return first + "\t1\t1\t0\t0\t0\t0\t0\t0\t90\t5\t100\t0\n";
    };
    const QByteArray twoKeyPoints = keyPoint("a") + keyPoint("b");
    const QByteArray mark = "\xef\xbb\xbf";
    using Edit = std::function<void(Editor, QTreeWidget *)>;
    const auto pasting = [](int row, int column, const QString &text) -> Edit {
        return [=](Editor editor, QTreeWidget *grid) {
            openCell(editor, grid, row, column);
            paste(text);
        };
    };
    const auto typing = [](int row, int column, const QString &text) -> Edit {
        return [=](Editor editor, QTreeWidget *grid) {
            openCell(editor, grid, row, column);
            type(text);
        };
    };
    // A path file one byte below the most that is read, its long value out of sight in the last
    // of ten columns; "1" typed over as "123" takes it one byte over.
    const QByteArray wideHeading = ";A\tB\tC\tD\tE\tF\tG\tH\tI\tJ\r\n";
    const QByteArray shortValues = "1\t2\t3\t4\t5\t6\t7\t8\t9\t";
    const QByteArray nearlyFull = wideHeading + shortValues
        + QByteArray(AssetFile::MaxBytes - 1 - wideHeading.size() - shortValues.size() - 2, 'x')
        + "\r\n";
    const char *feffFirst = "A row cannot begin with U+FEFF";
    struct Case
    {
        const char *name;
        Editor editor;
        QByteArray file;
        Edit edit;
        bool changes; // the grid at Save is not the grid as opened
        const char *cellBox = nullptr; // the title of the box at the cell
        const char *saveBox = nullptr; // the end of the box that refuses Save
    };
    // clang-format off
    const Case cases[] = {
        { "U+FEFF;5 as a camera's first value", Editor::Camera, twoKeyPoints,
          pasting(0, 1, QStringLiteral(u"\ufeff;5")), false, feffFirst },
        { "U+FEFF5 as a camera's first value", Editor::Camera, twoKeyPoints,
          pasting(0, 1, QStringLiteral(u"\ufeff5")), false, feffFirst },
        { "U+FEFF5 first behind the file's UTF-8 mark", Editor::Camera, mark + twoKeyPoints,
          pasting(0, 1, QStringLiteral(u"\ufeff5")), true },
        { "U+FEFF5 as the second key point's first value", Editor::Camera, twoKeyPoints,
          pasting(1, 1, QStringLiteral(u"\ufeff5")), true },
        { "the euro sign in a Latin-1 path file", Editor::Path, ";A\tB\r\n1\t\xe9\r\n",
          pasting(0, 1, QStringLiteral(u"\u20ac")), false, "A value cannot hold \"\u20ac\"" },
        { "the euro sign in a Latin-1 camera file", Editor::Camera, keyPoint("\xe9"),
          pasting(0, 1, QStringLiteral(u"\u20ac")), false, "A value cannot hold \"\u20ac\"" },
        { "a Latin-1 path file whose only byte that is not UTF-8 is edited away", Editor::Path,
          ";A\tB\r\n\xc3\xa9\t\xe9\r\n", typing(0, 2, QStringLiteral("e")), true, nullptr,
          "The file was read one byte per character, as not all its bytes were UTF-8. Saved so, "
          "they would all be UTF-8, and it would be read as UTF-8: \"\xc3\x83\xc2\xa9\" would "
          "come back as \"\xc3\xa9\"." },
        { "a Latin-1 path file left all ASCII", Editor::Path, ";A\tB\r\n1\t\xe9\r\n",
          typing(0, 2, QStringLiteral("e")), true },
        { "Remove KeyPoint on the first key point", Editor::Camera, twoKeyPoints,
          [](Editor, QTreeWidget *grid) {
              clickCell(grid, 0, 0);
              press(grid->window(), "btnRemoveKeyPoint");
          }, false },
        { "a grid just over the most that is read", Editor::Path, nearlyFull,
          typing(0, 1, QStringLiteral("123")), true, nullptr,
          "It would be larger than 16 MB, and larger files are not read." },
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        put(file(c.editor), c.file);
        dialogs.messages.clear();
        QTreeWidget *grid = open(c.editor);
        const QString opened = values(grid);
        c.edit(c.editor, grid);
        // A click on a row number ends an edit.
        clickCell(grid, 0, 0);
        QStringList titles;
        for (const QString &message : std::as_const(dialogs.messages))
            titles.append(message.section(u'\n', 0, 0));
        EXPECT_EQ(titles.join(u'\n').toStdString(), c.cellBox ? c.cellBox : "");
        const QString shown = values(grid);
        EXPECT_EQ(shown != opened, c.changes);

        dialogs.messages.clear();
        const QPointer<QWidget> window(grid->window());
        press(window, "btnOK");
        if (c.saveBox) {
            EXPECT_TRUE(stillOpen(window));
            EXPECT_EQ(dialogs.messages.size(), 1);
            EXPECT_TRUE(dialogs.messages.join(u'\n').endsWith(QString::fromUtf8(c.saveBox)))
                << dialogs.messages.join(u'\n').toStdString();
            EXPECT_TRUE(read(file(c.editor)) == c.file);
            delete window;
            continue;
        }
        EXPECT_FALSE(stillOpen(window));
        EXPECT_EQ(dialogs.messages, QStringList());
        grid = open(c.editor);
        EXPECT_EQ(values(grid).toStdString(), shown.toStdString());
        delete grid->window();
    }
}

} // namespace
