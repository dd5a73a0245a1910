#include "OpenProjectWindows.h"
#include "app/App.h"
#include "app/wndLoadingScreen.h"
#include "app/wndTimeLine.h"
#include "engine/engines.h"
#include "model/Files.h"
#include "model/classDemo.h"
#include "support/ApplicationFolderCopy.h"
#include "support/FolderFiles.h"
#include "support/LockHolderProcess.h"
#include "support/PermissionsBind.h"
#include "support/ScriptedDialogs.h"
#include "support/TrapFifo.h"
#include "uikit/MenuRouter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sys/stat.h>

namespace {

// What lies at a path, a link and what it leads to included, as one text to compare.
std::string describe(const QString &path)
{
    const QFileInfo info(path);
    std::string text;
    if (info.isSymLink())
        text = "link to " + info.symLinkTarget().toStdString() + "\n";
    if (info.isDir())
        return text + "folder\n" + FolderFiles::treeAndBytes(FolderItem(path));
    if (info.exists())
        return text + "file=" + FolderFiles::read(FolderItem(path)).toStdString();
    return text + "nothing";
}

// The editor as the program starts it, on a temporary copy of the application folder, with
// every dialog scripted; the user's own folders lie outside it.
class DataFolders : public ::testing::Test
{
protected:
    void TearDown() override
    {
        ::chmod(QFile::encodeName(engineFolder()).constData(), 0755);
        quit();
        engines::release();
    }

    QString engineFolder() const { return appFolder.filePath(QStringLiteral("Engines/Marovin")); }

