/*
 * Tests, with GoogleTest and Qt Test, how the editor starts up and how its project windows open,
 * are created, save, undo, close and quit. Each test runs on a fixture that copies the application
 * folder into a temporary place, makes an App and drives it by menu command names sent through
 * MenuRouter. The test fills the ScriptedDialogs queues (files, folders, answers) before a command
 * and reads what the program showed (messages, questions, prompts, beeps) after it. Start-up tests
 * delete the fixture's App, let App::_Startup make its own, and wait for the loading screen's
 * closedByTimer signal before looking at windows. Most checks compare the data folders under the
 * engine folder and the project files on disk before and after an action.
 */
#include "OpenProjectWindows.h"
#include "app/App.h"
#include "app/wndLoadingScreen.h"
#include "app/wndTimeLine.h"
#include "engine/engines.h"
#include "model/Files.h"
#include "model/ProjectFile.h"
#include "model/classDemo.h"
#include "support/ApplicationFolderCopy.h"
#include "support/BindMount.h"
#include "support/EnvironmentGuard.h"
#include "support/FolderFiles.h"
#include "support/LockHolderProcess.h"
#include "support/ScriptedDialogs.h"
#include "uikit/MenuRouter.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <optional>

#include <unistd.h>

namespace {

// Lists the names of subfolders matching "data*", so files such as data.txt are left out but a
// folder like "database" matches; QDir's default sort orders them by name, which the fixed lists
// the tests compare with rely on.
QStringList dataFolders(const QString &engineFolder)
{
    return QDir(engineFolder)
        .entryList({ QStringLiteral("data*") }, QDir::Dirs | QDir::NoDotAndDotDot);
}

// The program's application folder, copied from the build's starter engine folder into a
// temporary folder of the test's own; every dialog is scripted.
class ProjectWindows : public ::testing::Test
{
protected:
    // The default project is checked first, so a bad copy of the application folder fails here
    // rather than deep inside each test; menu handlers are added after Event_Open so that
    // dispatched command names reach the App.
    void SetUp() override
    {
        ASSERT_TRUE(QFile::exists(defaultProject()));
        app = new App;
        app->Event_Open();
        app->_ApplicationAddMenuHandlers();
    }
    // Every project window is deleted before the App, and the engines are released last, after
    // everything that used them is gone.
    void TearDown() override
    {
        for (wndTimeLine *window : projectWindows())
            delete window;
        delete app;
        engines::release();
    }

    QString engineFolder() const { return appFolder.filePath(QStringLiteral("Engines/Marovin")); }
    QString defaultProject() const
    {
        return engineFolder() + QStringLiteral("/Default Project/Project.vqp");
    }
    // A copy of the default project in a folder of its own, to open and change.
    QString projectCopy()
    {
        // Copies the whole Default Project folder into the temporary projects folder, giving
        // projects/Default Project/Project.vqp.
        Files::CopyFileOrFolder(FolderItem(engineFolder() + QStringLiteral("/Default Project")),
                                FolderItem(projects.path()),
                                QString());
        return projects.filePath(QStringLiteral("Default Project/Project.vqp"));
    }
    // Queues the copy's path as the next file the open dialog returns, then runs File > Open; the
    // newest window is taken to be the last one listed, and nullptr means nothing opened.
    wndTimeLine *openCopy()
    {
        dialogs.files.push_back(projectCopy());
        MenuRouter::instance().dispatch(QStringLiteral("FileOpen"));
        const QList<wndTimeLine *> windows = projectWindows();
        return windows.isEmpty() ? nullptr : windows.last();
    }

