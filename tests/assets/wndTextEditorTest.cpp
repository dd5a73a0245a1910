/*
 * Drives the text editor window through its widgets, found by object name, against a project whose
 * pool and data folders hold files written by the fixture's constructor. Each test opens an editor
 * either on one pool file or as the single shared editor. It then acts as a user would: choosing
 * picker rows from the open list, typing, pressing Save buttons or keypad Enter. Afterwards it
 * checks the window title, the field's text, both pickers, the bytes on disk, the upload count and
 * the messages that dialogs collected. The helpers turn a picker or the Save buttons into one
 * short string, so a single expectation covers a whole state. LineNumbers adds a 60-line file and
 * compares grabs of the gutter with a taller reference grab to show that its numbers follow every
 * kind of scrolling.
 */
#include "AssetEditorFixture.h"

#include "assets/wndTextEditor.h"
#include "model/Files.h"
#include "support/TrapFifo.h"
#include "uikit/MenuRouter.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTextBlock>
#include <QTextLayout>
#include <QWheelEvent>

#include <algorithm>
#include <functional>

namespace {

// A project with text assets in its pool, some copied into its data folder, and a stand-in
// main window whose uploads the test counts.
class TextEditor : public AssetEditorFixture
{
protected:
    TextEditor()
    {
        // Pool and data share cams/fly.cam and notes.txt with different contents, so a test can
        // tell from the field's text which copy was loaded.
        put(pool("cams/fly.cam"), "pool fly\n");
        // old.bak never shows up in the pool picker's expected rows, so it stands for a file that
        // is not a text asset.
        put(pool("cams/old.bak"), "not text\n");
        put(pool("my cams/a b.txt"), "with blanks\n");
        put(pool("notes.txt"), "pool notes\n");
        put(pool("shaders/glow.shader"), "void main() {}\n");
        put(pool("spin.camera"), "a camera\n");
        put(data("cams/fly.cam"), "data fly\n");
        put(data("notes.txt"), "data notes\n");
        // The data folder holds a copy of spin.camera, yet no expected data picker ever lists it,
        // so camera copies in the data folder stay hidden.
        put(data("spin.camera"), "never listed\n");
        // HostWindow gets the project and the address of uploads, and tests read uploads after
        // saving. mainWindow is a QPointer, so once a test deletes the window the pointer reads as
        // null instead of dangling.
        mainWindow = new HostWindow(demo, &uploads);
        windows.append(mainWindow.data());
    }
    // hook dereferences mainWindow, so a test must not call it after deleting that window.
    TextAssetHost &hook() { return *mainWindow; }
    wndTextEditor *open(const QString &poolPath)
    {
        // Each call makes a new editor on the pool file; the helper waits until it is the active
        // window before the test acts on it.
        wndTextEditor *editor = wndTextEditor::open(pool(poolPath), hook());
        windows.append(editor);
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor));
        return editor;
    }
    static QPlainTextEdit *field(const QWidget *editor)
    {
        return control<QPlainTextEdit>(editor, "txtFileContents");
    }
    // A picker as "row, row, [selected row]" and " (off)" when it is disabled.
    static std::string picker(const QWidget *editor, const char *name)
    {
        // For rows a and b, with b current, in a disabled picker, the result is "a, [b] (off)". An
        // empty, disabled picker gives just " (off)", which the expectations for empty folders
        // use.
        const auto *p = control<QComboBox>(editor, name);
        QStringList rows;
        for (int row = 0; row < p->count(); ++row)
            rows.append(row == p->currentIndex() ? u'[' + p->itemText(row) + u']'
                                                 : p->itemText(row));
        return (rows.join(QStringLiteral(", ")) + (p->isEnabled() ? QString() : " (off)"))
            .toStdString();
    }
    // The Save buttons that can be pressed: Pool, Data, Both.
    static std::string saves(const QWidget *editor)
    {
        // Letters are added in the fixed order P, D, B, so "PDB" means all three buttons are
        // enabled and "" means none is.
        std::string on;
        for (const auto &[name, letter] : { std::pair { "btnSavePool", 'P' },
                                            std::pair { "btnSaveData", 'D' },
                                            std::pair { "btnSaveBoth", 'B' } }) {
            if (control<QPushButton>(editor, name)->isEnabled())
                on += letter;
        }
        return on;
    }
    // The user chooses the row from the picker's open list, as with the mouse.
    static void choose(const QWidget *editor, const char *name, const QString &text)
    {
        // A row that is not found fails here with the text as the message. Because this helper
        // returns void, the ASSERT returns only from the helper and not from the calling test.
        auto *p = control<QComboBox>(editor, name);
        const int row = p->findText(text);
        ASSERT_GE(row, 0) << text.toStdString();
        // The row is clicked in the opened popup instead of set with setCurrentIndex, so the
        // editor reacts as it would to a mouse choice, including a click on the row that is
        // already current.
        p->showPopup();
        QAbstractItemView *list = p->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
        QTest::mouseClick(list->viewport(),
                          Qt::LeftButton,
                          {},
                          list->visualRect(list->model()->index(row, 0)).center());
    }

    QPointer<HostWindow> mainWindow;
    // Counted through the pointer given to HostWindow; tests that count per case set it back to 0
    // first.
    int uploads = 0;
};

