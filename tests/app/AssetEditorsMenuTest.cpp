/*
 * GoogleTest cases for the asset editors as the menus and the pool browser open them. The Path
 * Editor menu item, sent through MenuRouter, must open an editor on the right project. The Text
 * Editor must be one shared window. Text Editor saves must send section updates only for the
 * project the engine plays. The fixture adds an App with its menu handlers to MainWindowsOnCopies
 * and deletes every asset editor left open before the App and the base teardown. Helpers find a
 * newly made Path Editor by comparing top-level windows before and after the dispatch, and look up
 * named child controls.
 */
#include "MainWindowsOnCopies.h"

#include "app/App.h"
#include "assets/wndPathsEditor.h"
#include "assets/wndTextEditor.h"
#include "model/classDemo.h"
#include "support/FolderFiles.h"
#include "timeline/classTimeline.h"
#include "uikit/mnuMain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The asset editors as the menus open them, with the application object's commands bound.
class AssetEditorsFromTheMenu : public MainWindowsOnCopies
{
protected:
    void SetUp() override
    {
        MainWindowsOnCopies::SetUp();
        app = new App;
        // Binds the App's handlers so MenuRouter::dispatch reaches its commands.
        app->_ApplicationAddMenuHandlers();
    }
    void TearDown() override
    {
        // Collects every AssetEditorWindow first, then deletes them all before the App.
        QList<AssetEditorWindow *> editors;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *editor = qobject_cast<AssetEditorWindow *>(window))
                editors.append(editor);
        }
        qDeleteAll(editors);
        delete app;
        MainWindowsOnCopies::TearDown();
    }

    static QList<wndPathsEditor *> pathEditors()
    {
        QList<wndPathsEditor *> editors;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *editor = qobject_cast<wndPathsEditor *>(window))
                editors.append(editor);
        }
        return editors;
    }
    // The Path Editor that the menu item made, if it made one.
    static wndPathsEditor *choosePathEditor()
    {
        // Any Path Editor not in this snapshot is the one the dispatch made; none new gives null.
        const QList<wndPathsEditor *> before = pathEditors();
        MenuRouter::instance().dispatch(QStringLiteral("mnuPathEditor"));
        for (wndPathsEditor *editor : pathEditors()) {
            if (!before.contains(editor))
                return editor;
        }
        return nullptr;
    }
    template<typename T> static T *control(const QWidget *window, const char *name)
    {
        // Looked up by object name. A missing control records a failure naming it, but null is
        // still returned and the test goes on.
        T *found = window->findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static FolderItem poolFile(const wndTimeLine *window, const QString &path)
    {
        // The path is taken relative to the project's pool folder.
        return FolderItem(window->demo->GetPoolFolder().absolutePath() + u'/' + path);
    }

    App *app = nullptr;
};

TEST_F(AssetEditorsFromTheMenu, PathEditorOpensOnTheFrontProjectWithItsFirstFileLoaded)
{
    wndTimeLine *first = openProject(QStringLiteral("first"));
    wndTimeLine *second = openProject(QStringLiteral("second"));
    EXPECT_TRUE(mnuMain::instance().item(QStringLiteral("mnuPathEditor"))->isEnabled());
    struct Case
    {
        const char *name;
        std::function<void()> toFront;
        wndTimeLine *project;
    };
    QWidget other;
    // The cases run in order, and each opens one more editor. In the second case the only Path
    // Editor is the first case's, so project first is expected. In the last case a plain widget is
    // in front, and the main window in front before it, second, decides.
    const Case cases[] = {
        { "a main window in front", [&] { toFront(first); }, first },
        { "a path editor in front: its project", [&] { toFront(pathEditors().first()); }, first },
        { "another main window in front", [&] { toFront(second); }, second },
        { "another window in front: the main window in front last",
          [&] { toFront(&other); },
          second },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.toFront();
        wndPathsEditor *editor = choosePathEditor();
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor));
        EXPECT_EQ(editor->project(), c.project->demo);
        EXPECT_EQ(editor->pathFIle, poolFile(c.project, QStringLiteral("paths/default.pth")));
        EXPECT_EQ(control<QTreeWidget>(editor, "lbxPathEditor")->topLevelItemCount(), 17);
        EXPECT_EQ(control<QTreeWidget>(editor, "lbxPathEditor")->headerItem()->text(4),
                  QStringLiteral("Time"));
    }
    // Four cases, each opening a new editor and none reusing one.
    EXPECT_EQ(pathEditors().size(), 4);

    // Without any main window nothing opens.
    qDeleteAll(windows);
    // With every main window gone and a plain widget in front, the dispatch must open nothing.
    toFront(&other);
    EXPECT_EQ(choosePathEditor(), nullptr);
}

TEST_F(AssetEditorsFromTheMenu, TextEditorShowsTheSharedEditorWithTheProjectsFiles)
{
    wndTimeLine *window = openProject(QStringLiteral("project"));
    choose(window, "WindowTextEditor");
    // The one text editor there is.
    const auto shown = [] {
        // Only a visible Text Editor counts; hidden ones are passed over.
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *editor = qobject_cast<wndTextEditor *>(window); editor && editor->isVisible())
                return editor;
        }
        return static_cast<wndTextEditor *>(nullptr);
    };
    wndTextEditor *editor = shown();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Marovin Text Editor"));
    EXPECT_EQ(editor->project(), window->demo);
    auto *poolPicker = control<QComboBox>(editor, "popTextPoolFiles");
    EXPECT_EQ(poolPicker->count(), 2);
    EXPECT_EQ(poolPicker->itemText(0), QStringLiteral("cameras/default.cam"));
    EXPECT_EQ(poolPicker->itemText(1), QStringLiteral("paths/default.pth"));
    // The two pool files are listed in this order with none chosen yet, and Save Pool is expected
    // to be disabled in that state.
    EXPECT_EQ(poolPicker->currentIndex(), -1);
    EXPECT_FALSE(control<QPushButton>(editor, "btnSavePool")->isEnabled());

    // The menu item shows the same editor again.
    choose(window, "WindowTextEditor");
    // The same pointer: choosing the item again makes no second editor.
    EXPECT_EQ(shown(), editor);
    EXPECT_TRUE(QTest::qWaitForWindowActive(editor));
}