    // Declared first, so it is destroyed last, after the project copies and dialogs that live
    // inside or beside it.
    ApplicationFolderCopy appFolder;
    QTemporaryDir projects;
    ScriptedDialogs dialogs;
    // Tests that start through App::_Startup delete this App and point at App::instance() instead;
    // nullptr makes TearDown's delete do nothing.
    App *app = nullptr;
};

TEST_F(ProjectWindows, StartUpShowsTheSplashThenOneWindowOnTheDefaultProject)
{
    delete app; // start-up makes its own
    app = nullptr;
    for (const char *folder : { "data", "data_3", "database" })
        QDir(engineFolder()).mkpath(QLatin1String(folder) + QStringLiteral("/pool"));
    QFile leftFile(engineFolder() + QStringLiteral("/data.txt"));
    ASSERT_TRUE(leftFile.open(QIODevice::WriteOnly));
    leftFile.close();

    // Start-up makes a new App and shows the splash, and no project window exists yet.
    App::_Startup();
    app = &App::instance();
    ASSERT_TRUE(wndLoadingScreen::exists());
    wndLoadingScreen &splash = wndLoadingScreen::instance();
    EXPECT_EQ(splash.applicationVersionText(),
              QStringLiteral("Version ") + app->applicationVersion);
    EXPECT_TRUE(projectWindows().isEmpty());
    // Closing the splash before any project window exists does not end the program.
    EXPECT_FALSE(QApplication::quitOnLastWindowClosed());

    // The spy is made before waiting so the signal cannot be missed; after the timer closes the
    // splash, closing the last window ends the program again.
    QSignalSpy closed(&splash, &wndLoadingScreen::closedByTimer);
    ASSERT_TRUE(closed.wait(5000));
    EXPECT_TRUE(QApplication::quitOnLastWindowClosed());
    const QList<wndTimeLine *> windows = projectWindows();
    ASSERT_EQ(windows.size(), 1);
    wndTimeLine *window = windows.first();
    // A loaded project's title is its demo name followed by the project file name in parentheses.
    EXPECT_EQ(window->windowTitle(),
              window->demo->GetDemoName() + QStringLiteral(" (Project.vqp)"));
    const FolderItem data = window->demo->GetDataFolder();
    EXPECT_TRUE(data.child(QStringLiteral("control.vqk")).exists());
    EXPECT_TRUE(data.child(QStringLiteral("graphics.vqk")).exists());
    // The folders of an earlier run are gone; files and other folders stay.
    EXPECT_EQ(dataFolders(engineFolder()), QStringList({ data.name(), "database" }));
    EXPECT_TRUE(QFile::exists(engineFolder() + QStringLiteral("/data.txt")));
    EXPECT_TRUE(QDir(engineFolder() + QStringLiteral("/Repository")).exists());
    EXPECT_TRUE(QDir(engineFolder() + QStringLiteral("/CodeTemplates")).exists());
    // The splash can outlive its closedByTimer signal, so this polls until it is gone.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !wndLoadingScreen::exists(); }));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(ProjectWindows, AnEngineFolderThatTheInstallLinkedOpensItsDefaultProject)
{
    delete app; // start-up makes its own
    app = nullptr;
    // The engine folder is moved into the temporary folder and a symbolic link to it is put where
    // it was, so start-up must follow the link.
    const QString elsewhere = projects.filePath(QStringLiteral("Marovin"));
    ASSERT_TRUE(QDir().rename(engineFolder(), elsewhere));
    ASSERT_TRUE(QFile::link(elsewhere, engineFolder()));

    App::_Startup();
    app = &App::instance();
    QSignalSpy closed(&wndLoadingScreen::instance(), &wndLoadingScreen::closedByTimer);
    ASSERT_TRUE(closed.wait(5000));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.join(u'\n'));
    const QList<wndTimeLine *> windows = projectWindows();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(windows.first()->windowTitle(), QStringLiteral("Default Project (Project.vqp)"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !wndLoadingScreen::exists(); }));
}