TEST_F(TextEditor, OpensOnThePoolFileWithItsRowChosenInBothPickers)
{
    wndTextEditor *editor = open(QStringLiteral("cams/fly.cam"));
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("fly.cam from pool folder"));
    EXPECT_EQ(editor->centralWidget()->size(), QSize(528, 434));
    EXPECT_EQ(field(editor)->toPlainText(), QStringLiteral("pool fly\n"));
    // The opened file is chosen in both pickers because a data copy of it exists.
    EXPECT_EQ(picker(editor, "popTextPoolFiles"),
              "[cams/fly.cam], my cams/a b.txt, notes.txt, shaders/glow.shader, spin.camera");
    EXPECT_EQ(picker(editor, "popTextDataFiles"), "[cams/fly.cam], notes.txt");
    EXPECT_EQ(saves(editor), "PDB");
    EXPECT_TRUE(control<QCheckBox>(editor, "chkAutoUpload")->isChecked());

    // Every double click makes a window of its own.
    wndTextEditor *second = open(QStringLiteral("spin.camera"));
    // spin.camera has a data copy, yet the data picker neither lists it nor chooses any row.
    EXPECT_NE(second, editor);
    EXPECT_EQ(second->windowTitle(), QStringLiteral("spin.camera from pool folder"));
    EXPECT_EQ(picker(second, "popTextDataFiles"), "cams/fly.cam, notes.txt");
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(TextEditor, ThePickersListEachFoldersTextAssetsAndTheSharedEditorChoosesNone)
{
    struct Case
    {
        const char *name;
        QStringList poolFiles;
        QStringList dataFiles;
        std::string pool;
        std::string data;
    };
    // clang-format off
    const Case cases[] = {
        { "extensions in any case, in the folders' order; no other files",
          { "notes.txt", "cams/fly.CAMERA", "cams/old.bak", "cams/x/a.pth" }, { "cams/fly.CAMERA", "cams/a.cam" },
          "cams/fly.CAMERA, cams/x/a.pth, notes.txt", "cams/a.cam" },
        { "a folder named pool inside the pool is one of its folders", { "old/pool/a.txt" }, {},
          "old/pool/a.txt", " (off)" },
        { "empty folders", {}, {}, " (off)", " (off)" },
    };
    // clang-format on
    for (const Case &c : cases) {
        // Both folders are emptied before each case, so only that case's files exist. In the first
        // case the rows come out sorted by path, although notes.txt was written first. The data
        // copy cams/fly.CAMERA is left out like every camera copy.
        SCOPED_TRACE(c.name);
        Files::deleteFolder(demo->GetPoolFolder());
        Files::deleteFolder(demo->GetDataFolder());
        for (const QString &path : c.poolFiles)
            put(pool(path), "x");
        for (const QString &path : c.dataFiles)
            put(data(path), "x");
        // The shared editor opens without a file, so it expects no Save button to be enabled and
        // the generic title.
        wndTextEditor *editor = wndTextEditor::showShared(hook());
        EXPECT_EQ(editor->windowTitle(), QStringLiteral("Marovin Text Editor"));
        EXPECT_EQ(picker(editor, "popTextPoolFiles"), c.pool);
        EXPECT_EQ(picker(editor, "popTextDataFiles"), c.data);
        EXPECT_EQ(saves(editor), "");
        delete editor;
    }
}

