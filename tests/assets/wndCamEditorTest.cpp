/*
 * Drives the shared Camera Editor as a user would, through its grid, buttons, name field and keys,
 * and checks what it shows, which buttons it enables, what it writes to the pool, and which
 * messages and questions it raises. Each test fills pool files with put, opens the editor through
 * the fixture's open, which waits until the window is active, and reads the grid back as short
 * strings from keys and buttons. An open editor is not reloaded by a later open, so tests that
 * open several files delete wndCamEditor::instance() first and each case reads its file anew. Case
 * tables are traced with SCOPED_TRACE so a failure names its case.
 */
#include "AssetEditorFixture.h"

#include "assets/registerAssetEditors.h"
#include "assets/wndCamEditor.h"
#include "editors/wndCamera.h"
#include "model/AssetFile.h"
#include "model/CameraFile.h"
#include "model/Files.h"
#include "project/PoolBrowser.h"
#include "trace/DebugTrace.h"

#include <QComboBox>
#include <QMenuBar>

#include <functional>

#include <unistd.h>

namespace {

// Key points as "key:PosX" with the values a, b and c in PosX to tell the rows apart.
const QByteArray ThreeKeyPoints = "a 1 1 0 0 0 0 0 0 90 5 100 0\n"
                                  "b 1 1 0 0 0 0 0 0 90 5 100 0\n"
                                  "c 1 1 0 0 0 0 0 0 90 5 100 0\n";

// Every open goes through the one editor that wndCamEditor::instance() holds, so these helpers
// take that editor and read its grid, buttons and name field by object name.
class CameraEditor : public AssetEditorFixture
{
protected:
    // Deletes the shared editor so that the next test's instance() makes a new, hidden one instead
    // of reusing this test's rows and name.
    ~CameraEditor() override { delete wndCamEditor::instance(); }

    // The shared editor, opened on a pool file as "Edit..." opens it.
    wndCamEditor *open(const QString &name)
    {
        // open loads the file only into an editor that is not yet shown; instance() then returns
        // that same editor.
        wndCamEditor::open(demo, name);
        wndCamEditor *editor = wndCamEditor::instance();
        // Keys and clicks sent before the window is active could reach another window, so every
        // caller gets the editor only after this wait.
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor));
        return editor;
    }
    static QTreeWidget *grid(const wndCamEditor *editor)
    {
        return control<QTreeWidget>(editor, "lbxCamera");
    }
    // The rows as "key:PosX", the selected one marked with "*".
    static std::string keys(const wndCamEditor *editor)
    {
        // Column 0 is the key and column 1 is PosX, so a row "a 1 1 ..." read first shows as
        // "1:a", and "*1:a" when it is selected.
        const QTreeWidget *g = grid(editor);
        QStringList result;
        for (int row = 0; row < g->topLevelItemCount(); ++row) {
            const QTreeWidgetItem *item = g->topLevelItem(row);
            result.append((item->isSelected() ? QStringLiteral("*") : QString()) + item->text(0)
                          + u':' + item->text(1));
        }
        return result.join(u' ').toStdString();
    }
    // The enabled buttons by their first letters: Add, Insert, Remove, reNumber, Save.
    static std::string buttons(const wndCamEditor *editor)
    {
        std::string on;
        // A letter is added only for an enabled button, in this order, so "AS" means only Add and
        // Save are enabled, as on a grid with no selected row.
        for (const auto &[name, letter] : { std::pair { "btnAddKeyPoint", 'A' },
                                            std::pair { "btnInsertKeypoint", 'I' },
                                            std::pair { "btnRemoveKeyPoint", 'R' },
                                            std::pair { "btnRenumberKeypoint", 'N' },
                                            std::pair { "btnOK", 'S' } }) {
            if (control<QPushButton>(editor, name)->isEnabled())
                on += letter;
        }
        return on;
    }
    static QLineEdit *nameField(const wndCamEditor *editor)
    {
        return control<QLineEdit>(editor, "txtCameraName");
    }
};