TEST_F(ProjectWindows, AMissingDefaultProjectIsNamedAndAWindowStillOpens)
{
    struct Case
    {
        const char *removed;
        const char *said;
    };
    // Each case removes more than the last: the file, then its folder, then the whole engine
    // folder, because the empty path leaves engineFolder() followed by a slash.
    const Case cases[] = {
        { "Default Project/Project.vqp", "The default project file is missing" },
        { "Default Project", "The default project folder is missing" },
        { "", "The engine folder is missing" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.removed);
        // For the third case this path ends in a slash; QDir::cleanPath strips it below so the
        // message still matches the folder's name.
        const QString removed = engineFolder() + QLatin1Char('/') + QLatin1String(c.removed);
        if (QFileInfo(removed).isDir())
            QDir(removed).removeRecursively();
        else
            QFile::remove(removed);
        // Each round starts with no messages and no windows left from the round before.
        dialogs.messages.clear();
        for (wndTimeLine *window : projectWindows())
            delete window;

        App::_Startup();
        QSignalSpy closed(&wndLoadingScreen::instance(), &wndLoadingScreen::closedByTimer);
        ASSERT_TRUE(closed.wait(5000));
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_TRUE(dialogs.messages.first().startsWith(QLatin1String(c.said)))
            << qPrintable(dialogs.messages.first());
        EXPECT_TRUE(dialogs.messages.first().contains(QDir::cleanPath(removed)))
            << qPrintable(dialogs.messages.first());
        const QList<wndTimeLine *> windows = projectWindows();
        ASSERT_EQ(windows.size(), 1);
        // With no default project, the window holds a new demo: the plain program title and a 20
        // second end time.
        EXPECT_EQ(windows.first()->windowTitle(), QLatin1String("Lumivox"));
        EXPECT_EQ(windows.first()->txtEndTime()->text(), QLatin1String("20 sg"));
        // _Startup makes a new App each round, so this round's App is deleted before the next
        // start.
        delete &App::instance();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !wndLoadingScreen::exists(); }));
    }
    // Cleared so TearDown does not delete through this pointer.
    app = nullptr;
}

// One editor at a time works in an engine folder. A second start, while another editor holds
// it, says so in one box and ends: it makes nothing and deletes nothing, not even the folders
// of an earlier run. An editor that crashed holds nothing.
TEST_F(ProjectWindows, ASecondStartOnTheSameEngineFolderSaysSoAndChangesNothing)
{
    delete app; // start-up makes its own
    app = nullptr;
    // A leftover from an earlier run; a refused start must leave it, while a start that goes ahead
    // removes it.
    QDir(engineFolder()).mkpath(QStringLiteral("data_3/pool"));
    // A refused start returns false, shows exactly one box that names the engine folder, and shows
    // no splash.
    const auto expectRefused = [&] {
        dialogs.messages.clear();
        EXPECT_FALSE(App::_Startup());
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_TRUE(dialogs.messages.first().startsWith("Lumivox is already running\n\n"))
            << qPrintable(dialogs.messages.first());
        EXPECT_TRUE(dialogs.messages.first().contains(engineFolder()))
            << qPrintable(dialogs.messages.first());
        EXPECT_FALSE(wndLoadingScreen::exists());
    };

    {
        // Another process holds the engine folder's lock for the duration of this block; killing
        // it stands for an editor that crashed.
        LockHolderProcess other(engineFolder());
        ASSERT_TRUE(other.holds());
        expectRefused();
        EXPECT_FALSE(App::exists());
        EXPECT_EQ(dataFolders(engineFolder()), QStringList({ "data_3" }));
        other.kill();
    }

    dialogs.messages.clear();
    // With the holder killed, start-up goes ahead, which shows that a dead holder's lock blocks
    // nothing.
    ASSERT_TRUE(App::_Startup());
    app = &App::instance();
    QSignalSpy closed(&wndLoadingScreen::instance(), &wndLoadingScreen::closedByTimer);
    ASSERT_TRUE(closed.wait(5000));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.join(u'\n'));
    const QList<wndTimeLine *> windows = projectWindows();
    ASSERT_EQ(windows.size(), 1);
    const FolderItem data = windows.first()->demo->GetDataFolder();
    EXPECT_EQ(dataFolders(engineFolder()), QStringList({ data.name() }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !wndLoadingScreen::exists(); }));

    // Tree and bytes of the running editor's data folder, taken before a second start is attempted
    // from within the same process.
    const std::string held = FolderFiles::treeAndBytes(data);
    expectRefused();
    // The refused start leaves the running App and its windows in place.
    EXPECT_EQ(&App::instance(), app);
    EXPECT_EQ(projectWindows(), windows);
    EXPECT_EQ(dataFolders(engineFolder()), QStringList({ data.name() }));
    EXPECT_EQ(FolderFiles::treeAndBytes(data), held);
}