    // Start-up until the splash has gone and the first window shows the default project; null
    // when start-up refused or no window came.
    wndTimeLine *start()
    {
        if (!App::_Startup())
            return nullptr;
        QSignalSpy closed(&wndLoadingScreen::instance(), &wndLoadingScreen::closedByTimer);
        if (!closed.wait(5000) || !QTest::qWaitFor([] { return !wndLoadingScreen::exists(); }))
            return nullptr;
        return projectWindows().value(0);
    }
    // File > New Project on an empty folder of the user's; the new window, or null.
    wndTimeLine *newProject()
    {
        QDir(projects.filePath(QStringLiteral("show"))).removeRecursively();
        dialogs.folders.push_back(projects.filePath(QStringLiteral("show")));
        const QList<wndTimeLine *> before = projectWindows();
        MenuRouter::instance().dispatch(QStringLiteral("NewProject"));
        for (wndTimeLine *window : projectWindows()) {
            if (!before.contains(window))
                return window;
        }
        return nullptr;
    }
    // Every window closes as the user closes it, changes discarded; then the program ends.
    void quit()
    {
        for (wndTimeLine *window : projectWindows()) {
            dialogs.answers.push_back(Dialogs::Answer::Discard);
            EXPECT_TRUE(window->close());
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (App::exists())
            delete &App::instance();
    }

    ApplicationFolderCopy appFolder;
    // The user's own folders, and where New Project makes its project.
    QTemporaryDir user;
    QTemporaryDir projects;
    ScriptedDialogs dialogs;
};

// Start-up takes one number and New Project two more; at each, whatever lies at the name is
// the user's: another number is taken, nothing is written through a link or into the folder
// it leads to, and closing deletes the editor's own folders and nothing else.
TEST_F(DataFolders, ItemsAtDataFolderNamesAreNeverTakenWrittenThroughOrDeleted)
{
    struct Case
    {
        const char *name;
        // Puts the item at the path; name is the data folder name it lies under.
        std::function<void(const QString &path, const QString &name)> put;
    };
    const Case cases[] = {
        { "a link to a folder outside holding a control.vqk",
          [&](const QString &path, const QString &name) {
              const QString target = user.filePath(name);
              ASSERT_TRUE(FolderFiles::put(FolderItem(target + "/control.vqk"), "mine"));
              ASSERT_TRUE(QFile::link(target, path));
          } },
        { "a link to nothing",
          [&](const QString &path, const QString &name) {
              ASSERT_TRUE(QFile::link(user.filePath(name + ".gone"), path));
          } },
        { "a plain file",
          [](const QString &path, const QString &) {
              ASSERT_TRUE(FolderFiles::put(FolderItem(path), "mine"));
          } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(engineFolder()).removeRecursively();
        ASSERT_TRUE(QDir(user.path()).removeRecursively() && QDir().mkpath(user.path()));
        Files::CopyFileOrFolder(
            FolderItem(QCoreApplication::applicationDirPath() + QStringLiteral("/Engines/Marovin")),
            FolderItem(appFolder.filePath(QStringLiteral("Engines"))),
            QString());
        // The numbers the editor draws next, each with an item of the user's at its name.
        const int drawn = engines::getHash().toInt();
        QStringList names;
        for (int number = drawn + 1; number <= drawn + 6; ++number)
            names.append(QStringLiteral("data_%1").arg(number));
        std::map<QString, std::string> before;
        for (const QString &name : std::as_const(names)) {
            c.put(engineFolder() + u'/' + name, name);
            before[name] = describe(engineFolder() + u'/' + name);
        }
        const std::string outside = FolderFiles::treeAndBytes(FolderItem(user.path()));

        const QPointer<wndTimeLine> first = start();
        ASSERT_TRUE(first);
        const QPointer<wndTimeLine> second = newProject();
        ASSERT_TRUE(second);
        EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.join(u'\n'));
        const FolderItem firstData = first->demo->GetDataFolder();
        const FolderItem secondData = second->demo->GetDataFolder();
        for (const FolderItem &data : { firstData, secondData }) {
            EXPECT_FALSE(names.contains(data.name())) << qPrintable(data.name());
            EXPECT_TRUE(data.isDirectory()) << qPrintable(data.name());
            EXPECT_TRUE(data.child(QStringLiteral("control.vqk")).exists());
        }
        EXPECT_EQ(secondData.name(), QLatin1String("data"));

        quit();
        EXPECT_FALSE(firstData.exists());
        EXPECT_FALSE(secondData.exists());
        for (const QString &name : std::as_const(names)) {
            SCOPED_TRACE(name.toStdString());
            EXPECT_EQ(describe(engineFolder() + u'/' + name), before[name]);
        }
        EXPECT_EQ(FolderFiles::treeAndBytes(FolderItem(user.path())), outside);
        engines::release();
    }
}

// A project copied into the data folder of an open project, where the editor would delete it
// with the folder, is not opened by File > Open, neither there nor through a link: one box says
// why, no window opens and nothing changes. A copy elsewhere opens.
TEST_F(DataFolders, AProjectInADataFolderIsNotOpened)
{
    const QPointer<wndTimeLine> first = start();
    ASSERT_TRUE(first);
    const FolderItem data = first->demo->GetDataFolder();
    ASSERT_TRUE(data.isDirectory());
    const FolderItem project = FolderItem(engineFolder()).child(QStringLiteral("Default Project"));
    ASSERT_TRUE(Files::CopyFileOrFolder(project, data, QStringLiteral("show")).isEmpty());
    ASSERT_TRUE(QFile::link(data.child(QStringLiteral("show")).absolutePath(),
                            user.filePath(QStringLiteral("show"))));
    const std::string before = describe(data.absolutePath());
    const QString refused
        = QStringLiteral("The project file 'Project.vqp' cannot be opened where it lies\n\n'")
        + data.resolved().absolutePath()
        + QStringLiteral("' is a data folder of the engine, which Lumivox empties and deletes: a "
                         "project in it would be lost.\nPlease copy the project folder to "
                         "another place and open it from there.");
    for (const QString &file : { data.absolutePath() + QStringLiteral("/show/Project.vqp"),
                                 user.filePath(QStringLiteral("show/Project.vqp")) }) {
        SCOPED_TRACE(file.toStdString());
        dialogs.messages.clear();
        dialogs.files.push_back(file);
        MenuRouter::instance().dispatch(QStringLiteral("FileOpen"));
        EXPECT_EQ(projectWindows(), QList<wndTimeLine *>({ first }));
        EXPECT_EQ(dialogs.messages, QStringList(refused));
        EXPECT_EQ(describe(data.absolutePath()), before);
    }

    ASSERT_TRUE(Files::CopyFileOrFolder(project, FolderItem(projects.path()), QString()).isEmpty());
    dialogs.messages.clear();
    dialogs.files.push_back(projects.filePath(QStringLiteral("Default Project/Project.vqp")));
    MenuRouter::instance().dispatch(QStringLiteral("FileOpen"));
    EXPECT_EQ(projectWindows().size(), 2);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.join(u'\n'));
}

// One editor at a time works in an engine folder, whatever becomes of the file that was once
// its lock or of the folder's rights: a second start, in this process or in another, is refused,
// and the first editor's data folder is as it was.
TEST_F(DataFolders, ASecondEditorIsRefusedWhateverLiesAtTheOldLocksName)
{
    const QString oldLock = engineFolder() + QStringLiteral("/Lumivox.lock");
    std::optional<TrapFifo> fifo;
    struct Case
    {
        const char *name;
        // Laid out before the first editor starts, and done while it runs.
        std::function<void()> before;
        std::function<void()> whileRunning;
    };
    const Case cases[] = {
        { "the old lock file removed under a running editor",
          [&] { ASSERT_TRUE(FolderFiles::put(FolderItem(oldLock), "")); },
          [&] { ASSERT_TRUE(QFile::remove(oldLock)); } },
        { "a FIFO at the old lock's name",
          [&] {
              fifo.emplace(oldLock);
              ASSERT_TRUE(fifo->made());
          },
          [] {} },
        { "a link at the old lock's name",
          [&] {
              ASSERT_TRUE(FolderFiles::put(FolderItem(user.filePath("kept")), "kept"));
              ASSERT_TRUE(QFile::link(user.filePath("kept"), oldLock));
          },
          [] {} },
        { "a folder at the old lock's name",
          [&] { ASSERT_TRUE(QDir().mkpath(oldLock)); },
          [] {} },
        { "a read-only engine folder",
          [] {},
          [&] { ASSERT_EQ(::chmod(QFile::encodeName(engineFolder()).constData(), 0555), 0); } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        const QPointer<wndTimeLine> first = start();
        ASSERT_TRUE(first);
        EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.join(u'\n'));
        const FolderItem data = first->demo->GetDataFolder();
        const std::string held = FolderFiles::treeAndBytes(data);
        ASSERT_NE(held.find("control.vqk"), std::string::npos);
        const QStringList folders = QDir(engineFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        c.whileRunning();
        // Looked at before the second process is forked, which holds for a moment whatever the
        // FIFO's own watch has open.
        EXPECT_FALSE(fifo && fifo->releasedAReader()) << "the editor opened the FIFO";

        {
            const PermissionsBind bound;
            LockHolderProcess other(engineFolder());
            EXPECT_FALSE(other.holds()) << "another process";
            const App *running = &App::instance();
            dialogs.messages.clear();
            EXPECT_FALSE(App::_Startup());
            EXPECT_EQ(&App::instance(), running);
        }
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_TRUE(dialogs.messages.first().startsWith("Lumivox is already running\n\n"))
            << qPrintable(dialogs.messages.first());
        EXPECT_EQ(projectWindows(), QList<wndTimeLine *>({ first }));
        EXPECT_EQ(FolderFiles::treeAndBytes(data), held);
        EXPECT_EQ(QDir(engineFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), folders);

        ASSERT_EQ(::chmod(QFile::encodeName(engineFolder()).constData(), 0755), 0);
        quit();
        EXPECT_FALSE(data.exists());
        fifo.reset();
        QFile::remove(oldLock);
        QDir(oldLock).removeRecursively();
        dialogs.messages.clear();
        engines::release();
    }
    EXPECT_EQ(FolderFiles::read(FolderItem(user.filePath("kept"))), "kept");
}

// An editor that cannot tell whether another works in the engine folder (here one that it may
// not read, while another process holds it) starts all the same, but deletes and moves no data
// folder: neither those of the other editor nor, at closing, its own.
TEST_F(DataFolders, AnEditorThatCannotTellWhetherAnotherWorksThereDeletesNoDataFolder)
{
    for (const char *folder : { "data", "data_1" })
        ASSERT_TRUE(FolderFiles::put(FolderItem(engineFolder() + u'/' + QLatin1String(folder)
                                                + "/control.vqk"),
                                     "the other's"));
    const std::string others = FolderFiles::treeAndBytes(FolderItem(engineFolder()));
    LockHolderProcess other(engineFolder());
    ASSERT_TRUE(other.holds());
    ASSERT_EQ(::chmod(QFile::encodeName(engineFolder()).constData(), 0311), 0);

    const PermissionsBind bound;
    const QPointer<wndTimeLine> first = start();
    ASSERT_TRUE(first);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.join(u'\n'));
    const QPointer<wndTimeLine> second = newProject();
    ASSERT_TRUE(second);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.first().contains("may be another Lumivox's"))
        << qPrintable(dialogs.messages.first());
    const FolderItem firstData = first->demo->GetDataFolder();
    const FolderItem secondData = second->demo->GetDataFolder();
    EXPECT_NE(secondData.name(), QLatin1String("data"));
    quit();

    ASSERT_EQ(::chmod(QFile::encodeName(engineFolder()).constData(), 0755), 0);
    EXPECT_TRUE(firstData.child(QStringLiteral("control.vqk")).exists());
    EXPECT_TRUE(secondData.child(QStringLiteral("control.vqk")).exists());
    for (const FolderItem &own : { firstData, secondData })
        Files::deleteFolder(own);
    EXPECT_EQ(FolderFiles::treeAndBytes(FolderItem(engineFolder())), others);
}

} // namespace
