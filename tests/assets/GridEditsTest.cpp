#include "AssetEditorFixture.h"

#include "assets/wndCamEditor.h"
#include "assets/wndPathsEditor.h"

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

} // namespace