// A folder that holds a project is refused before anything is made: the box names the file,
// and no window opens, no number is taken for a data folder and nothing on disk changes.
TEST_F(ProjectWindows, NewProjectOnAFolderThatHoldsAProjectSaysSoAndMakesNothing)
{
    // The copy's folder already holds Project.vqp, so it is the folder chosen for the new project.
    const FolderItem folder = FolderItem(projectCopy()).parent();
    const std::string before = FolderFiles::treeAndBytes(folder);
    const QStringList dataBefore = dataFolders(engineFolder());
    const int numberBefore = engines::getHash().toInt();

    dialogs.folders.push_back(folder.absolutePath());
    MenuRouter::instance().dispatch(QStringLiteral("NewProject"));

    ASSERT_EQ(dialogs.messages.size(), 1);
    // The box names the file that is in the way, in single quotes.
    EXPECT_TRUE(dialogs.messages.first().contains("'Project.vqp'"))
        << qPrintable(dialogs.messages.first());
    // Every top-level widget is searched, not only the listed project windows, so a window made
    // and left hidden would also fail.
    for (QWidget *widget : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<wndTimeLine *>(widget), nullptr);
    EXPECT_EQ(engines::getHash().toInt(), numberBefore + 1);
    EXPECT_EQ(dataFolders(engineFolder()), dataBefore);
    EXPECT_EQ(FolderFiles::treeAndBytes(folder), before);
}

TEST_F(ProjectWindows, OpenAsksForAProjectFileAndCancellingOpensNothing)
{
    // A fresh demo is put into the engines so the test can show that a cancelled Open leaves
    // engines::demo() as it was.
    engines::init(std::make_shared<classDemo>());
    const auto current = engines::demo();
    // No file is queued, so the open dialog returns nothing, as if cancelled; its prompts are the
    // title and a second entry.
    MenuRouter::instance().dispatch(QStringLiteral("FileOpen"));
    EXPECT_EQ(dialogs.prompts, QStringList({ "Select a project to open", "Lumivox/project" }));
    EXPECT_TRUE(projectWindows().isEmpty());
    EXPECT_EQ(engines::demo(), current);

    wndTimeLine *window = openCopy();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(),
              window->demo->GetDemoName() + QStringLiteral(" (Project.vqp)"));
    EXPECT_EQ(window->demo->GetProjectFolder().absolutePath(),
              projects.filePath(QStringLiteral("Default Project")));
    // The end time field shows the demo's end time in seconds followed by " sg".
    EXPECT_EQ(window->txtEndTime()->text(), QStringLiteral("%1 sg").arg(window->demo->demoEndTime));
    EXPECT_EQ(engines::demo(), window->demo);
    EXPECT_FALSE(window->hasUnsavedChanges());
}

