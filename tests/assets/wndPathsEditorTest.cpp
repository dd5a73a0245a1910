/*
 * Tests drive wndPathsEditor through a fixture that provides a pool folder and a separate data
 * folder, a list of open windows and a record of the dialog messages shown. Each test writes
 * files, opens the editor through init, acts with the mouse and keys, and then checks the grid,
 * the open cell, whether Save is enabled, the messages and the bytes on disk. In row strings, a
 * row's cells are joined by "|" and rows by " / ", and a leading "*" marks a selected row. Open
 * cells read as "row,column [text]", or "-" when no cell is open. Table-driven tests open a fresh
 * editor for each case.
 */
#include "AssetEditorFixture.h"

#include "assets/wndPathsEditor.h"
#include "model/Files.h"
#include "support/FileSizeLimit.h"
#include "support/TrapFifo.h"
#include "trace/DebugTrace.h"
#include "uikit/MenuRouter.h"
#include "uikit/mnuMain.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QMenuBar>
#include <QSignalSpy>

#include <cerrno>
#include <cstring>
#include <functional>

namespace {

// A pool with two path files and a text file; the editor opens on the first path file, whose
// three rows have three values each, one of them with a decimal comma.
class PathEditor : public AssetEditorFixture
{
protected:
    // default.pth has a heading line that begins with ";", blank-separated values and CR LF ends;
    // flight.path has no heading and uses Tabs, so its columns get the editor's own "Column n"
    // names; notes.txt never reaches the popup, which lists the two path files only.
    PathEditor()
    {
        put(pool("paths/default.pth"), ";X Y Z\r\n1 2 3\r\n4,5 5 6\r\n7 8 9\r\n");
        put(pool("paths/flight.path"), "10\t20\n30\t40\n");
        put(pool("notes.txt"), "not a path\n");
        // The engine's copy differs, to show which one the editor reads.
        put(data("paths/default.pth"), ";Q\r\n0\r\n");
    }

    // Waiting until the window is active makes the keys that tests send afterwards reach the
    // editor. EXPECT rather than ASSERT keeps the editor returned even if the wait fails.
    wndPathsEditor *open()
    {
        auto *editor = new wndPathsEditor;
        windows.append(editor);
        editor->init(demo);
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor));
        return editor;
    }
    static QTreeWidget *grid(const wndPathsEditor *editor)
    {
        // The grid is found by its object name, not by its type.
        return control<QTreeWidget>(editor, "lbxPathEditor");
    }
    static QStringList headings(const QTreeWidget *grid)
    {
        // Column 0 is the row-number column headed "Num.", so the list always starts with it.
        QStringList texts;
        for (int column = 0; column < grid->columnCount(); ++column)
            texts.append(grid->headerItem()->text(column));
        return texts;
    }
    // Types the text over the first row's first value and leaves the cell, which then takes it.
    static void editFirstValue(const wndPathsEditor *editor, const QString &text)
    {
        // Column 0 holds row numbers, so column 1 is the first value.
        clickCell(grid(editor), 0, 1);
        type(text);
        // Tab commits the text and opens the next cell; Escape closes that cell unchanged, so no
        // cell is left open and Save can be enabled again.
        key(Qt::Key_Tab);
        key(Qt::Key_Escape);
    }
    static bool saveOn(const wndPathsEditor *editor)
    {
        // Save is the btnOK button, and its enabled state is what tests treat as Save on or off.
        return control<QPushButton>(editor, "btnOK")->isEnabled();
    }
    // A path file of the given number of data columns headed "H1", "H2", ..., with two rows
    // whose values are their column numbers, the second's negated.
    static QByteArray wideFile(int columns)
    {
        QByteArray headings = ";";
        QByteArray first, second;
        for (int column = 1; column <= columns; ++column) {
            const QByteArray number = QByteArray::number(column);
            // The last column ends its line instead of taking a Tab. For example, wideFile(2)
            // gives ";H1\tH2\r\n1\t2\r\n-1\t-2\r\n".
            const char *tab = column < columns ? "\t" : "\r\n";
            headings += "H" + number + tab;
            first += number + tab;
            second += "-" + number + tab;
        }
        return headings + first + second;
    }

    // These are default.pth's rows as loaded: each starts with its number, and "4,5" keeps its
    // comma until its cell is left.
    static inline const std::string Loaded = "1|1|2|3 / 2|4,5|5|6 / 3|7|8|9";
};