// The entry the pool file browser calls on a double click: a new editor with the main window as
// hook. Its uploads reach the engine only for the project the engine plays.
TEST_F(AssetEditorsFromTheMenu, TheTextEditorUploadsTheSelectedSectionsOfTheProjectTheEnginePlays)
{
    StandinProcess standin;
    // The first engine is aimed at the StandinProcess's port, so its received frames can be
    // counted.
    engines::EnginesList().first()->setTarget(QStringLiteral("127.0.0.1"), standin.port());
    wndTimeLine *playing = openProject(QStringLiteral("playing"));
    wndTimeLine *other = openProject(QStringLiteral("other"));
    engines::activateDemo(playing->demo);
    // Activation gives the played project the folder named "data"; the other project keeps a
    // folder of another name.
    ASSERT_EQ(playing->demo->GetDataFolder().name(), QStringLiteral("data"));
    ASSERT_NE(other->demo->GetDataFolder().name(), QStringLiteral("data"));
    // Both projects are copies of one: the other's new section gets an ID of its own.
    other->demo->sections->lastsectionID += 40;
    QList<int> ids;
    for (wndTimeLine *window : { playing, other }) {
        // A ColorFader section from 0 to 2 s is made and selected in each project; ids holds the
        // played project's ID first.
        const int row = window->demo->sections->Create(classSections::ColorFader, 0, 0.0f, 2.0f);
        window->cnvTimeLine()->AddSectionToSelection(row);
        ids.append(window->demo->sections->GetID(row));
    }
    // Every update frame must carry the played project's section ID.
    const QByteArray update = "section::update::" + QByteArray::number(ids.first()) + "::";
    const auto updates = [&] {
        qsizetype count = 0;
        for (const QByteArray &frame : standin.frames())
            count += commandOf(frame).startsWith("section::update::");
        return count;
    };
    const auto open = [&](wndTimeLine *window) {
        return wndTextEditor::open(poolFile(window, QStringLiteral("paths/default.pth")), *window);
    };
    wndTextEditor *forPlaying = open(playing);
    wndTextEditor *forOther = open(other);
    const auto press = [](wndTextEditor *editor, const char *button) {
        QTest::mouseClick(control<QPushButton>(editor, button), Qt::LeftButton);
    };

    // Each step that uploads is awaited; one that must not would show as an extra frame then.
    press(forPlaying, "btnSavePool");
    press(forOther, "btnSaveData");
    press(forOther, "btnSaveBoth");
    press(forPlaying, "btnSaveData");
    // Only the played project's Save Data is expected to upload: Save Pool writes the pool file
    // only, and the other project is not the one played.
    ASSERT_TRUE(waitUntil([&] { return updates() == 1; }));
    // With auto upload off, Save Data and Save Both must send nothing; the count at the next wait
    // shows it.
    control<QCheckBox>(forPlaying, "chkAutoUpload")->setChecked(false);
    press(forPlaying, "btnSaveData");
    press(forPlaying, "btnSaveBoth");
    control<QCheckBox>(forPlaying, "chkAutoUpload")->setChecked(true);
    control<QPlainTextEdit>(forPlaying, "txtFileContents")->setFocus();
    // Keypad Enter in the text, with auto upload back on, is expected to send the second update.
    QTest::keyClick(
        control<QPlainTextEdit>(forPlaying, "txtFileContents"), Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_TRUE(waitUntil([&] { return updates() == 2; }));
    // After 600 ms the count must still be 2, so no late frame came from the earlier steps.
    QTest::qWait(600);
    EXPECT_EQ(updates(), 2);
    // No update may name the other project's section.
    for (const QByteArray &frame : standin.frames()) {
        if (commandOf(frame).startsWith("section::update::")) {
            EXPECT_TRUE(commandOf(frame).startsWith(update)) << frame.toStdString();
        }
    }

    // Closing the main window deletes its data folder: the editor saves no more copies there.
    const QString dataFolder = playing->demo->GetDataFolder().absolutePath();
    // The queued Discard answer lets the close go ahead without saving.
    dialogs.answers = { Dialogs::Answer::Discard };
    playing->close();
    // Runs the deferred deletes now, so the window is gone and its data folder removed before the
    // checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(QDir(dataFolder).exists());
    // Both buttons that write to the data folder are disabled once it is gone.
    EXPECT_FALSE(control<QPushButton>(forPlaying, "btnSaveData")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(forPlaying, "btnSaveBoth")->isEnabled());
    control<QPlainTextEdit>(forPlaying, "txtFileContents")->setPlainText(QStringLiteral("kept"));
    // Save Pool still writes to the project's pool file in the projects folder.
    press(forPlaying, "btnSavePool");
    EXPECT_EQ(FolderFiles::read(FolderItem(projects.filePath(
                  QStringLiteral("playing/Default Project/pool/paths/default.pth")))),
              "kept");
    // Saving to the pool did not bring the data folder back.
    EXPECT_FALSE(QDir(dataFolder).exists());
}

} // namespace