TEST_F(ProjectWindows, NewProjectAsksForAFolderAndCancellingOpensNothing)
{
    // No folder is queued, so the folder dialog is cancelled.
    MenuRouter::instance().dispatch(QStringLiteral("NewProject"));
    EXPECT_TRUE(projectWindows().isEmpty());

    // The chosen folder does not exist yet.
    dialogs.folders.push_back(projects.filePath(QStringLiteral("fresh")));
    MenuRouter::instance().dispatch(QStringLiteral("NewProject"));
    const QList<wndTimeLine *> windows = projectWindows();
    ASSERT_EQ(windows.size(), 1);
    wndTimeLine *window = windows.first();
    EXPECT_EQ(window->demo->GetDataFolder().name(), QLatin1String("data"));
    // A new project gets a pool folder with the default loading image in its chosen folder.
    EXPECT_TRUE(QFile::exists(projects.filePath(QStringLiteral("fresh/pool/loadingfront.jpg"))));
    EXPECT_EQ(window->windowTitle(), QLatin1String("Lumivox"));
    EXPECT_EQ(window->txtStartTime()->text(), QLatin1String("0 sg"));
    EXPECT_EQ(window->txtEndTime()->text(), QLatin1String("20 sg"));

    // Once saved, it has a file and is named by it as a loaded project is.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // Saving writes Project.vqp into the chosen folder, and the title then takes the file's name.
    MenuRouter::instance().dispatch(QStringLiteral("FileSave"));
    EXPECT_TRUE(QFile::exists(projects.filePath(QStringLiteral("fresh/Project.vqp"))));
    EXPECT_EQ(window->windowTitle(), QLatin1String("Untitled Project (Project.vqp)"));
}