TEST_F(PathEditor, OpensHiddenAndInitShowsThePoolsPathFilesWithTheFirstLoaded)
{
    auto *editor = new wndPathsEditor;
    windows.append(editor);
    // Constructing the editor alone does not show it; init does.
    EXPECT_FALSE(editor->isVisible());
    // Before a file is loaded, the grid has five placeholder value columns.
    EXPECT_EQ(headings(grid(editor)).join(u','),
              QStringLiteral("Num.,Column 1,Column 2,Column 3,Column 4,Column 5"));
    EXPECT_FALSE(saveOn(editor)) << "nothing is loaded yet";

    editor->init(demo);
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Path Editor"));
    EXPECT_EQ(editor->centralWidget()->size(), QSize(600, 278));
    EXPECT_NE(editor->menuBar()->findChild<QMenu *>(QStringLiteral("FileMenu")), nullptr);
    const auto *popup = control<QComboBox>(editor, "popImageParams");
    EXPECT_EQ(popup->count(), 2);
    EXPECT_EQ(popup->itemText(0), QStringLiteral("paths/default.pth"));
    EXPECT_EQ(popup->itemText(1), QStringLiteral("paths/flight.path"));
    EXPECT_EQ(popup->currentIndex(), 0);
    // pathFIle holds the pool path of the loaded file, not the data folder's copy.
    EXPECT_EQ(editor->pathFIle, pool("paths/default.pth"));
    EXPECT_EQ(headings(grid(editor)).join(u','), QStringLiteral("Num.,X,Y,Z"));
    // The number column is 40 wide and each value column is 100.
    EXPECT_EQ(grid(editor)->columnWidth(0), 40);
    EXPECT_EQ(grid(editor)->columnWidth(1), 100);
    EXPECT_EQ(rows(grid(editor)), Loaded);
    EXPECT_TRUE(saveOn(editor));

    // Another file replaces the grid, columns and all.
    QTest::keyClick(control<QComboBox>(editor, "popImageParams"), Qt::Key_Down);
    // The Down key on the popup selects flight.path, and that file is loaded at once.
    EXPECT_EQ(editor->pathFIle, pool("paths/flight.path"));
    EXPECT_EQ(headings(grid(editor)).join(u','), QStringLiteral("Num.,Column 1,Column 2"));
    EXPECT_EQ(rows(grid(editor)), "1|10|20 / 2|30|40");
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// Each change of a heading sends the header through all its columns, so headings set one by
// one cost the square of the columns.
TEST_F(PathEditor, TheHeadingsOfAWideFileAreSetInOneStep)
{
    put(pool("paths/wide.pth"), wideFile(2000));
    wndPathsEditor *editor = open();
    // The count covers only the load below, because the spy starts after open() has loaded
    // default.pth.
    QSignalSpy headingChanges(grid(editor)->model(), &QAbstractItemModel::headerDataChanged);
    editor->loadPathFile(QStringLiteral("paths/wide.pth"));
    EXPECT_LE(headingChanges.count(), 1);
    // 2000 data columns plus "Num." make 2001.
    ASSERT_EQ(grid(editor)->columnCount(), 2001);
    EXPECT_EQ(grid(editor)->headerItem()->text(2000), QStringLiteral("H2000"));
}

TEST_F(PathEditor, AFileOfAHundredThousandColumnsLoadsAndShows)
{
    constexpr int Columns = 100000;
    put(pool("paths/wide.pth"), wideFile(Columns));
    wndPathsEditor *editor = open();
    editor->loadPathFile(QStringLiteral("paths/wide.pth"));
    QTreeWidget *g = grid(editor);
    ASSERT_EQ(g->columnCount(), Columns + 1);
    ASSERT_EQ(g->topLevelItemCount(), 2);
    // The first, middle and last columns are checked, because column widths and texts must hold
    // across the whole range.
    for (const int column : { 1, Columns / 2, Columns }) {
        SCOPED_TRACE(column);
        EXPECT_EQ(g->headerItem()->text(column), QStringLiteral("H%1").arg(column));
        EXPECT_EQ(g->columnWidth(column), 100);
        // As wideFile builds it, row 0 holds each column's number and row 1 its negation.
        EXPECT_EQ(g->topLevelItem(0)->text(column), QString::number(column));
        EXPECT_EQ(g->topLevelItem(1)->text(column), QString::number(-column));
    }
    EXPECT_EQ(g->headerItem()->text(0), QStringLiteral("Num."));
    EXPECT_EQ(g->columnWidth(0), 40);
    EXPECT_EQ(g->topLevelItem(1)->text(0), QStringLiteral("2"));
    // The first columns are drawn: the number column's shade lies under the first row.
    const QRect number = g->visualRect(g->model()->index(0, 0));
    ASSERT_TRUE(number.isValid());
    // The pixel two in from the left edge of row 0's number cell, at its vertical middle, must
    // show the number column's shade, which proves the first columns were painted.
    EXPECT_EQ(g->viewport()->grab().toImage().pixel(number.left() + 2, number.center().y()),
              qRgb(0xC8, 0xC8, 0xC8));
    EXPECT_TRUE(saveOn(editor));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(PathEditor, WithoutPathFilesNothingLoadsAndSaveStaysOff)
{
    // Removing the whole paths folder leaves the popup with nothing to list.
    Files::deleteFolder(pool("paths"));
    wndPathsEditor *editor = open();
    EXPECT_FALSE(control<QComboBox>(editor, "popImageParams")->isEnabled());
    EXPECT_FALSE(saveOn(editor));
    // Return outside a cell saves and closes when a file is loaded; with none loaded, the window
    // stays.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(stillOpen(editor));
}

TEST_F(PathEditor, TheGridIsEditedFromTheKeyboard)
{
    // For each case: rows and open are the expected grid and open cell, save is whether Save is
    // on, and messages is how many refusals were shown.
    struct Case
    {
        const char *name;
        std::function<void(QTreeWidget *)> act;
        const char *rows;
        const char *open;
        bool save;
        int messages;
    };
    // Each call returns an action that clicks one cell, so cases can share it.
    const auto click
        = [](int row, int column) { return [=](QTreeWidget *g) { clickCell(g, row, column); }; };
    // clang-format off
    const Case cases[] = {
        { "a click on a number selects its row and opens nothing", click(1, 0),
          "1|1|2|3 / *2|4,5|5|6 / 3|7|8|9", "-", true, 0 },
        { "a click on a value opens it, its text selected, and Save waits", click(0, 2),
          "*1|1|2|3 / 2|4,5|5|6 / 3|7|8|9", "0,2 [2]", false, 0 },
        { "a decimal comma typed becomes a point when the edit ends; Return moves down",
          [](QTreeWidget *g) { clickCell(g, 0, 1); type("1,25"); key(Qt::Key_Return); },
          "*1|1.25|2|3 / 2|4,5|5|6 / 3|7|8|9", "1,1 [4,5]", false, 0 },
        { "a comma read from the file becomes a point when its cell is merely left",
          [](QTreeWidget *g) { clickCell(g, 1, 1); key(Qt::Key_Escape); },
          "1|1|2|3 / *2|4.5|5|6 / 3|7|8|9", "-", true, 0 },
        { "Escape gives the cell back its text and leaves the window open",
          [](QTreeWidget *g) { clickCell(g, 0, 3); type("x"); key(Qt::Key_Escape); },
          "*1|1|2|3 / 2|4,5|5|6 / 3|7|8|9", "-", true, 0 },
        { "Return in the last row appends a copy numbered count + 1 and opens the same column",
          [](QTreeWidget *g) { clickCell(g, 2, 3); type("0"); key(Qt::Key_Return); },
          "1|1|2|3 / 2|4,5|5|6 / *3|7|8|0 / 4|7|8|0", "3,3 [0]", false, 0 },
        { "Tab moves right, and from the last column to the next row's first",
          [](QTreeWidget *g) { clickCell(g, 0, 2); key(Qt::Key_Tab); key(Qt::Key_Tab); },
          "*1|1|2|3 / 2|4,5|5|6 / 3|7|8|9", "1,1 [4,5]", false, 0 },
        { "Tab and Shift+Tab in the last column of the last row do nothing",
          [](QTreeWidget *g) { clickCell(g, 2, 3); key(Qt::Key_Tab); key(Qt::Key_Backtab); },
          "1|1|2|3 / 2|4,5|5|6 / *3|7|8|9", "2,3 [9]", false, 0 },
        { "Shift+Tab in the last column of another row opens the next row's first",
          [](QTreeWidget *g) { clickCell(g, 0, 3); key(Qt::Key_Backtab); },
          "*1|1|2|3 / 2|4,5|5|6 / 3|7|8|9", "1,1 [4,5]", false, 0 },
        { "Shift+Tab moves left, never into the numbers",
          [](QTreeWidget *g) { clickCell(g, 0, 2); key(Qt::Key_Backtab); key(Qt::Key_Backtab); },
          "*1|1|2|3 / 2|4,5|5|6 / 3|7|8|9", "0,1 [1]", false, 0 },
        { "Ctrl+A selects the whole text of the cell",
          [](QTreeWidget *g) { clickCell(g, 0, 1); type("abc"); key(Qt::Key_Home); key(Qt::Key_A, Qt::ControlModifier); },
          "*1|1|2|3 / 2|4,5|5|6 / 3|7|8|9", "0,1 [abc]", false, 0 },
        { "Backspace removes the selected row, and no row is renumbered",
          [](QTreeWidget *g) { clickCell(g, 1, 0); key(Qt::Key_Backspace); clickCell(g, 1, 2); key(Qt::Key_Return); },
          "1|1|2|3 / *3|7|8|9 / 3|7|8|9", "2,2 [8]", false, 0 },
        { "Backspace with three rows selected removes the first of them",
          [](QTreeWidget *g) { clickCell(g, 0, 0); clickCell(g, 2, 0, Qt::ShiftModifier); key(Qt::Key_Backspace); },
          "*2|4,5|5|6 / *3|7|8|9", "-", true, 0 },
        { "Ctrl+K in a cell removes the selected row and ends the edit",
          [](QTreeWidget *g) { clickCell(g, 1, 0); clickCell(g, 2, 1, Qt::ControlModifier); key(Qt::Key_K, Qt::ControlModifier); },
          "1|1|2|3 / *3|7|8|9", "-", true, 0 },
        { "a first value beginning with \";\" is refused: the row would read back as a comment",
          [](QTreeWidget *g) { clickCell(g, 0, 1); type(";x"); key(Qt::Key_Return); },
          "*1|1|2|3 / 2|4,5|5|6 / 3|7|8|9", "1,1 [4,5]", false, 1 },
        { "a \";\" after a value is kept",
          [](QTreeWidget *g) { clickCell(g, 0, 2); type(";x"); key(Qt::Key_Tab); },
          "*1|1|;x|3 / 2|4,5|5|6 / 3|7|8|9", "0,3 [3]", false, 0 },
        { "emptying the value before a \";\" is refused",
          [](QTreeWidget *g) {
              // The ";x" typed after the first value is kept, and Shift+Tab commits it and moves
              // left into column 1.
              clickCell(g, 0, 2); type(";x"); key(Qt::Key_Backtab);
              // The first Delete is undone by Escape; the second, committed by Tab, would leave
              // ";x" as the row's first value, so only it is refused.
              key(Qt::Key_Delete); key(Qt::Key_Escape); clickCell(g, 0, 1); key(Qt::Key_Delete); key(Qt::Key_Tab);
          },
          "*1|1|;x|3 / 2|4,5|5|6 / 3|7|8|9", "0,2 [;x]", false, 1 },
        { "the last value emptied stays empty",
          [](QTreeWidget *g) { clickCell(g, 0, 3); key(Qt::Key_Delete); key(Qt::Key_Return); },
          "*1|1|2| / 2|4,5|5|6 / 3|7|8|9", "1,3 [6]", false, 0 },
        { "a value after an empty cell is refused: reading would move it left",
          [](QTreeWidget *g) {
              // Emptying column 3 and then column 2 works from the row's end backwards, so both
              // are taken.
              clickCell(g, 0, 3); key(Qt::Key_Delete); clickCell(g, 0, 2); key(Qt::Key_Delete);
              // A 5 in column 3 would follow the empty column 2, so it is refused and the cell
              // stays empty.
              clickCell(g, 0, 3); type("5"); key(Qt::Key_Tab);
          },
          "*1|1|| / 2|4,5|5|6 / 3|7|8|9", "1,1 [4,5]", false, 1 },
        { "emptying every value of a row is refused: reading would skip the line",
          [](QTreeWidget *g) {
              clickCell(g, 0, 3); key(Qt::Key_Delete); clickCell(g, 0, 2); key(Qt::Key_Delete);
              // Columns 3 and 2 are already empty, so emptying column 1 would leave a blank row;
              // the Tab commits it, and it is refused with the 1 kept.
              clickCell(g, 0, 1); key(Qt::Key_Delete); key(Qt::Key_Tab);
          },
          "*1|1|| / 2|4,5|5|6 / 3|7|8|9", "0,2 []", false, 1 },
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Messages are cleared so each case counts only its own refusals.
        dialogs.messages.clear();
        wndPathsEditor *editor = open();
        c.act(grid(editor));
        EXPECT_EQ(rows(grid(editor)), c.rows);
        EXPECT_EQ(openCell(grid(editor)), c.open);
        EXPECT_EQ(saveOn(editor), c.save);
        EXPECT_EQ(dialogs.messages.size(), c.messages)
            << dialogs.messages.join(u'\n').toStdString();
        EXPECT_TRUE(stillOpen(editor));
        // Editing never writes the file; only Save does, and no case presses it.
        EXPECT_EQ(read(pool("paths/default.pth")), ";X Y Z\r\n1 2 3\r\n4,5 5 6\r\n7 8 9\r\n");
        // Deleting the editor here means the next case starts from a fresh window and a freshly
        // read file.
        delete editor;
    }
}

// Character 11 is Ctrl+K, which the menu bar also gives to Engine > Engines Manager: the grid
// takes it while it or one of its cells has the keyboard, the menu bar everywhere else.
TEST_F(PathEditor, CtrlKIsTheGridsWhileItHasTheKeyboardAndTheMenuBarsElsewhere)
{
    // The menu item's own shortcut is Ctrl+K, the same keys the grid uses to remove a row.
    ASSERT_EQ(mnuMain::instance().item("EngineEngineManager")->shortcut(),
              QKeySequence(Qt::ControlModifier | Qt::Key_K));
    // Bound as the program binds it, so that the item and its shortcut are live.
    QObject application;
    // The handler only counts how often the item fires, so each case can tell whether the menu bar
    // took the keys.
    MenuRouter::instance().setApplicationObject(&application);
    int managerOpened = 0;
    MenuRouter::instance().bind(&application, "EngineEngineManager", [&managerOpened] {
        ++managerOpened;
        return true;
    });
    struct Case
    {
        const char *name;
        std::function<void(wndPathsEditor *)> act;
        const char *rows;
        int managerOpened;
    };
    // clang-format off
    const Case cases[] = {
        { "in an open cell it removes the selected row",
          [](wndPathsEditor *e) { clickCell(grid(e), 1, 0); clickCell(grid(e), 2, 1, Qt::ControlModifier); key(Qt::Key_K, Qt::ControlModifier); },
          "1|1|2|3 / *3|7|8|9", 0 },
        { "in the grid it does nothing",
          [](wndPathsEditor *e) { clickCell(grid(e), 1, 0); key(Qt::Key_K, Qt::ControlModifier); },
          "1|1|2|3 / *2|4,5|5|6 / 3|7|8|9", 0 },
        { "on a button it opens the Engines Manager",
          [](wndPathsEditor *e) { control<QPushButton>(e, "btnCancel")->setFocus(); key(Qt::Key_K, Qt::ControlModifier); },
          Loaded.c_str(), 1 },
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The counter is reset so each case sees only its own key presses.
        managerOpened = 0;
        wndPathsEditor *editor = open();
        c.act(editor);
        EXPECT_EQ(rows(grid(editor)), c.rows);
        // Ctrl+K is expected to reach the menu item only when the focus is outside the grid.
        EXPECT_EQ(managerOpened, c.managerOpened);
        delete editor;
    }
}

TEST_F(PathEditor, SaveWritesTheGridWithItsHeadingsAndClosesTheRestDoNot)
{
    // These are the file's original bytes, restored before each case because the Save cases
    // rewrite it.
    const QByteArray before = read(pool("paths/default.pth"));
    struct Case
    {
        const char *name;
        std::function<void(wndPathsEditor *)> close;
        QByteArray written; // empty: the file stays as it was
    };
    // The grid is saved with Tabs and CR LF: "4,5" is written as 4.5 because its cell was left,
    // and the last row appears twice because Return in the last row appended a copy.
    const QByteArray saved = ";X\tY\tZ\r\n1\t2\t3\r\n4.5\t5\t6\r\n7\t8\t9\r\n7\t8\t9\r\n";
    // Escape in cell (1,1) turns its comma into a point. Return in the last row appends a copy and
    // opens it, and the final Escape closes that copy.
    const auto edit = [](wndPathsEditor *editor) {
        clickCell(grid(editor), 1, 1);
        key(Qt::Key_Escape);
        clickCell(grid(editor), 2, 3);
        key(Qt::Key_Return);
        key(Qt::Key_Escape);
    };
    const Case cases[] = {
        { "Save", [](wndPathsEditor *e) { press(e, "btnOK"); }, saved },
        { "Return outside a cell", [](wndPathsEditor *) { key(Qt::Key_Return); }, saved },
        { "Cancel", [](wndPathsEditor *e) { press(e, "btnCancel"); }, {} },
        { "Escape outside a cell", [](wndPathsEditor *) { key(Qt::Key_Escape); }, {} },
        { "File > Close",
          [](wndPathsEditor *) { MenuRouter::instance().dispatch(QStringLiteral("FileClose")); },
          {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        put(pool("paths/default.pth"), before);
        wndPathsEditor *editor = open();
        edit(editor);
        // No cell may be open, so that Return and Escape act on the window rather than on a cell.
        ASSERT_EQ(openCell(grid(editor)), "-");
        // The QPointer clears itself if closing destroys the editor, so it can still be passed to
        // stillOpen afterwards.
        const QPointer<QWidget> window(editor);
        c.close(editor);
        EXPECT_FALSE(stillOpen(window));
        // An empty written means the file must keep its original bytes.
        EXPECT_EQ(read(pool("paths/default.pth")), c.written.isEmpty() ? before : c.written);
        // Only the pool file is ever written; the data folder's copy stays as the constructor
        // wrote it.
        EXPECT_EQ(read(data("paths/default.pth")), ";Q\r\n0\r\n") << "the data copy is not touched";
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(PathEditor, ReturnInACellNeverSaves)
{
    wndPathsEditor *editor = open();
    clickCell(grid(editor), 0, 1);
    // Both Return and Enter in an open cell move between cells instead of pressing Save.
    key(Qt::Key_Return);
    key(Qt::Key_Enter);
    EXPECT_TRUE(stillOpen(editor));
    EXPECT_EQ(read(pool("paths/default.pth")), ";X Y Z\r\n1 2 3\r\n4,5 5 6\r\n7 8 9\r\n");
}

TEST_F(PathEditor, AFailedSaveIsSaidAndTheEditsStay)
{
    wndPathsEditor *editor = open();
    clickCell(grid(editor), 0, 1);
    // Escape then discards the 11, so row 0 keeps its 1.
    type(QStringLiteral("11"));
    key(Qt::Key_Escape);
    clickCell(grid(editor), 0, 2);
    type(QStringLiteral("22"));
    // The 22 is committed by Tab, and the following Escape closes the cell that Tab opened.
    key(Qt::Key_Tab);
    key(Qt::Key_Escape);
    // The file's folder is gone, so no file can be made there.
    Files::deleteFolder(pool("paths"));
    // With the folder gone, the save fails; the message names the file's absolute path, and the
    // window stays open.
    press(editor, "btnOK");
    EXPECT_TRUE(stillOpen(editor));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(
        dialogs.messages.first().startsWith(QStringLiteral("The path file could not be saved\n\n\"")
                                            + pool("paths/default.pth").absolutePath()))
        << dialogs.messages.first().toStdString();
    EXPECT_EQ(rows(grid(editor)), "*1|1|22|3 / 2|4,5|5|6 / 3|7|8|9");
    // A failed save does not make the folder again.
    EXPECT_FALSE(pool("paths").exists());
}

TEST_F(PathEditor, AFileThatCannotBeReadLeavesTheGridAndSaveOnTheLoadedOne)
{
    wndPathsEditor *editor = open();
    // The file is removed after the popup has listed it, so selecting it fails to read.
    Files::deleteFile(pool("paths/flight.path"));
    auto *popup = control<QComboBox>(editor, "popImageParams");
    QTest::keyClick(popup, Qt::Key_Down);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.first().startsWith(
        QStringLiteral("The path file could not be read\n\n\"paths/flight.path\": ")))
        << dialogs.messages.first().toStdString();
    // The popup goes back to the loaded file, and pathFIle and the grid stay on it.
    EXPECT_EQ(popup->currentIndex(), 0);
    EXPECT_EQ(editor->pathFIle, pool("paths/default.pth"));
    EXPECT_EQ(rows(grid(editor)), Loaded);
    const QPointer<QWidget> window(editor);
    press(editor, "btnOK");
    EXPECT_FALSE(stillOpen(window));
    EXPECT_FALSE(pool("paths/flight.path").exists());
    // This time "4,5" keeps its comma, because its cell was never left; only the separators and
    // line ends change.
    EXPECT_EQ(read(pool("paths/default.pth")), ";X\tY\tZ\r\n1\t2\t3\r\n4,5\t5\t6\r\n7\t8\t9\r\n");
}

TEST_F(PathEditor, ASaveThatCannotBeFinishedLeavesTheFileAndSaysWhy)
{
    wndPathsEditor *editor = open();
    editFirstValue(editor, QStringLiteral("11"));
    const QPointer<QWidget> window(editor);
    {
        // A file-size limit fails the writes as a full disk does.
        const FileSizeLimit limit(0);
        // While the limit is 0, every write fails with EFBIG, and the message ends with that
        // error's text.
        press(editor, "btnOK");
    }
    ASSERT_TRUE(stillOpen(window));
    EXPECT_EQ(dialogs.messages,
              QStringList(QStringLiteral("The path file could not be saved\n\n\"%1\": %2")
                              .arg(pool("paths/default.pth").absolutePath(),
                                   QString::fromLocal8Bit(std::strerror(EFBIG)))));
    // The original file survives the failed write intact.
    EXPECT_EQ(read(pool("paths/default.pth")), ";X Y Z\r\n1 2 3\r\n4,5 5 6\r\n7 8 9\r\n");
    // The folder holds just the two files it had, with no partial file left beside them.
    EXPECT_EQ(FolderFiles::tree(pool("paths")), QStringList({ "default.pth", "flight.path" }));
    EXPECT_EQ(rows(grid(editor)), "*1|11|2|3 / 2|4,5|5|6 / 3|7|8|9");
}

TEST_F(PathEditor, AnUneditedSaveKeepsEveryValueAndByte)
{
    struct Case
    {
        const char *name;
        QByteArray file;
        // These are the expected headings joined by commas, with "Num." first.
        const char *headings;
        std::string rows;
        // saved holds the exact bytes expected after Save with no edits. Headings that mix blanks
        // and Tabs are written Tab-separated, LF ends become CR LF, and a byte-order mark is kept.
        QByteArray saved;
        // warned says whether a Warning naming the file's path should be traced, as happens for
        // bytes that are not UTF-8.
        bool warned;
    };
    // clang-format off
    const Case cases[] = {
        { "a heading that mixes a blank and a Tab", ";X Y\tZ\n1 2 3\n4 5 6\n", "Num.,X,Y,Z",
          "1|1|2|3 / 2|4|5|6", ";X\tY\tZ\r\n1\t2\t3\r\n4\t5\t6\r\n", false },
        { "one column the editor named", ";Column 1\r\n1\r\n2\r\n", "Num.,Column 1", "1|1 / 2|2",
          ";Column 1\r\n1\r\n2\r\n", false },
        { "bytes that are not UTF-8", ";H\xf6he\tB\xe4r\r\n1\t\xb5\r\n", "Num.,H\u00f6he,B\u00e4r",
          "1|1|\u00b5", ";H\xf6he\tB\xe4r\r\n1\t\xb5\r\n", true },
        // A byte-order mark, as some text editors begin UTF-8 files with, is no part of the
        // heading line, and stays the file's.
        { "a byte-order mark", "\xef\xbb\xbf;A\tB\r\n1\t2\r\n", "Num.,A,B", "1|1|2",
          "\xef\xbb\xbf;A\tB\r\n1\t2\r\n", false },
        { "a byte-order mark and LF line ends", "\xef\xbb\xbf;A\tB\n1\t2\n", "Num.,A,B", "1|1|2",
          "\xef\xbb\xbf;A\tB\r\n1\t2\r\n", false },
        { "a byte-order mark alone", "\xef\xbb\xbf", "Num.,Column 1", "",
          "\xef\xbb\xbf;Column 1\r\n", false },
        { "a byte-order mark and an empty heading", "\xef\xbb\xbf;\r\n1\r\n", "Num.,", "1|1",
          "\xef\xbb\xbf;\r\n1\r\n", false },
        { "a byte-order mark and an empty first line", "\xef\xbb\xbf\r\n;A\tB\r\n1\t2\r\n", "Num.,A,B",
          "1|1|2", "\xef\xbb\xbf;A\tB\r\n1\t2\r\n", false },
        // The mark says UTF-8, but what follows is not: it is read one byte per character
        // behind the mark, as it would be without one.
        { "a byte-order mark before bytes that are not UTF-8", "\xef\xbb\xbf;H\xf6he\tB\r\n1\t\xb5\r\n",
          "Num.,H\u00f6he,B", "1|1|\u00b5", "\xef\xbb\xbf;H\xf6he\tB\r\n1\t\xb5\r\n", true },
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        put(pool("paths/default.pth"), c.file);
        dialogs.messages.clear();
        // The log size is taken before opening, so only entries added by this case are considered.
        const qsizetype entries = DebugTrace::traceLog().size();
        wndPathsEditor *editor = open();
        EXPECT_EQ(headings(grid(editor)).join(u','), QString::fromUtf8(c.headings));
        EXPECT_EQ(rows(grid(editor)), c.rows);
        const QPointer<QWidget> window(editor);
        press(editor, "btnOK");
        EXPECT_FALSE(stillOpen(window));
        EXPECT_EQ(read(pool("paths/default.pth")), c.saved);
        EXPECT_TRUE(dialogs.messages.isEmpty());
        // A warning counts only if it is new, has the Warning level and names this file's absolute
        // path.
        const bool warned = DebugTrace::traceLog().size() > entries
            && DebugTrace::traceLog().last().level == QStringLiteral("Warning")
            && DebugTrace::traceLog().last().message.contains(
                pool("paths/default.pth").absolutePath());
        EXPECT_EQ(warned, c.warned);
    }
}

TEST_F(PathEditor, AnEditedSaveKeepsTheByteOrderMark)
{
    struct Case
    {
        const char *name;
        QByteArray file;
        // These are the bytes expected after editFirstValue has replaced the first value with 9
        // and Save was pressed.
        QByteArray saved; // once the first value is 9
    };
    const Case cases[] = {
        { "CR LF", "\xef\xbb\xbf;A\tB\r\n1\t2\r\n", "\xef\xbb\xbf;A\tB\r\n9\t2\r\n" },
        { "LF", "\xef\xbb\xbf;A\tB\n1\t2\n", "\xef\xbb\xbf;A\tB\r\n9\t2\r\n" },
        { "bytes that are not UTF-8",
          "\xef\xbb\xbf;H\xf6he\tB\r\n1\t\xb5\r\n",
          "\xef\xbb\xbf;H\xf6he\tB\r\n9\t\xb5\r\n" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        put(pool("paths/default.pth"), c.file);
        wndPathsEditor *editor = open();
        editFirstValue(editor, QStringLiteral("9"));
        const QPointer<QWidget> window(editor);
        press(editor, "btnOK");
        EXPECT_FALSE(stillOpen(window));
        // Comparing percent-encoded text makes any byte that differs readable in the failure
        // output.
        EXPECT_EQ(read(pool("paths/default.pth")).toPercentEncoding().toStdString(),
                  c.saved.toPercentEncoding().toStdString());
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(PathEditor, APipeNamedLikeAPathFileIsRefusedWithoutWaiting)
{
    // A named pipe called a.pth is made in the pool, and made() reports whether that worked.
    const TrapFifo pipe(pool("a.pth").absolutePath());
    ASSERT_TRUE(pipe.made());
    // The pipe is the popup's first row, which init loads at once.
    wndPathsEditor *editor = open();
    // The pipe sorts first in the popup, so init tries to load it at once.
    EXPECT_EQ(control<QComboBox>(editor, "popImageParams")->itemText(0), QStringLiteral("a.pth"));
    EXPECT_EQ(dialogs.messages,
              QStringList(QStringLiteral("The path file could not be read\n\n\"a.pth\": It is not "
                                         "a plain file but a pipe, a device or a socket, which "
                                         "is never read.")));
    // Nothing is loaded, so pathFIle stays null and Save stays off.
    EXPECT_TRUE(editor->pathFIle.isNull());
    EXPECT_FALSE(saveOn(editor));
    EXPECT_FALSE(pipe.releasedAReader());
}

} // namespace