TEST_F(TextEditor, TheSharedEditorLoadsAChosenFileAndKeepsItsMainWindowOnceItHoldsOne)
{
    wndTextEditor *shared = wndTextEditor::showShared(hook());
    windows.append(shared);
    EXPECT_TRUE(QTest::qWaitForWindowActive(shared));
    field(shared)->setFocus();
    // With no file loaded, keypad Enter only types a line break; the data copy that is still
    // unchanged shows no save ran.
    key(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(field(shared)->toPlainText(), QStringLiteral("\n")) << "typed, nothing saved";
    EXPECT_EQ(read(data("cams/fly.cam")), "data fly\n");

    // Until it holds a file, the main window that shows it last is its own.
    auto other = std::make_shared<classDemo>();
    other->SetPoolFolder(FolderItem(folder.filePath(QStringLiteral("other/pool"))));
    put(other->GetPoolFolder().child(QStringLiteral("other.txt")), "other");
    HostWindow otherWindow(other, &uploads);
    // A second main window gets the same editor back, now listing that project's folders. Nothing
    // is in that project's data folder, so its data picker is empty and disabled.
    EXPECT_EQ(wndTextEditor::showShared(otherWindow), shared);
    EXPECT_EQ(picker(shared, "popTextPoolFiles"), "other.txt");
    EXPECT_EQ(picker(shared, "popTextDataFiles"), " (off)");

    // Shown again for the first main window, it lists the first project's files; choosing a data
    // row then loads it and also selects the matching pool row.
    EXPECT_EQ(wndTextEditor::showShared(hook()), shared);
    choose(shared, "popTextDataFiles", QStringLiteral("notes.txt"));
    EXPECT_EQ(shared->windowTitle(), QStringLiteral("notes.txt from data folder"));
    EXPECT_EQ(field(shared)->toPlainText(), QStringLiteral("data notes\n"));
    EXPECT_EQ(picker(shared, "popTextPoolFiles"),
              "cams/fly.cam, my cams/a b.txt, [notes.txt], shaders/glow.shader, spin.camera");
    EXPECT_EQ(saves(shared), "PDB");
    // Once a file is loaded, showing it for the other main window changes neither the title nor
    // the pickers, which still list the first project's files.
    EXPECT_EQ(wndTextEditor::showShared(otherWindow), shared);
    EXPECT_EQ(shared->windowTitle(), QStringLiteral("notes.txt from data folder"));
    EXPECT_EQ(picker(shared, "popTextDataFiles"), "cams/fly.cam, [notes.txt]");
}

TEST_F(TextEditor, ThePickersSwitchBetweenThePoolFileAndItsDataCopy)
{
    wndTextEditor *editor = open(QStringLiteral("cams/fly.cam"));
    // The cases run in order on one editor, so each starts from the file the previous case loaded.
    // The fourth repeats the third's row to show that choosing the current row reloads it.
    struct Case
    {
        const char *name;
        const char *picker;
        const char *row;
        const char *title;
        const char *text;
        std::string pool;
        std::string data;
    };
    // clang-format off
    const Case cases[] = {
        { "the data copy of the loaded file, already chosen in its picker", "popTextDataFiles",
          "cams/fly.cam", "fly.cam from data folder", "data fly\n",
          "[cams/fly.cam], my cams/a b.txt, notes.txt, shaders/glow.shader, spin.camera",
          "[cams/fly.cam], notes.txt" },
        { "a pool file: its data copy is chosen too", "popTextPoolFiles", "notes.txt",
          "notes.txt from pool folder", "pool notes\n",
          "cams/fly.cam, my cams/a b.txt, [notes.txt], shaders/glow.shader, spin.camera",
          "cams/fly.cam, [notes.txt]" },
        { "a camera file, whose copies are never listed", "popTextPoolFiles", "spin.camera",
          "spin.camera from pool folder", "a camera\n",
          "cams/fly.cam, my cams/a b.txt, notes.txt, shaders/glow.shader, [spin.camera]",
          "cams/fly.cam, notes.txt" },
        { "the row already chosen loads again", "popTextPoolFiles", "spin.camera",
          "spin.camera from pool folder", "a camera\n",
          "cams/fly.cam, my cams/a b.txt, notes.txt, shaders/glow.shader, [spin.camera]",
          "cams/fly.cam, notes.txt" },
        { "a data copy: its pool file is chosen too", "popTextDataFiles", "notes.txt",
          "notes.txt from data folder", "data notes\n",
          "cams/fly.cam, my cams/a b.txt, [notes.txt], shaders/glow.shader, spin.camera",
          "cams/fly.cam, [notes.txt]" },
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Unsaved text goes without a question.
        field(editor)->setPlainText(QStringLiteral("unsaved"));
        choose(editor, c.picker, QString::fromUtf8(c.row));
        EXPECT_EQ(editor->windowTitle().toStdString(), c.title);
        EXPECT_EQ(field(editor)->toPlainText().toStdString(), c.text);
        EXPECT_EQ(picker(editor, "popTextPoolFiles"), c.pool);
        EXPECT_EQ(picker(editor, "popTextDataFiles"), c.data);
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(TextEditor, AFileThatCannotBeReadLeavesTheTextAndTheSaveTarget)
{
    wndTextEditor *editor = open(QStringLiteral("cams/fly.cam"));
    field(editor)->setPlainText(QStringLiteral("edited"));
    // The data copy is removed after the editor has listed it, so the data picker still offers the
    // row and only reading it fails.
    Files::deleteFile(data("notes.txt"));
    choose(editor, "popTextDataFiles", QStringLiteral("notes.txt"));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.first().startsWith(
        QStringLiteral("The file could not be read\n\n\"notes.txt\" from the data folder: ")))
        << dialogs.messages.first().toStdString();
    // After the failure, the title, the edited text and the chosen data row stay on fly.cam, and
    // Save both writes there, not to notes.txt.
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("fly.cam from pool folder"));
    EXPECT_EQ(field(editor)->toPlainText(), QStringLiteral("edited"));
    EXPECT_EQ(picker(editor, "popTextDataFiles"), "[cams/fly.cam], notes.txt");
    press(editor, "btnSaveBoth");
    EXPECT_EQ(read(pool("cams/fly.cam")), "edited");
    EXPECT_EQ(read(data("cams/fly.cam")), "edited");
    EXPECT_FALSE(data("notes.txt").exists());
}

TEST_F(TextEditor, APipeNamedLikeATextFileIsRefusedWithoutWaiting)
{
    // The pipe exists at pool/a.txt before the editor opens, so the pool picker lists it as a.txt.
    const TrapFifo pipe(pool("a.txt").absolutePath());
    ASSERT_TRUE(pipe.made());
    wndTextEditor *editor = open(QStringLiteral("notes.txt"));
    choose(editor, "popTextPoolFiles", QStringLiteral("a.txt"));
    EXPECT_EQ(dialogs.messages,
              QStringList(QStringLiteral("The file could not be read\n\n\"a.txt\" from the pool "
                                         "folder: It is not a plain file but a pipe, a device or "
                                         "a socket, which is never read.")));
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("notes.txt from pool folder"));
    EXPECT_EQ(field(editor)->toPlainText(), QStringLiteral("pool notes\n"));
    EXPECT_FALSE(pipe.releasedAReader());
}