TEST_F(ProjectWindows, ARefusedFileLeavesNoWindowAndNoDataFolderBehind)
{
    // The window already open, and its title and data folder, must stay untouched by each refused
    // file.
    wndTimeLine *open = openCopy();
    ASSERT_NE(open, nullptr);
    const QString openTitle = open->windowTitle();
    const QStringList foldersBefore = dataFolders(engineFolder());
    const QStringList openData = FolderFiles::tree(open->demo->GetDataFolder());
    struct Case
    {
        const char *name;
        QByteArray bytes;
        bool exists;
    };
    // Bytes that are not a readable project, a file of zero bytes, and a file that does not exist.
    const Case cases[] = {
        { "damaged.vqp", QByteArray(1, '\1') + "8" + QByteArray(7, '\xff'), true },
        { "empty.vqp", {}, true },
        { "gone.vqp", {}, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = projects.filePath(QLatin1String(c.name));
        // The missing case writes nothing, so the chosen path does not exist.
        if (c.exists) {
            ASSERT_TRUE(FolderFiles::put(FolderItem(file), c.bytes));
        }
        dialogs.messages.clear();
        dialogs.files.push_back(file);
        MenuRouter::instance().dispatch(QStringLiteral("FileOpen"));

        // One box naming the refused file, and no question asked.
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_TRUE(dialogs.messages.first().contains(QLatin1String(c.name)));
        EXPECT_TRUE(dialogs.questions.isEmpty());
        EXPECT_EQ(projectWindows(), QList<wndTimeLine *>({ open }));
        // Runs pending deleteLater deletions, so the count below sees only windows that still
        // exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        int made = 0;
        for (QWidget *widget : QApplication::topLevelWidgets())
            made += qobject_cast<wndTimeLine *>(widget) ? 1 : 0;
        EXPECT_EQ(made, 1) << "the refused file's window is gone";
        // A refused open must not leave a new data folder under the engine folder.
        EXPECT_EQ(dataFolders(engineFolder()), foldersBefore);
        EXPECT_EQ(FolderFiles::tree(open->demo->GetDataFolder()), openData);
        EXPECT_EQ(open->windowTitle(), openTitle);
    }
}

TEST_F(ProjectWindows, SaveWritesTheProjectFile)
{
    wndTimeLine *window = openCopy();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // The end time is changed on the demo directly, and the window reports that as an unsaved
    // change.
    window->demo->demoEndTime = 33.0f;
    EXPECT_TRUE(window->hasUnsavedChanges());
    MenuRouter::instance().dispatch(QStringLiteral("FileSave"));
    EXPECT_FALSE(window->hasUnsavedChanges());
    // The saved file is read back into a new demo, showing that the change reached the disk.
    classDemo reread;
    ASSERT_TRUE(
        ProjectFile::load(projects.filePath(QStringLiteral("Default Project/Project.vqp")), reread)
            .ok);
    EXPECT_EQ(reread.demoEndTime, 33.0f);
}

// Two windows on one file would each save over the other's work: File > Open of a file that a
// window holds, by whatever name, brings that window to the front and opens nothing else.
TEST_F(ProjectWindows, OpeningAFileThatAWindowHoldsBringsThatWindowToTheFront)
{
    wndTimeLine *window = openCopy();
    ASSERT_NE(window, nullptr);
    const QString file = window->demo->GetProjectFolder().child("Project.vqp").absolutePath();
    // A second project window is made in a new folder, so there is another window to make active.
    dialogs.folders.push_back(projects.filePath(QStringLiteral("other")));
    MenuRouter::instance().dispatch(QStringLiteral("NewProject"));
    const QList<wndTimeLine *> both = projectWindows();
    ASSERT_EQ(both.size(), 2);
    // The new project is whichever of the two listed windows is not the opened copy.
    wndTimeLine *other = both.at(both.first() == window ? 1 : 0);

    const QDir folder(projects.path());
    // A symbolic link to the file, one to its folder, a hard link under another file name, and a
    // bind mount of its folder: each reaches the same project file by a different path.
    ASSERT_TRUE(QFile::link(file, folder.filePath(QStringLiteral("link.vqp"))));
    ASSERT_TRUE(QFile::link(window->demo->GetProjectFolder().absolutePath(),
                            folder.filePath(QStringLiteral("linked folder"))));
    ASSERT_TRUE(folder.mkdir(QStringLiteral("hard")));
    ASSERT_EQ(
        ::link(QFile::encodeName(file).constData(),
               QFile::encodeName(folder.filePath(QStringLiteral("hard/Show.vqp"))).constData()),
        0);
    ASSERT_TRUE(folder.mkdir(QStringLiteral("bound")));
    // The bind mount can fail, for example without the needed rights; made() and why() tell
    // whether it did and why not.
    const BindMount bound(window->demo->GetProjectFolder().absolutePath(),
                          folder.filePath(QStringLiteral("bound")));
    const QStringList dataBefore = dataFolders(engineFolder());

    struct Case
    {
        const char *name;
        QString chosen;
    };
    const Case cases[] = {
        { "by its name", file },
        { "through a link to it", folder.filePath(QStringLiteral("link.vqp")) },
        { "through a link to its folder",
          folder.filePath(QStringLiteral("linked folder/Project.vqp")) },
        { "through a hard link", folder.filePath(QStringLiteral("hard/Show.vqp")) },
        { "through a bind mount of its folder",
          folder.filePath(QStringLiteral("bound/Project.vqp")) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Without the mount, its case is skipped and the reason is printed instead of failing.
        if (!bound.made() && c.chosen.contains(QLatin1String("bound"))) {
            std::cout << "The bind mount is skipped: " << bound.why().toStdString() << '\n';
            continue;
        }
        // The other window is made active first, so seeing the project's window become active
        // shows that Open raised it.
        other->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(other));
        dialogs.files.push_back(c.chosen);
        MenuRouter::instance().dispatch(QStringLiteral("FileOpen"));
        EXPECT_EQ(projectWindows(), both);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        // No data folder was made for a second window on the same file.
        EXPECT_EQ(dataFolders(engineFolder()), dataBefore);
        EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.join(u'\n'));
        EXPECT_TRUE(dialogs.questions.isEmpty());
    }
}