TEST_F(CameraEditor, ReadsThePoolFileWhenShownAndNamesItInTheField)
{
    // The data copy holds another row, "x", so the expected "1:a 2:b 3:c" shows that the editor
    // reads the pool copy and not the engine's data copy.
    put(pool("cameras/fly.cam"), ThreeKeyPoints);
    put(data("cameras/fly.cam"), "x 1 1 0 0 0 0 0 0 90 5 100 0\n");
    auto *editor = wndCamEditor::instance();
    EXPECT_FALSE(editor->isVisible());
    // The editor is hidden before open and open shows that same instance, so no second editor is
    // made.
    EXPECT_EQ(editor, open(QStringLiteral("cameras/fly.cam")));
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Camera Editor"));
    EXPECT_EQ(editor->centralWidget()->size(), QSize(800, 280));
    EXPECT_NE(editor->menuBar()->findChild<QMenu *>(QStringLiteral("FileMenu")), nullptr);
    EXPECT_EQ(nameField(editor)->text(), QStringLiteral("cameras/fly.cam"));
    EXPECT_EQ(keys(editor), "1:a 2:b 3:c");
    // The first 33 characters are the first row plus the " / " that separates it from the next:
    // its key 1, then the 13 fields of the file line.
    EXPECT_EQ(rows(grid(editor)).substr(0, 33), "1|a|1|1|0|0|0|0|0|0|90|5|100|0 / ");
    // No row is selected after loading, so Insert, Remove and Renumber start disabled.
    EXPECT_EQ(buttons(editor), "AS");
    QStringList headings;
    for (int column = 0; column < grid(editor)->columnCount(); ++column)
        headings.append(grid(editor)->headerItem()->text(column));
    // The grid has a Key column before the file's own columns, so only the headings after the
    // first are compared with CameraFile::headings().
    EXPECT_EQ(headings.mid(1), CameraFile::headings());
    EXPECT_EQ(headings.first(), QStringLiteral("Key"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(CameraEditor, AMalformedLineIsSaidAndTheRowsBeforeItStay)
{
    // Each ThreeKeyPoints line is 29 bytes, so left(58) keeps rows a and b; the third line then
    // has a doubled space, which makes an empty extra field, and the good rows after it are not
    // read.
    put(pool("bad.cam"),
        ThreeKeyPoints.left(58) + "a 1  1 0 0 0 0 0 0 90 5 100 0\n" + ThreeKeyPoints);
    wndCamEditor *editor = open(QStringLiteral("bad.cam"));
    // Rows read before the bad line stay in the grid; the message comes once, with one beep, and
    // the window stays open.
    EXPECT_EQ(keys(editor), "1:a 2:b");
    EXPECT_EQ(dialogs.messages,
              QStringList(QStringLiteral("This does not seem to be a camera file\n\nCamera files "
                                         "must contain 13 columns separated by tabulators")));
    EXPECT_EQ(dialogs.beeps, 1);
    EXPECT_TRUE(stillOpen(editor));
}

TEST_F(CameraEditor, TheButtonsAddInsertRemoveAndRenumberKeyPoints)
{
    struct Step
    {
        std::function<void(wndCamEditor *)> act;
        const char *keys;
        const char *buttons;
    };
    struct Case
    {
        const char *name;
        // With an empty file the case deletes fly.cam and does not write it again, so the editor
        // opens on a name that has no file.
        QByteArray file; // empty: no file
        QList<Step> steps;
    };
    // Each returns a step action: pressing clicks a button by its object name, and selecting
    // clicks the key cell of a row.
    const auto pressing
        = [](const char *button) { return [=](wndCamEditor *e) { press(e, button); }; };
    const auto selecting
        = [](int row) { return [=](wndCamEditor *e) { clickCell(grid(e), row, 0); }; };
    // clang-format off
    const Case cases[] = {
        { "Add starts an empty grid with the defaults and then copies the last row", {},
          { { pressing("btnAddKeyPoint"), "1:1", "AS" },
            { pressing("btnAddKeyPoint"), "1:1 2:1", "AS" },
            { [](wndCamEditor *e) { grid(e)->topLevelItem(1)->setText(1, QStringLiteral("z")); },
              "1:1 2:z", "AS" },
            { pressing("btnAddKeyPoint"), "1:1 2:z 3:z", "AS" } } },
        { "Insert goes above the selected row with the next key; Renumber orders the keys",
          ThreeKeyPoints,
          { { selecting(1), "1:a *2:b 3:c", "AIRNS" },
            { pressing("btnInsertKeypoint"), "1:a 4:b *2:b 3:c", "AIRNS" },
            { pressing("btnRenumberKeypoint"), "1:a 2:b *3:b 4:c", "AIRNS" } } },
        { "Remove takes the selected row and leaves the other keys", ThreeKeyPoints,
          { { selecting(1), "1:a *2:b 3:c", "AIRNS" },
            { pressing("btnRemoveKeyPoint"), "1:a 3:c", "AS" },
            { pressing("btnAddKeyPoint"), "1:a 3:c 3:c", "AS" } } },
        { "Remove leaves the first row", ThreeKeyPoints,
          { { selecting(0), "*1:a 2:b 3:c", "AIRNS" },
            { pressing("btnRemoveKeyPoint"), "*1:a 2:b 3:c", "AIRNS" } } },
        { "the buttons follow the selection", ThreeKeyPoints,
          { { selecting(2), "1:a 2:b *3:c", "AIRNS" },
            { [](wndCamEditor *e) { clickCell(grid(e), 2, 0, Qt::ControlModifier); },
              "1:a 2:b 3:c", "AS" } } },
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new editor per case, because an editor that is already shown would keep the previous
        // case's rows.
        delete wndCamEditor::instance();
        Files::deleteFile(pool("fly.cam"));
        if (!c.file.isEmpty())
            put(pool("fly.cam"), c.file);
        wndCamEditor *editor = open(QStringLiteral("fly.cam"));
        for (const Step &step : c.steps) {
            // After each action both the rows and the enabled buttons are checked, so a step that
            // changes the selection also shows its effect on the buttons.
            step.act(editor);
            EXPECT_EQ(keys(editor), step.keys);
            EXPECT_EQ(buttons(editor), step.buttons);
        }
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(CameraEditor, ADoubleClickEditsTheCellLastClicked)
{
    put(pool("fly.cam"), ThreeKeyPoints);
    wndCamEditor *editor = open(QStringLiteral("fly.cam"));
    for (const auto &[row, column] : { std::pair { 1, 4 }, std::pair { 2, 0 } }) {
        // The first click makes the cell current; the double click at the same point must then
        // open the editor on that cell, "row,column [text]".
        const QRect cell = grid(editor)->visualRect(grid(editor)->model()->index(row, column));
        QTest::mouseClick(grid(editor)->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid(editor)->viewport(), Qt::LeftButton, {}, cell.center());
        ASSERT_EQ(openCell(grid(editor)),
                  QStringLiteral("%1,%2 [%3]")
                      .arg(row)
                      .arg(column)
                      .arg(grid(editor)->topLevelItem(row)->text(column))
                      .toStdString());
        // Escape gives the cell back its text and leaves the window open.
        const QString before = grid(editor)->topLevelItem(row)->text(column);
        // The typed "x" is dropped by Escape, so openCell reports "-" for no open cell and the
        // text is as before.
        type(QStringLiteral("x"));
        key(Qt::Key_Escape);
        ASSERT_EQ(openCell(grid(editor)), "-");
        EXPECT_EQ(grid(editor)->topLevelItem(row)->text(column), before);
        // Return commits "9,5" as plain text; the value is not checked as a number here, and the
        // second pass writes it into the key column of row 2.
        QTest::mouseDClick(grid(editor)->viewport(), Qt::LeftButton, {}, cell.center());
        type(QStringLiteral("9,5"));
        key(Qt::Key_Return);
        EXPECT_EQ(grid(editor)->topLevelItem(row)->text(column), QStringLiteral("9,5"));
    }
    // Row 2 was clicked last, so it is selected; its key now reads "9,5" and its PosX is still c.
    EXPECT_EQ(keys(editor), "1:a 2:b *9,5:c");
    EXPECT_TRUE(stillOpen(editor)) << "Return in a cell does not save";
    // A key is not saved, so it may hold what a value may not.
    QTest::mouseDClick(grid(editor)->viewport(),
                       Qt::LeftButton,
                       {},
                       grid(editor)->visualRect(grid(editor)->model()->index(2, 0)).center());
    // A key may hold a space because keys are not written to the file.
    type(QStringLiteral("x y"));
    key(Qt::Key_Return);
    EXPECT_EQ(keys(editor), "1:a 2:b *x y:c");
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(CameraEditor, SaveWritesTheRowsUnderTheNameInTheField)
{
    // Row b is removed before every Save, so each name that is written must hold these two rows,
    // with tabs between the fields.
    const QByteArray twoRows = "a\t1\t1\t0\t0\t0\t0\t0\t0\t90\t5\t100\t0\n"
                               "c\t1\t1\t0\t0\t0\t0\t0\t0\t90\t5\t100\t0\n";
    struct Case
    {
        const char *typed;
        const char *written; // below the pool; empty: nothing is written
        const char *message; // how the message that then comes begins
    };
    // A typed name gets ".cam" unless it already ends in it, so "intro.camera" is written as
    // "intro.camera.cam" and the file "intro.camera" is left as it is.
    const Case cases[] = {
        { "fly.cam", "fly.cam", "" },
        { "intro", "intro.cam", "" },
        { "cam", "cam.cam", "" },
        { "intro.camera", "intro.camera.cam", "" },
        { "cameras/default.cam", "cameras/default.cam", "" }, // replaces the file there
        { "../x", "", "The camera file was not saved\n\n\"../x\" does not name a file" },
        { "/etc/x.cam", "", "The camera file was not saved\n\n" },
        { "missing/x", "", "The camera file could not be saved\n\n" },
    };
    // These files exist before the loop: "intro.camera" must survive, and "cameras/default.cam" is
    // replaced without a question because the editor never read it.
    put(pool("intro.camera"), "untouched");
    put(pool("cameras/default.cam"), "old");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        delete wndCamEditor::instance();
        put(pool("fly.cam"), ThreeKeyPoints);
        dialogs.messages.clear();
        wndCamEditor *editor = open(QStringLiteral("fly.cam"));
        // Clicking row 1 selects b, which Remove then takes out, so the grid differs from the file
        // before each Save.
        clickCell(grid(editor), 1, 0);
        press(editor, "btnRemoveKeyPoint");
        // selectAll then typing replaces the whole name, "fly.cam" included.
        nameField(editor)->selectAll();
        QTest::keyClicks(nameField(editor), QString::fromUtf8(c.typed));
        const QPointer<QWidget> window(editor);
        press(editor, "btnOK");
        const QString written = QString::fromUtf8(c.written);
        // A refused or failed Save leaves the window open with its edited rows, shows one message,
        // and does not touch the file it read.
        if (written.isEmpty()) {
            // The window stays open with its edits.
            EXPECT_TRUE(stillOpen(window));
            EXPECT_EQ(keys(editor), "1:a 3:c");
            ASSERT_EQ(dialogs.messages.size(), 1);
            EXPECT_TRUE(dialogs.messages.first().startsWith(QString::fromUtf8(c.message)))
                << dialogs.messages.first().toStdString();
            EXPECT_EQ(read(pool("fly.cam")), ThreeKeyPoints);
            continue;
        }
        EXPECT_FALSE(stillOpen(window));
        EXPECT_EQ(read(pool(written)), twoRows);
        EXPECT_TRUE(dialogs.messages.isEmpty());
    }
    EXPECT_EQ(read(pool("intro.camera")), "untouched");
    // A refused relative or absolute name leaves no file behind, and a missing folder is not
    // created.
    EXPECT_FALSE(FolderItem(folder.filePath(QStringLiteral("project/x.cam"))).exists());
    EXPECT_FALSE(pool("missing").exists());
}

TEST_F(CameraEditor, SaveFollowsTheNameFieldAndReturnSavesEscapeCancels)
{
    // The name has no file yet, so the grid is empty and still names new.cam.
    wndCamEditor *editor = open(QStringLiteral("new.cam"));
    EXPECT_EQ(keys(editor), "") << "a file that is not there yet";
    press(editor, "btnAddKeyPoint");
    nameField(editor)->setFocus();
    nameField(editor)->clear();
    // An empty name disables Save, and Return in the empty field does not close the window.
    EXPECT_EQ(buttons(editor), "A");
    key(Qt::Key_Return);
    EXPECT_TRUE(stillOpen(editor));
    type(QStringLiteral("n"));
    EXPECT_EQ(buttons(editor), "AS");
    QPointer<QWidget> window(editor);
    key(Qt::Key_Return);
    EXPECT_FALSE(stillOpen(window));
    // The one row Add made on the empty grid is CameraFile::firstKeyPoint(), so n.cam holds just
    // that row in the format CameraFile::write gives it.
    EXPECT_EQ(read(pool("n.cam")), CameraFile::write({ CameraFile::firstKeyPoint() }).toUtf8());

    editor = open(QStringLiteral("n.cam"));
    press(editor, "btnAddKeyPoint");
    window = editor;
    // Escape closes without saving, so the row added after reopening is not written.
    key(Qt::Key_Escape);
    EXPECT_FALSE(stillOpen(window));
    EXPECT_EQ(read(pool("n.cam")), CameraFile::write({ CameraFile::firstKeyPoint() }).toUtf8());
}

TEST_F(CameraEditor, AnOpenEditorIsNeitherReloadedNorRetargeted)
{
    put(pool("fly.cam"), ThreeKeyPoints);
    // left(29) is the first ThreeKeyPoints line only, so other.cam holds the single key point
    // "1:a".
    put(pool("other.cam"), ThreeKeyPoints.left(29));
    wndCamEditor *editor = open(QStringLiteral("fly.cam"));
    press(editor, "btnAddKeyPoint");
    // fly.cam is emptied under the open editor; the editor still shows its four rows because it
    // does not read the file again.
    put(pool("fly.cam"), "");

    QWidget other;
    inFront(&other);
    inFront(static_cast<QWidget *>(editor));
    // Opening other.cam while the editor is shown returns the same editor and keeps its rows, its
    // name field and its cameraName on fly.cam.
    EXPECT_EQ(wndCamEditor::instance(), open(QStringLiteral("other.cam")));
    EXPECT_EQ(keys(editor), "1:a 2:b 3:c 4:c");
    EXPECT_EQ(nameField(editor)->text(), QStringLiteral("fly.cam"));
    EXPECT_EQ(editor->cameraName, QStringLiteral("fly.cam"));

    // A closed editor is made anew, and reads its file again.
    const QPointer<QWidget> window(editor);
    // Cancel closes the editor; the next open makes a new one, which reads other.cam's single row.
    press(editor, "btnCancel");
    EXPECT_FALSE(stillOpen(window));
    editor = open(QStringLiteral("other.cam"));
    EXPECT_EQ(keys(editor), "1:a");
}

TEST_F(CameraEditor, EditInTheCameraSectionEditorOpensItOnTheChosenFile)
{
    // This makes the camera section's Edit button open the Camera Editor; setEditOpener({}) at the
    // end clears that again for later tests.
    registerAssetEditors();
    put(pool("cameras/default.cam"), ThreeKeyPoints);
    // The data copies differ from the pool copy, so the rows shown must come from the pool file
    // the popup names.
    put(data("cameras/default.cam"), "the engine's copy");
    put(data("cameras/fly.cam"), "");
    const int row = demo->sections->Create(classSections::Camera, 0, 0.0f, 5.0f);
    demo->sections->SetString(row, 1, QStringLiteral("cameras/fly.cam"));

    wndCamera *section = wndCamera::instance();
    windows.append(section);
    section->init(demo, row);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(section));
    auto *popup = control<QComboBox>(section, "popCameraFile");
    auto *edit = control<QPushButton>(section, "btnEdit");
    EXPECT_TRUE(edit->isEnabled());
    // Up moves the popup from the section's cameras/default.cam.
    QTest::keyClick(popup, Qt::Key_Up);
    ASSERT_EQ(popup->currentText(), QStringLiteral("cameras/default.cam"));
    const QPointer<QWidget> sectionWindow(section);
    QTest::mouseClick(edit, Qt::LeftButton);

    // Edit closes the section window and opens the Camera Editor on the chosen file.
    EXPECT_FALSE(stillOpen(sectionWindow));
    wndCamEditor *editor = wndCamEditor::instance();
    EXPECT_TRUE(QTest::qWaitForWindowActive(editor));
    EXPECT_EQ(nameField(editor)->text(), QStringLiteral("cameras/default.cam"));
    EXPECT_EQ(keys(editor), "1:a 2:b 3:c");
    wndCamera::setEditOpener({});
}

TEST_F(CameraEditor, AFileRefusedOrReadInPartIsReplacedOnlyUnderItsTypedNameAndAfterReplace)
{
    // The doubled space gives this line one field more than the 13 a camera line must have.
    const QByteArray fourteenFields = "d 1  1 0 0 0 0 0 0 90 5 100 0\n";
    QByteArray manyFields;
    // One line of 100,000 fields, 200,000 bytes, to be refused as a camera line like the short
    // one.
    for (int field = 0; field < 100000; ++field)
        manyFields += "1 ";
    struct Case
    {
        const char *name;
        QByteArray file;
        std::string keys;
        const char *message;
        // Whether the editor could take the file's bytes, to know it changed when it has.
        bool bytesKnown;
    };
    // clang-format off
    const Case cases[] = {
        { "a 14-field third row", ThreeKeyPoints.left(58) + fourteenFields + ThreeKeyPoints,
          "1:a 2:b",
          "This does not seem to be a camera file\n\nCamera files must contain 13 columns "
          "separated by tabulators", true },
        { "100,000 fields", manyFields + "\n", "",
          "This does not seem to be a camera file\n\nCamera files must contain 13 columns "
          "separated by tabulators", true },
        { "over the size cap", ThreeKeyPoints + QByteArray(AssetFile::MaxBytes, ' '), "",
          "The camera file could not be read\n\n\"%1\": The file is larger than 16 MB.",
          false },
    };
    // clang-format on
    const auto question = [](const QString &name) {
        // The question a Save asks before it replaces a file that was read only in part, whichever
        // name it is reached under.
        return QStringLiteral("The camera file \"%1\" was not read whole when the Camera Editor "
                              "opened it, so the grid does not hold all that the file holds. "
                              "Replace the file with the key points of the grid?")
            .arg(name);
    };
    PoolBrowser browser;
    browser.setProject(demo);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        delete wndCamEditor::instance();
        // In the size-cap case the file is AssetFile::MaxBytes spaces plus the 87 bytes of
        // ThreeKeyPoints, so it is too large and no bytes are taken in.
        put(pool("fly.cam"), c.file);
        // Two more names of the same file.
        for (const char *name : { "link.cam", "hard.cam" })
            QFile::remove(pool(QLatin1String(name)).absolutePath());
        // A relative target, so link.cam points at fly.cam in the same folder; ::link then gives
        // the file a third name, hard.cam.
        ASSERT_TRUE(QFile::link(QStringLiteral("fly.cam"), pool("link.cam").absolutePath()));
        ASSERT_EQ(::link(QFile::encodeName(pool("fly.cam").absolutePath()).constData(),
                         QFile::encodeName(pool("hard.cam").absolutePath()).constData()),
                  0);
        dialogs.messages.clear();
        wndCamEditor *editor = open(QStringLiteral("fly.cam"));
        EXPECT_EQ(keys(editor), c.keys);
        EXPECT_EQ(dialogs.messages,
                  QStringList(QString::fromUtf8(c.message).replace(
                      QStringLiteral("%1"), pool("fly.cam").absolutePath())));
        // After a file is read in part the name field is left empty, so Save stays disabled and
        // Return does not write the file.
        EXPECT_EQ(nameField(editor)->text(), QString());
        EXPECT_EQ(buttons(editor), "A");
        press(editor, "btnAddKeyPoint");
        nameField(editor)->setFocus();
        const QPointer<QWidget> window(editor);
        key(Qt::Key_Return);
        ASSERT_TRUE(stillOpen(window));
        EXPECT_EQ(read(pool("fly.cam")), c.file);

        // Under another name of the file, the question is the same, and Cancel keeps the file.
        struct Name
        {
            const char *name;
            std::function<void()> before;
            const char *typed;
            const char *file; // the file read, afterwards
        };
        // clang-format off
        const Name names[] = {
            { "a link", [] {}, "link", "fly.cam" },
            { "a hard link", [] {}, "hard", "fly.cam" },
            { "renamed in the pool browser",
              [&] { browser.rename(pool("fly.cam"), QStringLiteral("renamed.cam"), false); },
              "renamed", "renamed.cam" },
            { "moved into another folder of the pool", [&] {
                  ASSERT_TRUE(pool("shots").createAsFolder());
                  ASSERT_TRUE(QFile::rename(pool("renamed.cam").absolutePath(),
                                            pool("shots/moved.cam").absolutePath()));
              }, "shots/moved.cam", "shots/moved.cam" },
        };
        // clang-format on
        for (const Name &n : names) {
            SCOPED_TRACE(n.name);
            // Each rename or move builds on the one before: renamed.cam is moved into shots, so
            // the file read is followed under every name it gets.
            n.before();
            nameField(editor)->setFocus();
            nameField(editor)->selectAll();
            type(QLatin1String(n.typed));
            dialogs.questions.clear();
            // No answer is queued, and the file stays as it was under both the old and the typed
            // name, with the window still open.
            press(editor, "btnOK");
            ASSERT_TRUE(stillOpen(window));
            EXPECT_EQ(read(pool(QLatin1String(n.file))), c.file);
            // savedName turns the typed "link" into "link.cam", the name the question must
            // mention.
            const QString typed = *CameraFile::savedName(QLatin1String(n.typed));
            EXPECT_EQ(read(pool(typed)), c.file);
            EXPECT_EQ(dialogs.questions, QStringList(question(typed)));
        }
        // Another file put at the name it was read under is not that file, read in part; it is
        // another program's change, asked about as such where the file's bytes were known.
        put(pool("fly.cam"), ThreeKeyPoints);
        nameField(editor)->setFocus();
        nameField(editor)->selectAll();
        type(QStringLiteral("fly"));
        dialogs.questions.clear();
        if (c.bytesKnown)
            dialogs.answers.push_back(Dialogs::Answer::Replace);
        press(editor, "btnOK");
        const QString changed = QStringLiteral("'fly.cam' in '%1' was changed after this Camera "
                                               "Editor read or saved it, by another window or "
                                               "program.\nDo you want to replace it with the "
                                               "contents of this Camera Editor?")
                                    .arg(demo->GetPoolFolder().absolutePath());
        EXPECT_EQ(dialogs.questions, c.bytesKnown ? QStringList(changed) : QStringList());
        EXPECT_FALSE(stillOpen(window));
        // Replace or no question writes the grid: the added row alone when nothing was read, or
        // the two rows read plus the added one.
        EXPECT_EQ(CameraFile::read(QString::fromUtf8(read(pool("fly.cam")))).keyPoints.size(),
                  qsizetype(c.keys.empty() ? 1 : 3));
        // The file read in part, moved to shots/moved.cam, is untouched by the Save under fly.
        EXPECT_EQ(read(pool("shots/moved.cam")), c.file);

        // Typed again, the name is the user's choice once the user says so at the question.
        editor = open(QStringLiteral("shots/moved.cam"));
        const QPointer<QWidget> again(editor);
        press(editor, "btnAddKeyPoint");
        nameField(editor)->setFocus();
        // The name field is empty after the partial read, so typing fills it with the moved file's
        // name.
        type(QStringLiteral("shots/moved"));
        dialogs.questions.clear();
        // The first Save asks and, with no answer queued, keeps the file; only the second, after
        // Replace, writes it and closes the window.
        press(editor, "btnOK");
        ASSERT_TRUE(stillOpen(again));
        EXPECT_EQ(read(pool("shots/moved.cam")), c.file);
        EXPECT_EQ(dialogs.questions, QStringList(question(QStringLiteral("shots/moved.cam"))));
        dialogs.answers.push_back(Dialogs::Answer::Replace);
        press(editor, "btnOK");
        EXPECT_FALSE(stillOpen(again));
        EXPECT_EQ(
            CameraFile::read(QString::fromUtf8(read(pool("shots/moved.cam")))).keyPoints.size(),
            qsizetype(c.keys.empty() ? 1 : 3));
        // Removed so that the next case's move into shots does not meet this file.
        ASSERT_TRUE(QFile::remove(pool("shots/moved.cam").absolutePath()));
    }
}

TEST_F(CameraEditor, AnUneditedSaveWritesBackBytesThatAreNotUtf8AsTheyWere)
{
    // Bytes that are not UTF-8; the editor still shows the first value and logs a Warning trace
    // entry.
    const QByteArray latin1 = "H\xf6he\t1\t1\t0\t0\t0\t0\t0\t0\t90\t5\t100\t\xb5\n";
    put(pool("fly.cam"), latin1);
    const qsizetype entries = DebugTrace::traceLog().size();
    wndCamEditor *editor = open(QStringLiteral("fly.cam"));
    EXPECT_EQ(keys(editor), "1:H\u00f6he");
    ASSERT_GT(DebugTrace::traceLog().size(), entries);
    EXPECT_EQ(DebugTrace::traceLog().last().level, QStringLiteral("Warning"));
    const QPointer<QWidget> closed(editor);
    // Nothing was edited, so Save writes the bytes back exactly as they were read.
    press(editor, "btnOK");
    EXPECT_FALSE(stillOpen(closed));
    EXPECT_EQ(read(pool("fly.cam")), latin1);
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // Saved into the file read under any name that reaches it, its bytes stay as they were;
    // any other file, one put at its old name too, gets the key points in UTF-8. That one is
    // another program's change at the name read, replaced only after Replace.
    const QByteArray utf8 = "H\xc3\xb6he\t1\t1\t0\t0\t0\t0\t0\t0\t90\t5\t100\t\xc2\xb5\n";
    PoolBrowser browser;
    browser.setProject(demo);
    const auto renaming
        = [&] { browser.rename(pool("fly.cam"), QStringLiteral("renamed.cam"), false); };
    struct Case
    {
        const char *name;
        std::function<void()> afterReading;
        const char *typed;
        const char *saved; // the file Save writes
        QByteArray bytes; // of the file saved
        const char *read; // where the file read is afterwards
        // Only the new file put at the old name is asked about, and Replace is queued for it.
        bool asked = false;
    };
    // clang-format off
    const Case cases[] = {
        { "through a link", [&] {
              ASSERT_TRUE(QFile::link(QStringLiteral("fly.cam"), pool("link.cam").absolutePath()));
          }, "link", "link.cam", latin1, "fly.cam" },
        { "renamed in the pool browser", renaming, "renamed", "renamed.cam", latin1, "renamed.cam" },
        { "another name", [] {}, "copy", "copy.cam", utf8, "fly.cam" },
        { "a new file at its old name, the file read kept under another", [&] {
              renaming();
              put(pool("fly.cam"), ThreeKeyPoints);
          }, "fly", "fly.cam", utf8, "renamed.cam", true },
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's files are removed so every case starts with fly.cam alone.
        for (const char *name : { "fly.cam", "link.cam", "renamed.cam", "copy.cam" })
            QFile::remove(pool(QLatin1String(name)).absolutePath());
        put(pool("fly.cam"), latin1);
        editor = open(QStringLiteral("fly.cam"));
        // This runs after the editor has read fly.cam and before the typed name is saved.
        c.afterReading();
        nameField(editor)->setFocus();
        nameField(editor)->selectAll();
        type(QLatin1String(c.typed));
        const QPointer<QWidget> saved(editor);
        dialogs.questions.clear();
        if (c.asked)
            dialogs.answers.push_back(Dialogs::Answer::Replace);
        press(editor, "btnOK");
        EXPECT_EQ(dialogs.questions.size(), c.asked ? 1 : 0);
        EXPECT_FALSE(stillOpen(saved));
        // A Save that reaches the file read, through a link or after a rename, keeps its bytes;
        // any other file gets the rows in UTF-8.
        EXPECT_EQ(read(pool(QLatin1String(c.saved))), c.bytes);
        // The file read stays unchanged wherever it now is, even when Save wrote elsewhere.
        EXPECT_EQ(read(pool(QLatin1String(c.read))), latin1);
        EXPECT_TRUE(dialogs.messages.isEmpty());
    }
}

// A byte-order mark, as some text editors begin UTF-8 files with, is no character of the first
// line: it neither hides a comment or blanks nor sticks to the first value, and it stays the
// file's through a Save with or without an edit.
TEST_F(CameraEditor, AByteOrderMarkIsNoPartOfTheKeyPointsAndEverySaveKeepsIt)
{
    const QByteArray mark = "\xef\xbb\xbf";
    const QByteArray rest = "\t1\t1\t0\t0\t0\t0\t0\t0\t90\t5\t100\t0\n";
    struct Case
    {
        const char *name;
        QByteArray file;
        const char *first; // the first key point's PosX
        QByteArray unedited; // after Save
    };
    // The mark is skipped before the first line is read; the Save keeps it but not a comment or
    // leading blanks, and it writes tabs between fields.
    const Case cases[] = {
        { "a key point", mark + "a" + rest, "a", mark + "a" + rest },
        { "a comment first", mark + "; flight\n" + "a" + rest, "a", mark + "a" + rest },
        { "blanks first", mark + "  a 1 1 0 0 0 0 0 0 90 5 100 0\n", "a", mark + "a" + rest },
        { "bytes that are not UTF-8", mark + "\xb5" + rest, "\u00b5", mark + "\xb5" + rest },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each file is saved once unedited and once after its first value is changed to "b".
        for (const bool edit : { false, true }) {
            SCOPED_TRACE(edit ? "edited" : "unedited");
            dialogs.messages.clear();
            put(pool("fly.cam"), c.file);
            // A new editor per pass, since an editor already shown would keep the previous grid.
            delete wndCamEditor::instance();
            wndCamEditor *editor = open(QStringLiteral("fly.cam"));
            EXPECT_EQ(keys(editor), "1:" + std::string(c.first));
            if (edit) {
                // Column 1 is the first key point's PosX, the value the mark must not stick to.
                const QRect cell = grid(editor)->visualRect(grid(editor)->model()->index(0, 1));
                QTest::mouseClick(grid(editor)->viewport(), Qt::LeftButton, {}, cell.center());
                QTest::mouseDClick(grid(editor)->viewport(), Qt::LeftButton, {}, cell.center());
                type(QStringLiteral("b"));
                key(Qt::Key_Return);
            }
            press(editor, "btnOK");
            // Percent encoding shows each differing byte, the mark's included, in a failure.
            EXPECT_EQ(read(pool("fly.cam")).toPercentEncoding().toStdString(),
                      (edit ? mark + "b" + rest : c.unedited).toPercentEncoding().toStdString());
            EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'\n').toStdString();
        }
    }
}

} // namespace