TEST_F(TextEditor, SavesWriteLfLinesToEitherCopyOrBothAndUploadAfterADataSave)
{
    // The pool file's bytes are kept so each case can restore them. The case's data folder is
    // deleted, so a copy that was never written reads back as the "<missing>" the expectation
    // uses.
    const QByteArray before = read(pool("my cams/a b.txt"));
    // What every save writes: the CR and the CR LF in the field both become single LFs, and no
    // final line break is added.
    const QByteArray saved = "a\nb\nc";
    struct Case
    {
        const char *name;
        std::function<void(wndTextEditor *)> act;
        bool autoUpload;
        bool poolWritten;
        bool dataWritten;
        int uploads;
    };
    // Builds an action for one button; the inner lambda captures the name by value, so it stays
    // valid after pressing returns.
    const auto pressing
        = [](const char *button) { return [=](wndTextEditor *e) { press(e, button); }; };
    // Keypad Enter with the field focused acts as Save both here, while Return in the last case
    // only types a line break.
    const auto enter = [](wndTextEditor *e) {
        field(e)->setFocus();
        key(Qt::Key_Enter, Qt::KeypadModifier);
    };
    // clang-format off
    const Case cases[] = {
        { "Save pool never uploads", pressing("btnSavePool"), true, true, false, 0 },
        { "Save data", pressing("btnSaveData"), true, false, true, 1 },
        { "Save both", pressing("btnSaveBoth"), true, true, true, 1 },
        { "Save data, Auto Upload off", pressing("btnSaveData"), false, false, true, 0 },
        { "Save both, Auto Upload off", pressing("btnSaveBoth"), false, true, true, 0 },
        { "keypad Enter saves both", enter, true, true, true, 1 },
        { "Return is typed", [](wndTextEditor *e) { field(e)->setFocus(); key(Qt::Key_Return); },
          true, false, false, 0 },
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Files::deleteFolder(data("my cams"));
        put(pool("my cams/a b.txt"), before);
        uploads = 0;
        wndTextEditor *editor = open(QStringLiteral("my cams/a b.txt"));
        control<QCheckBox>(editor, "chkAutoUpload")->setChecked(c.autoUpload);
        // A CR and a CR LF between the lines; the field itself shows three lines.
        field(editor)->setPlainText(QStringLiteral("a\rb\r\nc"));
        c.act(editor);
        EXPECT_EQ(read(pool("my cams/a b.txt")), c.poolWritten ? saved : before);
        EXPECT_EQ(read(data("my cams/a b.txt")), c.dataWritten ? saved : "<missing>");
        EXPECT_EQ(uploads, c.uploads);
        // Only the case whose name starts with R (Return is typed) adds a third line break. Every
        // other case keeps the two line breaks the field made of the CR and the CR LF.
        EXPECT_EQ(field(editor)->toPlainText().count(u'\n'), c.name[0] == 'R' ? 3 : 2);
        // A save of any kind leaves the editor open.
        EXPECT_TRUE(stillOpen(editor));
        delete editor;
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(TextEditor, EnterSavesTheDataCopyFirstAndSaveBothThePoolFile)
{
    // A folder where the data copy should go: that save fails, and the order shows in what the
    // other save then does.
    Files::deleteFile(data("cams/fly.cam"));
    // A folder now sits where the data copy belongs, so writing the data copy fails while the pool
    // file can still be written.
    ASSERT_TRUE(data("cams/fly.cam").createAsFolder());
    struct Case
    {
        const char *name;
        std::function<void(wndTextEditor *)> act;
        bool poolWritten;
    };
    const Case cases[] = {
        { "Enter: the data copy fails first, and the pool file is not written",
          [](wndTextEditor *e) {
              field(e)->setFocus();
              key(Qt::Key_Enter, Qt::KeypadModifier);
          },
          false },
        { "Save both: the pool file is written first",
          [](wndTextEditor *e) { press(e, "btnSaveBoth"); },
          true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The pool file and the collected messages are reset, so each case's single message and
        // pool text are its own.
        put(pool("cams/fly.cam"), "pool fly\n");
        dialogs.messages.clear();
        wndTextEditor *editor = open(QStringLiteral("cams/fly.cam"));
        field(editor)->setPlainText(QStringLiteral("new"));
        c.act(editor);
        // Enter writes the data copy first and stops at its failure, so the pool file keeps its
        // old text. Save both writes the pool file first, so it holds "new".
        EXPECT_EQ(read(pool("cams/fly.cam")), c.poolWritten ? "new" : "pool fly\n");
        // A data save that fails counts no upload, even with Auto Upload on.
        EXPECT_EQ(uploads, 0);
        ASSERT_EQ(dialogs.messages.size(), 1);
        // The message names the folder as the data folder's "pool" child, which is how this
        // expectation builds the path.
        EXPECT_TRUE(dialogs.messages.first().startsWith(
            QStringLiteral("The file could not be saved\n\n\"cams/fly.cam\" in the folder \"")
            + demo->GetDataFolder().child(QStringLiteral("pool")).absolutePath()))
            << dialogs.messages.first().toStdString();
        EXPECT_EQ(field(editor)->toPlainText(), QStringLiteral("new"));
        delete editor;
    }
}

TEST_F(TextEditor, BytesThatAreNotUtf8AreWrittenBackAsTheyWere)
{
    // Bytes that are not valid UTF-8, including one that is not a line break or tab.
    const QByteArray latin1 = "caf\xe9\n\xa0\xff\tend\n";
    put(pool("latin.txt"), latin1);
    put(pool("utf8.txt"), "\xef\xbb\xbf\xc3\xa9\xc2\xa0\n");
    // Opening a file and saving it unchanged writes back the very bytes it had, for both files.
    for (const char *name : { "latin.txt", "utf8.txt" }) {
        SCOPED_TRACE(name);
        const QByteArray bytes = read(pool(name));
        wndTextEditor *editor = open(QString::fromUtf8(name));
        press(editor, "btnSavePool");
        EXPECT_EQ(read(pool(name)), bytes);
    }
    wndTextEditor *editor = open(QStringLiteral("latin.txt"));
    // The appended character cannot be written in the file's encoding. The save is refused, so the
    // file keeps its bytes, and one message ends by naming that character.
    field(editor)->appendPlainText(QStringLiteral(u"\u20ac"));
    press(editor, "btnSavePool");
    EXPECT_EQ(read(pool("latin.txt")), latin1);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.first().endsWith(
        QStringLiteral(u"The file is not UTF-8: it holds one character in each byte (Latin-1), "
                       u"which cannot be \"\u20ac\".")))
        << dialogs.messages.first().toStdString();
}

// A byte-order mark, as some text editors begin UTF-8 files with, is no character of the text:
// what is typed at the start of the text goes behind it, and every Save keeps it.
TEST_F(TextEditor, AByteOrderMarkIsNoCharacterOfTheTextAndEverySaveKeepsIt)
{
    struct Case
    {
        const char *name;
        QByteArray file;
        QString text;
        QByteArray edited; // once "X" is typed at the start
    };
    const Case cases[] = {
        { "a line",
          "\xef\xbb\xbf"
          "abc\n",
          QStringLiteral("abc\n"),
          "\xef\xbb\xbfXabc\n" },
        { "the mark alone", "\xef\xbb\xbf", QString(), "\xef\xbb\xbfX" },
        { "bytes that are not UTF-8",
          "\xef\xbb\xbf\xe9t\xe9\n",
          QStringLiteral(u"\u00e9t\u00e9\n"),
          "\xef\xbb\xbfX\xe9t\xe9\n" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case overwrites the pool notes.txt; Save both below overwrites its data copy too.
        put(pool("notes.txt"), c.file);
        wndTextEditor *editor = open(QStringLiteral("notes.txt"));
        // The field shows the text without the mark, yet saving it unchanged writes the mark back.
        EXPECT_EQ(field(editor)->toPlainText().toStdString(), c.text.toStdString());
        press(editor, "btnSavePool");
        EXPECT_EQ(read(pool("notes.txt")), c.file);
        field(editor)->setFocus();
        // Ctrl+Home puts the cursor at the start of the text, so X lands after the mark in the
        // saved bytes, as the edited bytes show.
        key(Qt::Key_Home, Qt::ControlModifier);
        type(QStringLiteral("X"));
        press(editor, "btnSaveBoth");
        // Percent encoding makes a failing comparison show every byte readably.
        EXPECT_EQ(read(pool("notes.txt")).toPercentEncoding().toStdString(),
                  c.edited.toPercentEncoding().toStdString());
        EXPECT_EQ(read(data("notes.txt")), c.edited);
        delete editor;
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(TextEditor, OnceItsMainWindowClosedOnlyThePoolFileCanBeSaved)
{
    wndTextEditor *editor = open(QStringLiteral("cams/fly.cam"));
    field(editor)->setPlainText(QStringLiteral("after"));
    // Closing a main window deletes its project's data folder.
    delete mainWindow;
    // The data folder is removed here too, so the final check shows that no save recreated it.
    Files::deleteFolder(demo->GetDataFolder());
    // With its main window gone, only the pool Save button stays enabled.
    EXPECT_EQ(saves(editor), "P");
    field(editor)->setFocus();
    key(Qt::Key_End, Qt::ControlModifier);
    // Keypad Enter no longer saves; it types a line break at the end, which Backspace takes away
    // before the pool save.
    key(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(field(editor)->toPlainText(), QStringLiteral("after\n"));
    key(Qt::Key_Backspace);
    press(editor, "btnSavePool");
    EXPECT_EQ(read(pool("cams/fly.cam")), "after");
    EXPECT_FALSE(demo->GetDataFolder().exists());
    EXPECT_EQ(uploads, 0);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(TextEditor, CancelAndFileCloseCloseWithoutSaving)
{
    // Both ways of closing are tried on a fresh editor with unsaved text; neither may write either
    // copy.
    for (const auto &close : std::initializer_list<std::function<void(wndTextEditor *)>> {
             [](wndTextEditor *e) { press(e, "btnCancel"); },
             [](wndTextEditor *) { MenuRouter::instance().dispatch(QStringLiteral("FileClose")); },
         }) {
        wndTextEditor *editor = open(QStringLiteral("notes.txt"));
        field(editor)->setPlainText(QStringLiteral("dropped"));
        // A QPointer turns null once the window is deleted, so stillOpen can check a window that
        // may already be gone.
        const QPointer<QWidget> window(editor);
        close(editor);
        EXPECT_FALSE(stillOpen(window));
        EXPECT_EQ(read(pool("notes.txt")), "pool notes\n");
        EXPECT_EQ(read(data("notes.txt")), "data notes\n");
    }
}

// The gutter and its bar, over a text of 60 lines.
class LineNumbers : public TextEditor
{
protected:
    // Sixty lines, "1" to "60", are more than the 20 the field shows at once, so the text and the
    // bar can scroll.
    LineNumbers()
    {
        QByteArray lines;
        for (int n = 1; n <= 60; ++n)
            lines += QByteArray::number(n) + '\n';
        put(pool("long.txt"), lines);
    }

    static QWidget *gutter(const QWidget *editor)
    {
        return control<QWidget>(editor, "cnvLineNumbers");
    }
    static QScrollBar *bar(const QWidget *editor)
    {
        return control<QScrollBar>(editor, "scrBarVertical");
    }
    // The text's first line shown, as the field itself has it.
    static int firstLineShown(const QWidget *editor)
    {
        // The block under the viewport's top-left pixel is the first line shown.
        return field(editor)->cursorForPosition(QPoint(0, 0)).blockNumber();
    }
    // The height of the cursor's rectangle counts as one line's height, which holds because every
    // line here has the same font.
    static int lineHeight(const QWidget *editor) { return field(editor)->cursorRect().height(); }
};

TEST_F(LineNumbers, TheGutterShiftsByTheLinesTheTextScrolled)
{
    wndTextEditor *editor = open(QStringLiteral("long.txt"));
    // The gutter is 32 pixels wide and 334 tall. The page step of 20 counts lines, since the bar's
    // value later equals the first line shown.
    EXPECT_EQ(gutter(editor)->geometry(), QRect(0, 33, 32, 334));
    EXPECT_EQ(bar(editor)->pageStep(), 20);
    EXPECT_EQ(bar(editor)->maximum(), field(editor)->verticalScrollBar()->maximum())
        << "the bar follows a loaded file";
    EXPECT_GT(bar(editor)->maximum(), 20);

    // The numbers that a gutter three times as tall shows from line 1 on: the slice of them
    // from a line on is what the gutter shows once the text starts at that line.
    // The first line shown lies lower in the field while the text is not scrolled: the slice
    // starts where that line would lie in the tall gutter.
    const auto lineTop = [editor](int line) {
        // The line's top in viewport coordinates, which changes as the text scrolls.
        const QTextBlock block = field(editor)->document()->findBlockByNumber(line);
        return field(editor)->cursorRect(QTextCursor(block)).top();
    };
    editor->resize(editor->width(), editor->height() + 2 * 334);
    const QImage tall = gutter(editor)->grab().toImage();
    const int firstTop = lineTop(0);
    editor->resize(editor->width(), editor->height() - 2 * 334);
    ASSERT_EQ(gutter(editor)->height(), 334);
    // The tall grab's corner has the gutter's grey ground.
    EXPECT_EQ(tall.pixelColor(1, 1), QColor(0xE0, 0xE0, 0xE0));
    const auto showsFromLine = [&](int line) {
        const QImage now = gutter(editor)->grab().toImage();
        const int from = firstTop + line * lineHeight(editor) - lineTop(line);
        // QImage equality needs the same size and the same pixels, so the slice is cut to the
        // gutter's own size.
        return now == tall.copy(0, from, now.width(), now.height());
    };
    ASSERT_TRUE(showsFromLine(0));

    struct Case
    {
        const char *name;
        std::function<void()> scroll;
        int line; // the first line shown afterwards; -1: further down, where the keys took it
    };
    QWidget *viewport = field(editor)->viewport();
    // An angle of -120 is one notch towards the end. The event goes straight to the viewport at a
    // point inside it.
    const auto wheel = [viewport](int angle) {
        return [viewport, angle] {
            QWheelEvent event(QPointF(10, 10),
                              viewport->mapToGlobal(QPointF(10, 10)),
                              QPoint(),
                              QPoint(0, angle),
                              Qt::NoButton,
                              Qt::NoModifier,
                              Qt::NoScrollPhase,
                              false);
            QApplication::sendEvent(viewport, &event);
        };
    };
    const auto dragBarTo = [editor](int value) {
        return [editor, value] {
            QScrollBar *b = bar(editor);
            QStyleOptionSlider option;
            option.initFrom(b);
            option.orientation = b->orientation();
            option.minimum = b->minimum();
            option.maximum = b->maximum();
            option.sliderPosition = option.sliderValue = b->value();
            option.pageStep = b->pageStep();
            option.singleStep = b->singleStep();
            // The thumb and groove rectangles are worked out from the bar's current state, so the
            // drag starts at the thumb's centre wherever it lies.
            const QRect thumb = b->style()->subControlRect(
                QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, b);
            const QRect groove = b->style()->subControlRect(
                QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, b);
            const int travel = groove.height() - thumb.height();
            const QPoint from = thumb.center();
            // Pixels to drag: for a maximum of 40 and a travel of 200, going from value 0 to 10
            // gives 50 - 0 = 50 pixels down.
            const int by = QStyle::sliderPositionFromValue(0, b->maximum(), value, travel)
                - QStyle::sliderPositionFromValue(0, b->maximum(), b->value(), travel);
            QTest::mousePress(b, Qt::LeftButton, {}, from);
            // The move holds the left button in its buttons but names NoButton as its own button,
            // as a move during a drag reports it.
            QMouseEvent move(QEvent::MouseMove,
                             QPointF(from + QPoint(0, by)),
                             b->mapToGlobal(QPointF(from + QPoint(0, by))),
                             Qt::NoButton,
                             Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(b, &move);
            QTest::mouseRelease(b, Qt::LeftButton, {}, from + QPoint(0, by));
        };
    };
    // clang-format off
    const Case cases[] = {
        { "a wheel notch towards the end: the system's lines", wheel(-120), 3 },
        { "another one", wheel(-120), 6 },
        { "half a notch, twice", [&] { wheel(-60)(); wheel(-60)(); }, 9 },
        { "towards the start, past it", wheel(120 * 10), 0 },
        { "the bar's thumb dragged", dragBarTo(10), 10 },
        { "Page Down in the text", [editor] { field(editor)->setFocus(); key(Qt::Key_PageDown); }, -1 },
        { "the arrow key past the last line shown", [editor] {
              // Two pixels above the viewport's bottom lies the last line shown, so Down from
              // there must scroll the text.
              const int bottom = field(editor)->viewport()->height() - 2;
              field(editor)->setTextCursor(field(editor)->cursorForPosition(QPoint(0, bottom)));
              key(Qt::Key_Down);
          }, -1 },
        { "past the end by the wheel: the last line stays at the bottom",
          wheel(-120 * 100), bar(editor)->maximum() },
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int before = firstLineShown(editor);
        c.scroll();
        const int line = firstLineShown(editor);
        // A line of -1 only requires the text to have moved down. Every case then checks that the
        // bar's value followed and that the gutter shows the matching slice.
        if (c.line >= 0)
            EXPECT_EQ(line, c.line);
        else
            EXPECT_GT(line, before);
        EXPECT_EQ(bar(editor)->value(), line);
        EXPECT_TRUE(showsFromLine(line));
    }
}

TEST_F(LineNumbers, EachNumberStandsOnItsLine)
{
    wndTextEditor *editor = open(QStringLiteral("long.txt"));
    // One grab, taken before any scrolling, serves every line below.
    const QImage window = editor->centralWidget()->grab().toImage();
    // The lowest row in a column range, between two rows of the window, with a pixel clearly
    // darker than the ground there.
    const auto lowestInk = [&](int left, int right, int top, int bottom) {
        // The ground is sampled at the range's top-left pixel. With a ground of 0xF0, ink must be
        // darker than 0xC0.
        const int ground = qGray(window.pixel(left, top));
        // Rows are scanned from the bottom up, so the first dark row found is the lowest; -1 means
        // the range holds no ink.
        for (int y = bottom - 1; y >= top; --y) {
            for (int x = left; x < right; ++x) {
                if (qGray(window.pixel(x, y)) < ground - 0x30)
                    return y;
            }
        }
        return -1;
    };
    // Line by line, the number and the line, which holds the same number, stand the same height
    // apart: the numbers neither drift from their lines nor lag behind.
    const QPlainTextEdit *text = field(editor);
    const int textLeft = text->viewport()->mapTo(editor->centralWidget(), QPoint()).x();
    QList<int> apart;
    for (QTextBlock block = text->document()->firstBlock(); block.blockNumber() < 20;
         block = block.next()) {
        const QRect line = text->cursorRect(QTextCursor(block));
        const int top = text->viewport()->mapTo(editor->centralWidget(), line.topLeft()).y();
        // The digit is looked for in the text's first 20 pixels, since each line's text is its own
        // number; the number is looked for across the 32-pixel gutter.
        const int digit = lowestInk(textLeft, textLeft + 20, top, top + line.height());
        const int number = lowestInk(0, 32, top, top + line.height());
        ASSERT_GE(digit, 0) << "line " << block.blockNumber() + 1;
        ASSERT_GE(number, 0) << "line " << block.blockNumber() + 1;
        apart.append(number - digit);
    }
    // Glyphs of two fonts: a round digit may reach a row lower than a flat one.
    const auto [low, high] = std::minmax_element(apart.cbegin(), apart.cend());
    // The spread may be one row, from the two fonts, and no line's number may sit more than two
    // rows from its line.
    EXPECT_LE(*high - *low, 1) << "from " << *low << " to " << *high;
    EXPECT_LE(std::max(std::abs(*low), std::abs(*high)), 2);
}

} // namespace