// Save replaces the project file unasked only while it holds what this window last read or
// wrote; bytes another window or program put there are replaced only on the user's word.
TEST_F(ProjectWindows, SaveAsksBeforeReplacingAFileChangedSinceItWasReadOrWritten)
{
    wndTimeLine *window = openCopy();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const FolderItem file = window->demo->GetProjectFolder().child("Project.vqp");
    // The exact question Save asks when the file changed under it.
    const QString question = QStringLiteral("'Project.vqp' in '") + file.parent().absolutePath()
        + QStringLiteral("' was changed after this project was opened or saved, by another "
                         "window or program.\nDo you want to replace it with this project?");
    const QByteArray others = "written by another window";
    struct Case
    {
        const char *name;
        // What lies in the file when the user saves; empty: the bytes this window last wrote.
        QByteArray onDisk;
        std::optional<Dialogs::Answer> answer;
        bool replaced;
    };
    // Cases run in order: in the third round the window's own bytes are what the Replace round
    // just wrote.
    const Case cases[] = {
        { "changed, and Cancel", others, Dialogs::Answer::Cancel, false },
        { "changed, and Replace", others, Dialogs::Answer::Replace, true },
        { "written again with the same bytes", {}, std::nullopt, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // What the file holds now, which is what this window last read or wrote.
        const QByteArray own = FolderFiles::read(file);
        // A new file in its place, as a program that saves whole files leaves it.
        ASSERT_TRUE(QFile::remove(file.absolutePath()));
        ASSERT_TRUE(FolderFiles::put(file, c.onDisk.isEmpty() ? own : c.onDisk));
        // Makes an unsaved change so that FileSave has something to write.
        window->demo->demoEndTime += 1.0f;
        dialogs.questions.clear();
        if (c.answer)
            dialogs.answers.push_back(*c.answer);

        MenuRouter::instance().dispatch(QStringLiteral("FileSave"));
        // The question is asked only when the bytes differ, and only once.
        EXPECT_EQ(dialogs.questions, c.answer ? QStringList(question) : QStringList());
        classDemo reread;
        // The other program's bytes are not a project, so the load fails unless Save replaced
        // them.
        EXPECT_EQ(ProjectFile::load(file.absolutePath(), reread).ok, c.replaced);
        if (c.replaced) {
            EXPECT_EQ(reread.demoEndTime, window->demo->demoEndTime);
        } else {
            EXPECT_EQ(FolderFiles::read(file), c.onDisk);
        }
        // A cancelled save keeps the change unsaved; a replace clears it.
        EXPECT_EQ(window->hasUnsavedChanges(), !c.replaced);
    }
}

TEST_F(ProjectWindows, ClosingWithUnsavedChangesAsksFirst)
{
    struct Case
    {
        Dialogs::Answer answer;
        bool closed;
        float savedEnd;
    };
    // Cancel keeps the window and the file; Discard closes without writing; Save closes and writes
    // 45.
    const Case cases[] = {
        { Dialogs::Answer::Cancel, false, 0.0f },
        { Dialogs::Answer::Discard, true, 0.0f },
        { Dialogs::Answer::Save, true, 45.0f },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.answer));
        // A QPointer goes null when the window is deleted, which the wait below checks.
        QPointer<wndTimeLine> window = openCopy();
        ASSERT_FALSE(window.isNull());
        const float originalEnd = window->demo->demoEndTime;
        const FolderItem data = window->demo->GetDataFolder();
        window->demo->demoEndTime = 45.0f;
        dialogs.questions.clear();
        dialogs.answers.push_back(c.answer);
        // close() returns whether the window actually closed, after the single question is
        // answered.
        EXPECT_EQ(window->close(), c.closed);
        EXPECT_EQ(dialogs.questions.size(), 1);
        // A window's data folder is removed when the window closes and kept while it stays open.
        EXPECT_EQ(data.exists(), !c.closed);
        classDemo reread;
        ASSERT_TRUE(ProjectFile::load(
                        projects.filePath(QStringLiteral("Default Project/Project.vqp")), reread)
                        .ok);
        // A savedEnd of zero stands for no save, so the file must still hold the original end
        // time.
        EXPECT_EQ(reread.demoEndTime, c.savedEnd == 0.0f ? originalEnd : c.savedEnd);
        // A window that refused to close is deleted here; a closed one is deleted by the program,
        // and either way the pointer must become null.
        if (!c.closed)
            delete window;
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }));
        // Removes this round's project copy, and the folder holding it, so the next round's
        // openCopy starts from the default project again.
        QDir(projects.path()).removeRecursively();
    }
}

TEST_F(ProjectWindows, QuitIsCancelledByAWindowThatKeepsItsChanges)
{
    wndTimeLine *window = openCopy();
    ASSERT_NE(window, nullptr);
    window->demo->demoEndTime = 45.0f;
    dialogs.answers.push_back(Dialogs::Answer::Cancel);
    // FileQuit is run from inside the event loop; the queued Cancel answer to the unsaved-changes
    // question stops the quit.
    QTimer::singleShot(0, [] { MenuRouter::instance().dispatch(QStringLiteral("FileQuit")); });
    // Ends the loop with a code of its own, so a return of 7 shows the loop was ended by this
    // timer and not by FileQuit.
    QTimer::singleShot(500, [] { QCoreApplication::exit(7); });
    EXPECT_EQ(QApplication::exec(), 7);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->demo->GetDataFolder().exists());
}

TEST_F(ProjectWindows, UndoLoadsTheNewestSnapshotAndKeepsTheProjectFile)
{
    wndTimeLine *window = openCopy();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const QString title = window->windowTitle();
    const QDir undo(projects.filePath(QStringLiteral("Default Project/undo")));

    // Without an undo folder, Undo only beeps; an empty undo folder beeps too.
    MenuRouter::instance().dispatch(QStringLiteral("EditUndo"));
    EXPECT_EQ(dialogs.beeps, 1);
    undo.mkpath(QStringLiteral("."));
    MenuRouter::instance().dispatch(QStringLiteral("EditUndo"));
    EXPECT_EQ(dialogs.beeps, 2);

    // Writes snapshots named 0 and 1; snapshot 1 gets start 2+1 = 3 and end 30+1 = 31.
    for (int n : { 0, 1 }) {
        classDemo snapshot;
        ASSERT_TRUE(ProjectFile::load(
                        projects.filePath(QStringLiteral("Default Project/Project.vqp")), snapshot)
                        .ok);
        snapshot.demoStartTime = 2.0f + float(n);
        snapshot.demoEndTime = 30.0f + float(n);
        QString error;
        ASSERT_TRUE(ProjectFile::save(snapshot, undo.filePath(QString::number(n)), &error))
            << qPrintable(error);
    }
    // Undo loads the highest numbered snapshot, 1, giving 3 and 31, and deletes that snapshot
    // while keeping 0.
    MenuRouter::instance().dispatch(QStringLiteral("EditUndo"));
    EXPECT_EQ(dialogs.beeps, 2);
    EXPECT_EQ(window->demo->demoStartTime, 3.0f);
    EXPECT_EQ(window->demo->demoEndTime, 31.0f);
    EXPECT_EQ(window->txtStartTime()->text(), QLatin1String("3 sg"));
    EXPECT_EQ(window->txtEndTime()->text(), QLatin1String("31 sg"));
    EXPECT_FALSE(undo.exists(QStringLiteral("1")));
    EXPECT_TRUE(undo.exists(QStringLiteral("0")));
    // The loaded snapshot does not change the project's file name or the window title, and it
    // counts as an unsaved change.
    EXPECT_EQ(window->demo->GetProjectFileName(), QLatin1String("Project.vqp"));
    EXPECT_EQ(window->windowTitle(), title);
    EXPECT_TRUE(window->hasUnsavedChanges());
    // The project file is as the window read it: Save replaces it without a question.
    MenuRouter::instance().dispatch(QStringLiteral("FileSave"));
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_FALSE(window->hasUnsavedChanges());
}

} // namespace
