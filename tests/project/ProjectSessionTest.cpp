/*
 * Drives ProjectSession through init, NewProject, LoadProject and SaveProject against a temporary
 * application folder that holds a copy of the shipped engine folder. RecordingWindow and
 * RecordingLink log, in order, what the session asks of the window and the engine link, and
 * ScriptedDialogs collects the boxes and hands out queued answers. Each test acts and then
 * compares the files on disk, the window log, the hashes taken and the box texts. Refusals are
 * checked on a session made by sessionToKeep and then checked with expectKept, which proves that a
 * refused action left the project, its data copy and the window untouched.
 */
#include "project/ProjectSession.h"
#include "model/ProjectFileBuilder.h"
#include "engine/engines.h"
#include "model/Files.h"
#include "model/ProjectFile.h"
#include "model/classDemo.h"
#include "project/DataFolder.h"
#include "project/ProjectEngineLink.h"
#include "project/ProjectWindow.h"
#include "scripts/SectionBlocks.h"
#include "support/BindMount.h"
#include "support/EnvironmentGuard.h"
#include "support/FileSizeLimit.h"
#include "support/FolderFiles.h"
#include "support/PermissionsBind.h"
#include "support/ScriptedDialogs.h"
#include "support/TrapFifo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Records what the life cycle asks of the window, in order.
class RecordingWindow final : public ProjectWindow
{
public:
    // The tests compare the whole list, so both the order and the count of calls matter; tests
    // clear it after init when only a later action's calls are wanted.
    QStringList calls;
    // Holds the last project handed over, so a test can compare it with session.demo() by pointer.
    std::shared_ptr<classDemo> timelineDemo;
    std::shared_ptr<classDemo> fileListDemo;

    // Logged as "title " plus the text, for example "title Intro (Show.vqp)" after loading
    // Show.vqp with the name Intro.
    void setTitle(const QString &title) override { calls.append("title " + title); }
    void refresh() override { calls.append("refresh"); }
    void setVisible(bool visible) override { calls.append(visible ? "show" : "hide"); }
    // Logs the call and keeps the project that was handed over, like initFileList below; init is
    // expected to call these two in that order.
    void initTimeline(const std::shared_ptr<classDemo> &demo) override
    {
        calls.append("timeline");
        timelineDemo = demo;
    }
    void initFileList(const std::shared_ptr<classDemo> &demo) override
    {
        calls.append("file list");
        fileListDemo = demo;
    }
    // Logged with the absolute path, so tests can require the pool of the new or loaded project,
    // not the folder that init set up.
    void Explore(const FolderItem &folder) override
    {
        calls.append("explore " + folder.absolutePath());
    }
};

// The engine link's real numbers and data-folder activation, with the current project recorded
// instead of starting the engine polling.
class RecordingLink final : public ProjectEngineLink
{
public:
    // Each value returned, in order; tests use the count (one per init) and the last value to
    // predict the name "data_" plus the hash of a data folder.
    QStringList hashes;
    // Set by init in place of starting the engine polling, so tests can check which project the
    // link was given.
    std::shared_ptr<classDemo> current;
    // The projects handed to the link as open and not yet closed.
    QList<const classDemo *> open;
    // Counts the attempts to activate a project's data folder; a new project is expected to make
    // exactly one.
    int activations = 0;

    // Delegates to the real engines::getHash and records the value, so the data folder name stays
    // predictable in the tests.
    QString getHash() override
    {
        hashes.append(engines::getHash());
        return hashes.last();
    }
    void init(const std::shared_ptr<classDemo> &demo) override
    {
        current = demo;
        // Stored by address, without ownership; the test of the open projects compares these
        // pointers with session.demo().get().
        open.append(demo.get());
    }
    // removeOne drops the first matching address only, so a project handed over twice would have
    // to be closed twice to leave the list.
    void projectClosed(const classDemo &demo) override { open.removeOne(&demo); }
    // Counts and then delegates, so the real renaming of a data_<hash> folder to "data" runs and
    // tests can inspect its result on disk.
    bool activateDemo(const std::shared_ptr<classDemo> &demo) override
    {
        ++activations;
        return engines::activateDemo(demo);
    }
};

// A temporary application folder with the starter engine folder that the build ships.
class ProjectSessionTest : public ::testing::Test
{
protected:
    // Holds every folder of a test; the app folder, the engine copy and Show all live below it.
    QTemporaryDir temp;
    EnvironmentGuard appFolder { "LUMIVOX_APP_FOLDER" };
    FolderItem app { temp.filePath(QStringLiteral("app")) };
    // The engine folder below app/Engines; the engines folder of a new session is expected to be
    // app/Engines.
    FolderItem engine = app.child(QStringLiteral("Engines")).child(QStringLiteral("Marovin"));
    // The active data folder, named "data", which activation fills by renaming a project's
    // data_<hash> folder to it.
    FolderItem activeData = engine.child(QStringLiteral("data"));
    // A project folder to choose; the fixture doesn't create it, so each test makes it or lets
    // NewProject do so.
    FolderItem show { temp.filePath(QStringLiteral("Show")) };
    RecordingWindow window;
    RecordingLink link;
    ScriptedDialogs dialogs;

    // Copies the shipped Repository and Default Project folders from beside the test binary, so
    // tests may change or break them without touching the build's copy.
    void SetUp() override
    {
        const FolderItem shipped = FolderItem(QCoreApplication::applicationDirPath())
                                       .child(QStringLiteral("Engines"))
                                       .child(QStringLiteral("Marovin"));
        engine.createAsFolder();
        for (const char *folder : { "Repository", "Default Project" })
            Files::CopyFileOrFolder(shipped.child(QString::fromLatin1(folder)), engine, QString());
        // NewProject copies this font into the data folder's fonts folder, so a missing copy would
        // make later failures misleading.
        ASSERT_TRUE(engine.child(QStringLiteral("Repository")).child("font.tga").exists());
        // Set only after the copy, so every session the tests make resolves its app folder,
        // engines folder and "my project" folder below the temporary folder.
        qputenv("LUMIVOX_APP_FOLDER", app.absolutePath().toLocal8Bit());
    }

    // Relative paths with a trailing "/" for folders, in the order the tests' expected lists use.
    static QStringList tree(const FolderItem &folder) { return FolderFiles::tree(folder); }
    // What the folder holds, as FolderFiles::treeAndBytes gives it, but with a link shown as
    // "name -> its target below the top" and anything else that is not a plain file as
    // "name (not a file)", neither followed nor read.
    static std::string onDisk(const FolderItem &folder, const QString &top)
    {
        // One line per entry, each ending in a newline, so a folder holding nothing gives an empty
        // string, as the refused rows expect.
        std::string shown;
        for (const QString &path : tree(folder)) {
            const QFileInfo info(folder.absolutePath() + u'/' + path);
            QString line = path;
            // The link test comes first, because QFileInfo::isFile follows a link; a link to a
            // missing target would otherwise show as "(not a file)".
            if (info.isSymLink())
                line += " -> " + QDir(top).relativeFilePath(info.symLinkTarget());
            else if (!path.endsWith(u'/') && !info.isFile())
                line += " (not a file)";
            else if (!path.endsWith(u'/'))
                line += u'=' + QString::fromUtf8(read(FolderItem(info.absoluteFilePath())));
            // Paths are shown relative to the listed folder and link targets relative to top, so
            // expected values hold wherever the temporary folder lies.
            shown += line.toStdString() + '\n';
        }
        return shown;
    }
    static QByteArray read(const FolderItem &item) { return FolderFiles::read(item); }
    // Expected scripts for a new project, kept with the test data under scripts/data/new-project.
    static QByteArray golden(const char *name)
    {
        return read(FolderItem(QStringLiteral(LUMIVOX_TEST_DATA "/../scripts/data/new-project/")
                               + QLatin1String(name)));
    }
    // An ASSERT inside a helper ends only the helper, so a failed write is reported but the test
    // goes on.
    static void put(const FolderItem &file, const QByteArray &bytes)
    {
        ASSERT_TRUE(FolderFiles::put(file, bytes));
    }

    // A session whose project holds what a refused file must leave as it is: its name, its
    // file name and one data copy.
    std::unique_ptr<ProjectSession> sessionToKeep()
    {
        // The session gets init before changes, so the project has init's file name and a data
        // folder of its own.
        auto session = std::make_unique<ProjectSession>(window, link);
        session->init();
        session->demo()->SetDemoName(QStringLiteral("Kept"));
        // Putting this file creates the data folder, which init itself leaves unmade.
        put(session->demo()->GetDataFolder().child("pool").child("copy.jpg"), "kept");
        // Cleared so that expectKept can demand that the refused action itself made no window
        // call, and so the test counts only its own boxes.
        window.calls.clear();
        dialogs.messages.clear();
        return session;
    }
    // The checks match what sessionToKeep set up: the name "Kept", the file name "Project",
    // exactly the one data copy, and no window call since then.
    void expectKept(const ProjectSession &session)
    {
        EXPECT_EQ(session.demo()->GetDemoName(), QStringLiteral("Kept"));
        EXPECT_EQ(session.demo()->projectFileName, QStringLiteral("Project"));
        EXPECT_EQ(tree(session.demo()->GetDataFolder()), QStringList({ "pool/", "pool/copy.jpg" }));
        EXPECT_TRUE(window.calls.isEmpty());
    }
};

// Checks the defaults that init gives and that it takes one hash but creates no data folder.
TEST_F(ProjectSessionTest, InitGivesANewProjectWithTheDefaultsAndANameForItsData)
{
    ProjectSession session(window, link);
    const std::shared_ptr<classDemo> opened = session.demo();
    session.init();
    const classDemo &demo = *session.demo();

    // init puts a new project in place of the one held since construction, rather than resetting
    // the old object.
    EXPECT_NE(session.demo(), opened);
    EXPECT_EQ(demo.GetDemoName(), QStringLiteral("Untitled Project"));
    EXPECT_EQ(demo.demoStartTime, 0.0f);
    EXPECT_EQ(demo.demoEndTime, 20.0f);
    EXPECT_EQ(demo.GetVideoScreenWidth(), 640);
    EXPECT_EQ(demo.GetVideoScreenHeight(), 480);
    EXPECT_TRUE(demo.GetVideoPanoramic());
    EXPECT_FALSE(demo.GetVideoFullScreen());
    EXPECT_EQ(demo.GetVideoRTTWidth(), 10);
    EXPECT_EQ(demo.GetVideoRTTHeight(), 9);
    EXPECT_EQ(demo.GetVideoTextureDetail(), 5);
    EXPECT_TRUE(demo.GetDemoLoopMode());
    EXPECT_EQ(demo.engineType, QStringLiteral("VQK"));
    EXPECT_EQ(demo.FBOs.size(), 10);
    EXPECT_EQ(demo.sections->Count(), 0);
    // The project folder of an unsaved project is "my project" below the app folder, with its pool
    // beneath it.
    EXPECT_EQ(demo.GetProjectFolder(), app.child(QStringLiteral("my project")));
    EXPECT_EQ(demo.GetPoolFolder(), app.child(QStringLiteral("my project")).child("pool"));
    EXPECT_EQ(demo.GetEnginesFolder(), app.child(QStringLiteral("Engines")));
    ASSERT_EQ(link.hashes.size(), 1);
    // The data folder name is "data_" followed by the one hash init took.
    EXPECT_EQ(demo.GetDataFolder(), engine.child(QStringLiteral("data_") + link.hashes.first()));
    EXPECT_FALSE(demo.GetDataFolder().exists());

    EXPECT_EQ(link.current, session.demo());
    EXPECT_EQ(window.timelineDemo, session.demo());
    EXPECT_EQ(window.fileListDemo, session.demo());
    // init hands the project to the timeline and the file list before the window is shown.
    EXPECT_EQ(window.calls, QStringList({ "timeline", "file list", "show" }));
}

// The engine link counts the open projects: a window's project is one from its init until the
// window goes, and a new project in its place takes over from it.
TEST_F(ProjectSessionTest, AWindowsProjectIsOpenForTheEngineLinkUntilTheWindowGoes)
{
    {
        // Construction alone hands nothing to the link; only init does.
        ProjectSession session(window, link);
        EXPECT_TRUE(link.open.isEmpty());
        session.init();
        EXPECT_EQ(link.open, QList<const classDemo *>({ session.demo().get() }));
        ASSERT_TRUE(session.NewProject(show));
        // Still one entry after NewProject, so the project it replaced was closed before or as the
        // new one was opened.
        EXPECT_EQ(link.open, QList<const classDemo *>({ session.demo().get() }));
    }
    // Leaving the scope destroys the session, which closes its project with the link.
    EXPECT_TRUE(link.open.isEmpty());
}

// A new project in an empty folder gets the starter pool files, and its data folder becomes the
// active one.
TEST_F(ProjectSessionTest, ANewProjectInAnEmptyFolderGetsItsStarterFilesAndActiveData)
{
    ProjectSession session(window, link);
    session.init();
    window.calls.clear();
    ASSERT_TRUE(session.NewProject(show));
    const classDemo &demo = *session.demo();

    // The hash count shows that NewProject runs init again, so the new project gets a data folder
    // name of its own.
    EXPECT_EQ(link.hashes.size(), 2) << "init and the init inside NewProject take one each";
    // One activation renamed the new project's data_<hash> folder to "data".
    EXPECT_EQ(link.activations, 1);
    EXPECT_EQ(tree(show),
              QStringList({ "pool/",
                            "pool/cameras/",
                            "pool/cameras/default.cam",
                            "pool/loadingback.jpg",
                            "pool/loadingfront.jpg",
                            "pool/paths/",
                            "pool/paths/default.pth" }));
    // After activation the project's data folder is the active "data" folder, not its data_<hash>
    // name.
    EXPECT_EQ(demo.GetDataFolder(), activeData);
    EXPECT_EQ(tree(activeData),
              QStringList({ "control.vqk",
                            "fonts/",
                            "fonts/font.tga",
                            "graphics.vqk",
                            "loader.vqk",
                            "pool/",
                            "pool/loadingback.jpg",
                            "pool/loadingfront.jpg" }));
    // The generated scripts must match the golden copies byte for byte.
    EXPECT_EQ(read(activeData.child("control.vqk")), golden("control.vqk"));
    EXPECT_EQ(read(activeData.child("graphics.vqk")), golden("graphics.vqk"));
    EXPECT_EQ(read(activeData.child("loader.vqk")), golden("loader.vqk"));
    EXPECT_EQ(read(activeData.child("fonts").child("font.tga")),
              read(engine.child("Repository").child("font.tga")));

    EXPECT_EQ(demo.GetProjectFolder(), show);
    EXPECT_EQ(demo.GetPoolFolder(), show.child("pool"));
    EXPECT_EQ(demo.projectFileName, QStringLiteral("Project.vqp"));
    // The loading bar settings that a new project is expected to carry.
    EXPECT_EQ(demo.GetLoaderBarCoords(), (classDemo::Coords { 0.42f, 0.29f, 0.61f, 0.33f }));
    EXPECT_EQ(demo.GetLoaderBarColor(), RGB(51, 51, 127));
    EXPECT_EQ(demo.GetLoaderBarAlpha(), 0.0f);
    // The new pool is listed once it holds the starter files.
    EXPECT_EQ(window.calls,
              QStringList({ "timeline",
                            "file list",
                            "show",
                            "explore " + show.child("pool").absolutePath(),
                            "show" }));
    // A successful new project shows no box at all.
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // Saved and opened again, the new project finds its own folders.
    ASSERT_TRUE(session.SaveProject());
    ASSERT_TRUE(show.child("Project.vqp").exists());
    // A second session loads the saved file, which proves that the folders are derived from the
    // file's place rather than from the session that made it.
    ProjectSession reopened(window, link);
    reopened.init();
    ASSERT_TRUE(reopened.LoadProject(show.child("Project.vqp")));
    EXPECT_EQ(reopened.demo()->GetProjectFolder(), show);
    EXPECT_EQ(reopened.demo()->GetPoolFolder(), show.child("pool"));
}

TEST_F(ProjectSessionTest, ANewProjectKeepsWhatTheFolderAndTheActiveDataHeld)
{
    // Items that must survive NewProject unchanged: a foreign file, an extra camera, a pool
    // picture under a starter name, and a script left in the active data folder.
    put(show.child("notes.txt"), "mine");
    put(show.child("pool").child("cameras").child("orbit.cam"), "orbit");
    put(show.child("pool").child("loadingfront.jpg"), "my own picture");
    // This stands for another project's active data, which activation has to move away instead of
    // overwriting.
    put(activeData.child("3.vqk"), "another project's script");

    ProjectSession session(window, link);
    session.init();
    ASSERT_TRUE(session.NewProject(show));

    EXPECT_EQ(read(show.child("notes.txt")), "mine");
    EXPECT_EQ(read(show.child("pool").child("cameras").child("orbit.cam")), "orbit");
    // A starter file still goes where its name is free, next to the kept camera.
    EXPECT_TRUE(show.child("pool").child("cameras").child("default.cam").exists());
    // The held "data" moved aside under a number of its own, whole.
    const QStringList spare
        = QDir(engine.absolutePath()).entryList({ "data_*" }, QDir::Dirs | QDir::NoDotAndDotDot);
    // Exactly one data_* folder remains: the new project's own folder became "data", so the only
    // one left is the folder moved aside.
    ASSERT_EQ(spare.size(), 1);
    EXPECT_EQ(read(engine.child(spare.first()).child("3.vqk")), "another project's script");
    // The moved folder took the old script with it, and the active data folder now holds the new
    // project's scripts.
    EXPECT_FALSE(activeData.child("3.vqk").exists());
    EXPECT_TRUE(activeData.child("loader.vqk").exists());
}

// What a chosen folder holds stays as it was, byte for byte: a starter file goes only where its
// name is free, an item under that name is what the project uses, and a folder is refused with
// one box and nothing made when it holds a project, when a project there would be deleted with a
// data folder of an engine (reached through a link too), or when the project file's name is
// taken by what no save can replace. The starter files read "starter ..." here.
TEST_F(ProjectSessionTest, ANewProjectAddsOnlyWhatIsMissingAndRefusesFoldersItCannotKeep)
{
    // The starter files are overwritten with marked text so that onDisk shows which file came from
    // the repository.
    const FolderItem repository = engine.child("Repository");
    put(repository.child("loadingfront.jpg"), "starter front");
    put(repository.child("loadingback.jpg"), "starter back");
    put(repository.child("cameras").child("default.cam"), "starter cam");
    put(repository.child("paths").child("default.pth"), "starter path");
    // What an empty or missing chosen folder holds after NewProject: only the four starter files
    // and their folders.
    const std::string starters = "pool/\n"
                                 "pool/cameras/\n"
                                 "pool/cameras/default.cam=starter cam\n"
                                 "pool/loadingback.jpg=starter back\n"
                                 "pool/loadingfront.jpg=starter front\n"
                                 "pool/paths/\n"
                                 "pool/paths/default.pth=starter path\n";
    // The "a project" row expects exactly what it laid out, because a refused folder gets nothing
    // added.
    const std::string projectB = "Project.vqp=B's project\n"
                                 "pool/\n"
                                 "pool/cameras/\n"
                                 "pool/cameras/default.cam=B's camera\n"
                                 "pool/loadingfront.jpg=B's picture\n"
                                 "pool/paths/\n"
                                 "pool/paths/default.pth=B's path\n";
    // The box after the title; %1 becomes the canonical temporary folder and %2 the row's detail.
    const char *holdsAProject = "The folder holds a project already: %2.\nOpen it with File > "
                                "Open, or choose another folder.";
    const char *inData = "'%1/%2' is a data folder of the engine, which Lumivox empties and "
                         "deletes: a project in it would be lost.\nPlease choose a folder "
                         "outside it.";
    const char *nameTaken = "The project is saved as 'Project.vqp', and %2 of that name is there: "
                            "the project could never be saved.\nPlease choose another folder.";
    // What opening a project there says, for each folder that New Project refuses as data.
    const char *openedInData = "The project file 'Project.vqp' cannot be opened where it lies\n\n"
                               "'%1/%2' is a data folder of the engine, which Lumivox empties and "
                               "deletes: a project in it would be lost.\nPlease copy the project "
                               "folder to another place and open it from there.";
    // A real project file, put into each folder refused as data to check that LoadProject refuses
    // it there as well.
    const QByteArray aProject = read(engine.child("Default Project").child("Project.vqp"));
    ASSERT_FALSE(aProject.isEmpty());
    struct Case
    {
        // The chosen folder, below the temporary folder.
        const char *name;
        // Whether the test creates the chosen folder first; when false, either NewProject must
        // create it or the odd items already make it exist.
        bool made;
        // Files put below the chosen folder before the action, as a path relative to it and the
        // bytes.
        std::vector<std::pair<const char *, QByteArray>> files;
        // The expected onDisk text of the chosen folder, after links are resolved, once NewProject
        // returns.
        std::string after;
        // What a refused folder's box says after its title, with %1 for the temporary folder;
        // null when the project is made.
        const char *refusal = nullptr;
        // The folder that the title names, and what %2 stands for.
        const char *titled = nullptr;
        const char *detail = nullptr;
        // Items laid out first, below the temporary folder: "/" a folder, "|" a pipe, "=" and a
        // path a folder that is that folder by a bind mount, any other text a link to that path.
        std::vector<std::pair<const char *, const char *>> odd = {};
    };
    // The rows expect a refusal for an existing project file of any name and case, for a data or
    // data_<number> folder in an Engines/<engine> layout, even another install's, or anything
    // below one reached directly, through a link or through a bind mount, and for a non-file at
    // Project.vqp. "database" in the engine folder and "Marovin/data_3" outside an Engines folder
    // are accepted.
    const Case cases[] = {
        { "empty", true, {}, starters },
        { "missing", false, {}, starters },
        { "a project",
          true,
          { { "Project.vqp", "B's project" },
            { "pool/cameras/default.cam", "B's camera" },
            { "pool/loadingfront.jpg", "B's picture" },
            { "pool/paths/default.pth", "B's path" } },
          projectB,
          holdsAProject,
          "a project",
          "'Project.vqp'" },
        { "a project of another name and case",
          true,
          { { "Datamosh.VQP", "B's project" } },
          "Datamosh.VQP=B's project\n",
          holdsAProject,
          "a project of another name and case",
          "'Datamosh.VQP'" },
        { "pool files under the starter names",
          true,
          { { "pool/cameras/default.cam", "my camera" },
            { "pool/loadingfront.jpg", "my picture" } },
          "pool/\n"
          "pool/cameras/\n"
          "pool/cameras/default.cam=my camera\n"
          "pool/loadingback.jpg=starter back\n"
          "pool/loadingfront.jpg=my picture\n"
          "pool/paths/\n"
          "pool/paths/default.pth=starter path\n" },
        { "other files",
          true,
          { { "notes.txt", "mine" },
            { "Project.vqp.bak", "an old copy" },
            { "pool/cameras/orbit.cam", "orbit" } },
          "Project.vqp.bak=an old copy\n"
          "notes.txt=mine\n"
          "pool/\n"
          "pool/cameras/\n"
          "pool/cameras/default.cam=starter cam\n"
          "pool/cameras/orbit.cam=orbit\n"
          "pool/loadingback.jpg=starter back\n"
          "pool/loadingfront.jpg=starter front\n"
          "pool/paths/\n"
          "pool/paths/default.pth=starter path\n" },
        { "app/Engines/Marovin/data",
          true,
          { { "control.vqk", "the engine's" } },
          "control.vqk=the engine's\n",
          inData,
          "data",
          "app/Engines/Marovin/data" },
        { "app/Engines/Marovin/data_70",
          true,
          { { "pool/a.jpg", "another window's copy" } },
          "pool/\npool/a.jpg=another window's copy\n",
          inData,
          "data_70",
          "app/Engines/Marovin/data_70" },
        { "app/Engines/Marovin/data_80/shots",
          false,
          {},
          "",
          inData,
          "shots",
          "app/Engines/Marovin/data_80",
          { { "app/Engines/Marovin/data_80", "/" } } },
        { "a link to a data folder",
          false,
          { { "control.vqk", "the engine's" } },
          "control.vqk=the engine's\n",
          inData,
          "data_90",
          "app/Engines/Marovin/data_90",
          { { "app/Engines/Marovin/data_90", "/" },
            { "a link to a data folder", "app/Engines/Marovin/data_90" } } },
        { "a link to an engine folder/data_100/new",
          false,
          {},
          "",
          inData,
          "new",
          "app/Engines/Marovin/data_100",
          { { "app/Engines/Marovin/data_100", "/" },
            { "a link to an engine folder", "app/Engines/Marovin" } } },
        { "another install/Engines/Marovin/data_2",
          true,
          {},
          "",
          inData,
          "data_2",
          "another install/Engines/Marovin/data_2" },
        { "a bind mount of a data folder/show",
          true,
          { { "notes.txt", "mine" } },
          "notes.txt=mine\n",
          inData,
          "show",
          "app/Engines/Marovin/data_110",
          { { "app/Engines/Marovin/data_110", "/" },
            { "a bind mount of a data folder", "=app/Engines/Marovin/data_110" } } },
        { "a bind mount of an engine folder/data_120",
          false,
          { { "control.vqk", "the engine's" } },
          "control.vqk=the engine's\n",
          inData,
          "data_120",
          "a bind mount of an engine folder/data_120",
          { { "app/Engines/Marovin/data_120", "/" },
            { "a bind mount of an engine folder", "=app/Engines/Marovin" } } },
        { "app/Engines/Marovin/database", true, {}, starters },
        { "Marovin/data_3", true, {}, starters },
        { "a folder at the project file's name",
          true,
          { { "Project.vqp/inside", "kept" } },
          "Project.vqp/\nProject.vqp/inside=kept\n",
          nameTaken,
          "a folder at the project file's name",
          "a folder" },
        { "a pipe at the project file's name",
          true,
          {},
          "Project.vqp (not a file)\n",
          nameTaken,
          "a pipe at the project file's name",
          "a pipe, a device or a socket",
          { { "a pipe at the project file's name/Project.vqp", "|" } } },
        { "a link to nothing at the project file's name",
          true,
          {},
          "Project.vqp -> nowhere.vqp\n",
          nameTaken,
          "a link to nothing at the project file's name",
          "a link",
          { { "a link to nothing at the project file's name/Project.vqp", "nowhere.vqp" } } },
        { "a link to a project at the project file's name",
          true,
          {},
          "Project.vqp -> a project/Project.vqp\n",
          nameTaken,
          "a link to a project at the project file's name",
          "a link",
          { { "a link to a project at the project file's name/Project.vqp",
              "a project/Project.vqp" } } },
    };
    // Boxes name canonical paths, so %1 is the temporary folder with any links in its own path
    // resolved.
    const QString top = QFileInfo(temp.path()).canonicalFilePath();
    // Kept alive until the loop ends; the pipes are checked after all rows have run.
    std::vector<std::unique_ptr<TrapFifo>> pipes;
    std::vector<std::unique_ptr<BindMount>> mounts;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each accepted row activates into "data"; removing it keeps the next row from finding a
        // held data folder to move aside, which would change the engine tree that refused rows
        // compare.
        Files::deleteFolder(activeData);
        QString unmountable;
        for (const auto &[path, what] : c.odd) {
            // Each odd item is laid out as the Case comment describes, for example
            // "=app/Engines/Marovin" bind-mounts the engine folder onto the item.
            const FolderItem item(temp.filePath(QString::fromUtf8(path)));
            // Parents are created first, since paths such as app/Engines/Marovin/data_80 need
            // folders that the fixture doesn't make.
            item.parent().createAsFolder();
            if (qstrcmp(what, "/") == 0) {
                ASSERT_TRUE(item.createAsFolder());
            } else if (qstrcmp(what, "|") == 0) {
                pipes.push_back(std::make_unique<TrapFifo>(item.absolutePath()));
                ASSERT_TRUE(pipes.back()->made());
            } else if (what[0] == '=') {
                ASSERT_TRUE(item.createAsFolder());
                mounts.push_back(std::make_unique<BindMount>(
                    temp.filePath(QString::fromUtf8(what + 1)), item.absolutePath()));
                // Non-empty when the mount could not be made; the row is then skipped below.
                unmountable = mounts.back()->why();
            } else {
                ASSERT_TRUE(QFile::link(temp.filePath(QString::fromUtf8(what)), item.absolutePath()));
            }
        }
        // A system that refuses bind mounts skips the row with a printed note rather than failing
        // it.
        if (!unmountable.isEmpty()) {
            std::cout << "Row \"" << c.name << "\" skipped: this system allows no "
                      << unmountable.toStdString() << '\n';
            continue;
        }
        const FolderItem chosen(temp.filePath(QString::fromUtf8(c.name)));
        // Rows whose odd items already made the folder or a link at this name leave made false.
        if (c.made) {
            ASSERT_TRUE(chosen.createAsFolder());
        }
        for (const auto &[path, bytes] : c.files)
            put(FolderItem(chosen.absolutePath() + u'/' + QLatin1String(path)), bytes);
        // A refused folder must leave the engine folder exactly as it was, which is compared
        // below.
        const QStringList engineBefore = tree(engine);
        window.calls.clear();
        link.hashes.clear();
        dialogs.messages.clear();

        // No init: a refused NewProject must not take a hash, which the empty hash list checks
        // below.
        ProjectSession session(window, link);
        // NewProject returns true exactly for the rows that expect no refusal.
        EXPECT_EQ(session.NewProject(chosen), !c.refusal);
        // resolved() follows a link or mount at the chosen path, so a row reached through a link
        // lists the target's contents.
        EXPECT_EQ(onDisk(chosen.resolved(), temp.path()), c.after);
        if (c.refusal) {
            // The box is the title naming the row's titled folder, a blank line, then the refusal
            // text; for data_70 the title names 'data_70' and %2 becomes
            // 'app/Engines/Marovin/data_70'.
            EXPECT_EQ(dialogs.messages.join(u'|').toStdString(),
                      ("A project cannot be created in '" + QString::fromUtf8(c.titled) + "'\n\n"
                       + QString::fromUtf8(c.refusal)
                             .replace("%1", top)
                             .replace("%2", QString::fromUtf8(c.detail)))
                          .toStdString());
            EXPECT_TRUE(window.calls.isEmpty());
            EXPECT_TRUE(link.hashes.isEmpty());
            EXPECT_EQ(tree(engine).join(u'\n').toStdString(),
                      engineBefore.join(u'\n').toStdString());
            // Compared by pointer, because every data-folder row uses the same inData text; only
            // those rows go on to the load check.
            if (c.refusal != inData)
                continue;
            // A project put there is not opened either, and nothing is changed.
            const FolderItem file = chosen.child("Project.vqp");
            put(file, aProject);
            // Snapshot after the file is put, so the comparison shows that the load left the
            // folder alone.
            const std::string before = onDisk(chosen.resolved(), temp.path());
            // A fresh kept session, whose engine tree is taken after it made its own data copy.
            const auto kept = sessionToKeep();
            const QStringList engineKept = tree(engine);
            EXPECT_FALSE(kept->LoadProject(file));
            expectKept(*kept);
            EXPECT_EQ(onDisk(chosen.resolved(), temp.path()), before);
            EXPECT_EQ(tree(engine).join(u'\n').toStdString(),
                      engineKept.join(u'\n').toStdString());
            // Loading refuses with a box of its own wording, naming the same data folder as the
            // refusal.
            EXPECT_EQ(dialogs.messages.join(u'|').toStdString(),
                      QString::fromUtf8(openedInData)
                          .replace("%1", top)
                          .replace("%2", QString::fromUtf8(c.detail))
                          .toStdString());
            continue;
        }
        // An accepted row must say nothing, even when the folder already held files.
        EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.join(u'\n'));
        // The loading screen is the picture the pool holds under the starter's name.
        EXPECT_EQ(read(activeData.child("pool").child("loadingfront.jpg")),
                  read(chosen.child("pool").child("loadingfront.jpg")));
        // Saved, the project opens again from there.
        ASSERT_TRUE(session.SaveProject());
        ProjectSession opened(window, link);
        opened.init();
        EXPECT_TRUE(opened.LoadProject(chosen.child("Project.vqp")));
        EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.join(u'\n'));
    }
    // Checked once, after every row, for each pipe any row laid out.
    for (const auto &pipe : pipes) {
        EXPECT_FALSE(pipe->releasedAReader());
    }
}

// A new project's file is written when it is first saved; a file that has appeared at its name
// meanwhile is another's, and is replaced only on the user's word. The project's own file is
// then replaced at each save without a question.
TEST_F(ProjectSessionTest, TheFirstSaveOfANewProjectAsksBeforeReplacingAFileThatAppearedAtItsName)
{
    ProjectSession session(window, link);
    session.init();
    ASSERT_TRUE(session.NewProject(show));
    const FolderItem file = show.child("Project.vqp");
    // The file appears after NewProject and before the first save, as if written by another
    // program.
    put(file, "written by another window");
    window.calls.clear();

    // The queued Cancel answers the question, so the save fails, the foreign file stays, and the
    // title stays unchanged.
    dialogs.answers.push_back(Dialogs::Answer::Cancel);
    EXPECT_FALSE(session.SaveProject());
    // Exactly one question, with the exact wording checked next.
    ASSERT_EQ(dialogs.questions.size(), 1);
    EXPECT_EQ(dialogs.questions.first().toStdString(),
              ("'Project.vqp' in '" + show.absolutePath()
               + "' was written after this project was made, by another window or program.\n"
                 "Do you want to replace it with this project?")
                  .toStdString());
    EXPECT_EQ(read(file), "written by another window");
    EXPECT_TRUE(window.calls.isEmpty()) << "the window is not titled as saved";
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // Replace lets the save proceed; the file then holds exactly what ProjectFile::write gives for
    // the project and its used pool files.
    dialogs.answers.push_back(Dialogs::Answer::Replace);
    EXPECT_TRUE(session.SaveProject());
    EXPECT_EQ(dialogs.questions.size(), 2);
    const QByteArray saved
        = ProjectFile::write(*session.demo(), ProjectFile::usedPoolFiles(*session.demo()));
    EXPECT_EQ(read(file), saved);
    // A successful save retitles the window with the project name and the file name.
    EXPECT_EQ(window.calls, QStringList({ "title Untitled Project (Project.vqp)" }));

    // From now on the file is the project's own.
    session.demo()->SetDemoName(QStringLiteral("Renamed"));
    // After the first save the file is the project's own, so a changed project is written over it
    // with no new question.
    EXPECT_TRUE(session.SaveProject());
    EXPECT_EQ(dialogs.questions.size(), 2);
    EXPECT_NE(read(file), saved);

    // So is the file a project was opened from.
    ProjectSession opened(window, link);
    opened.init();
    ASSERT_TRUE(opened.LoadProject(file));
    EXPECT_TRUE(opened.SaveProject());
    EXPECT_EQ(dialogs.questions.size(), 2);
}

// A file named "data" is no project's data folder: it stays as it was and the box says so. The
// new project is made all the same, on the number of its own that it has until it is run.
TEST_F(ProjectSessionTest, ANewProjectBesideAFileNamedDataIsMadeOnItsOwnNumber)
{
    // A plain file stands at the active data folder's name, so activation cannot rename into it.
    put(activeData, "mine");
    ProjectSession session(window, link);
    session.init();
    // NewProject still reports success even though activation fails.
    EXPECT_TRUE(session.NewProject(show));

    EXPECT_EQ(read(activeData), "mine");
    const FolderItem own = session.demo()->GetDataFolder();
    // The project keeps the data_<hash> folder from the init inside NewProject, the last hash
    // taken, and that folder holds its scripts.
    EXPECT_EQ(own, engine.child("data_" + link.hashes.last()));
    EXPECT_TRUE(own.child("loader.vqk").exists());
    // The box names the project's own folder and the reason the rename failed.
    EXPECT_EQ(dialogs.messages.join(u'|').toStdString(),
              ("The data folder could not be activated\n\n\"" + own.absolutePath()
               + "\" could not be renamed to \"data\": an item of that name is there already.")
                  .toStdString());
    // Only the file "data" and the project's own folder match "data*", so no other folder was
    // made.
    EXPECT_EQ(QDir(engine.absolutePath()).entryList({ "data*" }),
              QStringList({ "data", own.name() }));
}

TEST_F(ProjectSessionTest, ANewProjectCannotGoInAFile)
{
    // Show is a file, so it can be neither a project folder nor hold a pool.
    put(show, "a file");
    ProjectSession session(window, link);
    // Refused without init: no hash is taken and the window is never told anything.
    EXPECT_FALSE(session.NewProject(show));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.first().contains(QStringLiteral("Show")));
    EXPECT_EQ(read(show), "a file");
    EXPECT_TRUE(window.calls.isEmpty());
    EXPECT_TRUE(link.hashes.isEmpty());
}

// Folders chosen through links are the folders they name; only links met inside a walk stay
// what they are.
TEST_F(ProjectSessionTest, FoldersChosenThroughLinksAreTheFoldersTheyName)
{
    // A link in the temporary folder that points at Show.
    const FolderItem showLink(temp.filePath(QStringLiteral("ShowLink")));
    show.createAsFolder();
    ASSERT_TRUE(QFile::link(show.absolutePath(), showLink.absolutePath()));
    ProjectSession session(window, link);
    session.init();
    ASSERT_TRUE(session.NewProject(showLink));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // The project folder is the link's target, not the link's own path.
    EXPECT_EQ(session.demo()->GetProjectFolder(), show);
    EXPECT_TRUE(show.child("pool").child("loadingfront.jpg").exists());
    // A type-6 section naming loadingback.jpg in its first string slot makes that file a used pool
    // file when the project is saved.
    session.demo()->sections->SetString(
        session.demo()->sections->Create(6, 0, 0.0f, 1.0f), 1, QStringLiteral("loadingback.jpg"));
    ASSERT_TRUE(session.SaveProject());

    // The project moves to a folder whose pool is a link to the pool kept elsewhere.
    const FolderItem moved(temp.filePath(QStringLiteral("Moved")));
    moved.createAsFolder();
    ASSERT_TRUE(show.child("Project.vqp").copyFileTo(moved));
    // The moved project's pool is a link to Show's pool, so only links met inside the folder walk
    // are at stake here.
    ASSERT_TRUE(QFile::link(show.child("pool").absolutePath(), moved.child("pool").absolutePath()));
    ProjectSession reopened(window, link);
    reopened.init();
    ASSERT_TRUE(reopened.LoadProject(moved.child("Project.vqp")));
    const classDemo &demo = *reopened.demo();
    // The pool reached through the link counts as a folder.
    EXPECT_TRUE(demo.GetPoolFolder().isDirectory());
    EXPECT_TRUE(demo.GetDataFolderItem(QStringLiteral("loadingback.jpg")).exists());
    // Compiling the data folder again must keep the copy that loading made through the linked
    // pool.
    ASSERT_TRUE(DataFolder::CompileDataFolder(demo));
    EXPECT_TRUE(demo.GetDataFolderItem(QStringLiteral("loadingback.jpg")).exists());
}

TEST_F(ProjectSessionTest, AMissingStarterFileIsSaidAndTheRestIsMade)
{
    // One starter file is removed from the repository so that its copy fails.
    QFile::remove(engine.child("Repository").child("paths").child("default.pth").absolutePath());
    ProjectSession session(window, link);
    session.init();
    EXPECT_TRUE(session.NewProject(show));
    ASSERT_EQ(dialogs.messages.size(), 1);
    // The box names the missing file, and the pool folder for it and the data scripts are made all
    // the same.
    EXPECT_TRUE(dialogs.messages.first().contains(QStringLiteral("default.pth")));
    EXPECT_TRUE(show.child("pool").child("paths").isDirectory());
    EXPECT_TRUE(activeData.child("loader.vqk").exists());
}

TEST_F(ProjectSessionTest, LoadingRebuildsTheDataFolderAndSavingWritesBackUnderTheSameName)
{
    // A project on disk: a 3D image naming a model in a pool subfolder.
    put(show.child("pool").child("models").child("ship.3ds"), "ship");
    put(show.child("pool").child("front.jpg"), "front");
    put(show.child("pool").child("unlisted.jpg"), "not in the file");
    classDemo original;
    original.SetDemoName(QStringLiteral("Intro"));
    original.engineType = QStringLiteral("VQK");
    original.SetLoaderInitialGraphic(QStringLiteral("front.jpg"));
    // The row's first string slot names the model by its path inside the pool.
    const int row = original.sections->Create(classSections::Image3D, 0, 0.0f, 4.0f);
    original.sections->SetString(row, 1, QStringLiteral("models/ship.3ds"));
    // The listed pool files mix "/" and "\" and include "/gone.jpg", which the pool lacks; the
    // tree below expects the two files that exist and no box.
    put(show.child("Show.vqp"),
        ProjectFile::write(original, { "/models/ship.3ds", "\\front.jpg", "/gone.jpg" }));

    ProjectSession session(window, link);
    session.init();
    // Loading reuses this data folder, checked below; the stale file put here is gone from the
    // tree afterwards.
    const FolderItem data = session.demo()->GetDataFolder();
    put(data.child("pool").child("stale.jpg"), "left from before");
    window.calls.clear();
    ASSERT_TRUE(session.LoadProject(show.child("Show.vqp")));
    const classDemo &demo = *session.demo();

    EXPECT_EQ(demo.GetDemoName(), QStringLiteral("Intro"));
    EXPECT_EQ(demo.projectFileName, QStringLiteral("Show.vqp"));
    EXPECT_EQ(demo.GetProjectFolder(), show);
    EXPECT_EQ(demo.GetPoolFolder(), show.child("pool"));
    // The loaded project keeps the data folder name that init gave.
    EXPECT_EQ(demo.GetDataFolder(), data);
    EXPECT_EQ(tree(data),
              QStringList({ "0.vqk",
                            "control.vqk",
                            "fonts/",
                            "fonts/font.tga",
                            "graphics.vqk",
                            "loader.vqk",
                            "pool/",
                            "pool/front.jpg",
                            "pool/models/",
                            "pool/models/ship.3ds" }));
    // Each section's block is written as "<row>.vqk"; here row 0, the one section.
    EXPECT_EQ(read(data.child("0.vqk")), SectionBlocks::GetScript(*demo.sections, 0).toUtf8());
    // Loading retitles, refreshes, lists the new pool, then shows the window.
    EXPECT_EQ(window.calls,
              QStringList({ "title Intro (Show.vqp)",
                            "refresh",
                            "explore " + show.child("pool").absolutePath(),
                            "show" }));
    EXPECT_TRUE(dialogs.messages.isEmpty());

    session.demo()->SetDemoName(QStringLiteral("Intro, second cut"));
    ASSERT_TRUE(session.SaveProject());
    EXPECT_EQ(window.calls.last(), QStringLiteral("title Intro, second cut (Show.vqp)"));
    classDemo saved;
    ASSERT_TRUE(ProjectFile::load(show.child("Show.vqp").absolutePath(), saved).ok);
    EXPECT_EQ(saved.GetDemoName(), QStringLiteral("Intro, second cut"));
    // The save leaves no temporary or backup file beside the project file.
    EXPECT_EQ(QDir(show.absolutePath()).entryList(QDir::Files), QStringList({ "Show.vqp" }))
        << "no other file and no temporary one";
}

TEST_F(ProjectSessionTest, AFileWithoutTheProjectExtensionKeepsTheFolders)
{
    // A project file saved under a name with no .vqp extension, inside a subfolder.
    classDemo original;
    original.SetDemoName(QStringLiteral("Snapshot"));
    put(show.child("undo").child("0"), ProjectFile::write(original, {}));
    ProjectSession session(window, link);
    session.init();
    const FolderItem projectFolder = session.demo()->GetProjectFolder();
    ASSERT_TRUE(session.LoadProject(show.child("undo").child("0")));
    // Without the extension the folders are left as init set them; only the file name changes to
    // "0".
    EXPECT_EQ(session.demo()->GetProjectFolder(), projectFolder);
    EXPECT_EQ(session.demo()->projectFileName, QStringLiteral("0"));
    // The window log was not cleared, so init's three calls come first and the title is the fourth
    // entry.
    EXPECT_EQ(window.calls.at(3), QStringLiteral("title Snapshot (0)"));
}

// What a new or a loaded project could not write is said in one box titled for what failed, with
// the system's first reason once: a folder that could not be made is named with its reason, and
// nothing below it again. Tests run as root, who writes into any folder: PermissionsBind makes
// a folder's permissions hold, and a file-size limit fails writes as a full disk does.
TEST_F(ProjectSessionTest, WhatANewOrLoadedProjectCouldNotWriteIsSaidOnceUnderItsTitle)
{
    // Each expected box ends with this line.
    const QString unchanged = QStringLiteral("\n\nA file that was there before is unchanged.");
    const QString starterTitle
        = QStringLiteral("The starter files could not be copied into the new project\n\n");
    const QString engineTitle = QStringLiteral("The engine files could not be written\n\n");
    // The system's texts for a file too large, for a denied write and for a file used as a folder,
    // each after ": ".
    const QString tooLarge = QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(EFBIG));
    const QString denied = QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(EACCES));
    const QString notAFolder = QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(ENOTDIR));
    const FolderItem blocked = show.child("blocked");
    struct Case
    {
        const char *name;
        // Made new in Show when true, else the engine folder's default project loaded as at
        // start-up.
        bool makesNew;
        // Laid out once the session has its project, before the new project or the loading.
        std::function<void(ProjectSession &)> layOut;
        // A folder made read-only for the action, or null.
        FolderItem readOnly;
        bool fullDisk;
        // The box, given the project's data folder at the end.
        std::function<QString(const FolderItem &)> box;
        // What Show holds afterwards.
        std::string showAfter;
    };
    // Rows: a file named pool, a read-only Show, a zero file-size limit, a data folder path below
    // a file, and a read-only engine folder.
    const Case cases[] = {
        { "a file named pool in the new project's folder",
          true,
          [&](ProjectSession &) { put(show.child("pool"), "mine"); },
          {},
          false,
          [&](const FolderItem &) {
              // Only the pool is named: it cannot be used as a folder, and nothing below it is
              // listed again.
              return starterTitle + show.child("pool").absolutePath() + notAFolder + unchanged;
          },
          "pool=mine\n" },
        { "a new project's folder that cannot be written",
          true,
          [&](ProjectSession &) { ASSERT_TRUE(show.createAsFolder()); },
          show,
          false,
          [&](const FolderItem &) {
              // Show cannot be written, so creating its pool is denied and that single failure is
              // the whole box.
              return starterTitle + show.child("pool").absolutePath() + denied + unchanged;
          },
          "" },
        { "a full disk under a new project",
          true,
          [](ProjectSession &) {},
          {},
          true,
          [&](const FolderItem &data) {
              // Folders are still made under a zero file-size limit, so every file fails once with
              // EFBIG: the four starter files first, then the font and the three scripts.
              const FolderItem pool = show.child("pool");
              return QStringLiteral(
                         "The starter files and the engine files could not be written\n\n")
                  + QStringList({ pool.child("loadingfront.jpg").absolutePath() + tooLarge,
                                  pool.child("loadingback.jpg").absolutePath() + tooLarge,
                                  pool.child("cameras").child("default.cam").absolutePath()
                                      + tooLarge,
                                  pool.child("paths").child("default.pth").absolutePath()
                                      + tooLarge,
                                  data.child("fonts").child("font.tga").absolutePath() + tooLarge,
                                  data.child("control.vqk").absolutePath() + tooLarge,
                                  data.child("graphics.vqk").absolutePath() + tooLarge,
                                  data.child("loader.vqk").absolutePath() + tooLarge })
                        .join(u'\n')
                  + unchanged;
          },
          "pool/\npool/cameras/\npool/paths/\n" },
        { "a file where the loaded project's data folder goes",
          false,
          [&](ProjectSession &session) {
              put(blocked, "mine");
              // The loaded project's data folder lies below a file, so the file itself is named
              // with ENOTDIR.
              session.demo()->SetDataFolder(blocked.child("data_1"));
          },
          {},
          false,
          [&](const FolderItem &) {
              return engineTitle + blocked.absolutePath() + notAFolder + unchanged;
          },
          "blocked=mine\n" },
        { "an engine folder that cannot be written at start-up",
          false,
          [](ProjectSession &) {},
          engine,
          false,
          [&](const FolderItem &data) {
              // The read-only engine folder denies making the data folder, which is the one named.
              return engineTitle + data.absolutePath() + denied + unchanged;
          },
          "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both are cleared so each row starts with no Show and no active data.
        Files::deleteFolder(show);
        Files::deleteFolder(activeData);
        ProjectSession session(window, link);
        // init comes before the layout, because a layout may change session.demo().
        session.init();
        c.layOut(session);
        // Cleared after the layout, so only boxes from the action count.
        dialogs.messages.clear();
        bool done = false;
        {
            // Both the bind and the limit are scoped to this block, so the checks below run
            // without them.
            std::optional<PermissionsBind> bind;
            // Permissions read and execute only; PermissionsBind makes them hold for the root user
            // that runs the tests.
            if (!c.readOnly.isNull()) {
                ASSERT_TRUE(QFile::setPermissions(c.readOnly.absolutePath(),
                                                  QFile::ReadOwner | QFile::ExeOwner));
                bind.emplace();
            }
            std::optional<FileSizeLimit> limit;
            if (c.fullDisk)
                limit.emplace(0);
            // A new project in Show, or the engine folder's default project as loaded at start-up.
            done = c.makesNew
                ? session.NewProject(show)
                : session.LoadProject(engine.child("Default Project").child("Project.vqp"));
        }
        // Write permission is restored so the next row can delete and recreate the folder.
        if (!c.readOnly.isNull())
            QFile::setPermissions(c.readOnly.absolutePath(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // A new project is made all the same, but not whole; a loaded one is the file's.
        EXPECT_EQ(done, !c.makesNew);
        EXPECT_EQ(dialogs.messages.join(u'|').toStdString(),
                  c.box(session.demo()->GetDataFolder()).toStdString());
        EXPECT_EQ(onDisk(show, temp.path()), c.showAfter);
    }
}

TEST_F(ProjectSessionTest, AFileThatCannotBeReadChangesNothing)
{
    // How each file is laid out: absent, plain bytes, a pipe, a link to /dev/zero, or a sparse
    // file.
    enum Kind { Missing, File, Pipe, LinkToZero, Sparse };
    struct Case
    {
        const char *name;
        QByteArray bytes;
        Kind kind;
        // An empty why is contained in every message, so those rows only check the file name.
        const char *why; // what the message says besides the name
    };
    const char *notAFile
        = "It is not a plain file but a pipe, a device or a socket, which is never read.";
    const Case cases[] = {
        { "missing.vqp", {}, Missing, "" },
        { "damaged.vqp", QByteArray(1, '\1') + "8" + QByteArray(7, '\xff'), File, "" },
        { "empty.vqp", {}, File, "" },
        // Neither waited on nor read on and on.
        { "pipe.vqp", {}, Pipe, notAFile },
        { "zero.vqp", {}, LinkToZero, notAFile },
        // Larger than any project, though it takes no room on the disk.
        { "huge.vqp", {}, Sparse, "The file is larger than" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row uses its own file name in Show, which the box must contain.
        const FolderItem file = show.child(QString::fromLatin1(c.name));
        std::optional<TrapFifo> pipe;
        switch (c.kind) {
        case Missing:
            break;
        case File:
            put(file, c.bytes);
            break;
        case Pipe:
            pipe.emplace(file.absolutePath());
            ASSERT_TRUE(pipe->made());
            break;
        case LinkToZero:
            ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), file.absolutePath()));
            break;
        case Sparse:
            // Resized to one byte over ProjectFile::MaxBytes, so the size check refuses it without
            // the file taking disk space.
            put(file, {});
            ASSERT_TRUE(QFile::resize(file.absolutePath(), ProjectFile::MaxBytes + 1));
            break;
        }
        // A fresh kept session each row, so expectKept checks that this row's failed load changed
        // nothing.
        const std::unique_ptr<ProjectSession> session = sessionToKeep();
        EXPECT_FALSE(session->LoadProject(file));
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_TRUE(dialogs.messages.first().contains(QString::fromLatin1(c.name)));
        EXPECT_TRUE(dialogs.messages.first().contains(QLatin1String(c.why)))
            << dialogs.messages.first().toStdString();
        expectKept(*session);
        // A pipe row must leave the pipe reporting releasedAReader false.
        EXPECT_FALSE(pipe && pipe->releasedAReader());
    }

    ProjectSession session(window, link);
    // A null FolderItem is refused too, on a session that never had init.
    EXPECT_FALSE(session.LoadProject(FolderItem()));
}

// Files that File > Open may meet: tables narrower than their sections' types need, types
// outside 0 to 6, texts in a one-byte encoding, more sections than the old ID rule numbers.
// Each either loads and has the block of every section written, or is refused and changes
// nothing.
TEST_F(ProjectSessionTest, HostileFilesLoadWithEveryBlockWrittenOrChangeNothing)
{
    struct Case
    {
        QString name;
        QByteArray bytes;
        // The section count expected after loading; -1 means the load must be refused.
        int sections; // -1: refused
        QString demoName = QStringLiteral("Forged");
        // A pool file that the file lists, copied into the data folder.
        QString copied = {};
    };
    QList<Case> cases;
    // 0 to 6 are the section types; 7, -1 and 1e9 lie outside them.
    const float types[] = { 0, 1, 2, 3, 4, 5, 6, 7, -1, 1e9f };
    for (const float type : types) {
        ForgedTables oneColumn;
        oneColumn.script = { { type, 0.5f, 2, 1, 0, 0, 0, 0 } };
        oneColumn.firstString = { "front.jpg" };
        cases.append({ QStringLiteral("type %1 on one-column tables").arg(type),
                       forgedProjectFile(oneColumn),
                       1 });
        ForgedTables typeAlone;
        typeAlone.script = { { type } };
        // With no parameter, blending or string columns, each row holds its type alone.
        typeAlone.parameterColumns = typeAlone.blendingColumns = typeAlone.stringColumns = 0;
        cases.append({ QStringLiteral("type %1 without slot cells").arg(type),
                       forgedProjectFile(typeAlone),
                       1 });
    }
    ForgedTables latin1;
    latin1.script = { { 1, 0, 2, 0, 0, 0, 1, 0 } };
    // Text stored one byte per character, read as the expected "Démo" and "café.wav" show.
    latin1.demoName = "D\xe9mo";
    latin1.firstString = { "caf\xe9.wav" };
    latin1.usedPoolFiles = { "/caf\xe9.wav" };
    cases.append({ "names in one byte per character",
                   forgedProjectFile(latin1),
                   1,
                   QStringLiteral("Démo"),
                   QStringLiteral("café.wav") });
    ForgedTables many;
    many.version = 5;
    // The type cycles from -1 to 7 (row 0 gives -1, row 8 gives 7), so out-of-range types occur
    // throughout.
    for (int row = 0; row < 70000; ++row)
        many.script.append({ float(row % 9 - 1), float(row), float(row + 1), float(row % 20) });
    cases.append(
        { "70,000 sections of version 5 on narrow tables", forgedProjectFile(many), 70000 });
    // Dropping the last byte of an otherwise loadable file must make the load refused.
    cases.append({ "a narrow file cut short", forgedProjectFile(latin1).chopped(1), -1 });

    // The pool file that the one-byte row lists, so its copy can be checked in the data folder.
    put(show.child("pool").child(QStringLiteral("café.wav")), "sound");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const FolderItem file = show.child(QStringLiteral("Show.vqp"));
        put(file, c.bytes);
        // Show.vqp is overwritten each row and loaded by a fresh kept session, so a refusal can be
        // checked against what the session held before.
        const std::unique_ptr<ProjectSession> session = sessionToKeep();
        const bool loaded = session->LoadProject(file);
        ASSERT_EQ(loaded, c.sections >= 0);
        if (!loaded) {
            EXPECT_EQ(dialogs.messages.size(), 1);
            expectKept(*session);
            continue;
        }
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(' ').toStdString();
        const classSections &sections = *session->demo()->sections;
        const FolderItem data = session->demo()->GetDataFolder();
        EXPECT_EQ(session->demo()->GetDemoName(), c.demoName);
        if (!c.copied.isEmpty()) {
            EXPECT_EQ(read(data.child("pool").child(c.copied)), "sound");
        }
        ASSERT_EQ(sections.Count(), c.sections);
        // 70,000 sections need 70,000 distinct IDs.
        EXPECT_EQ(QSet<int>(sections.IDs.cbegin(), sections.IDs.cend()).size(), c.sections)
            << "every section has an ID of its own";
        for (int row = 0; row < sections.Count(); ++row) {
            const QByteArray block = read(data.child(QString::number(row) + ".vqk"));
            ASSERT_EQ(block, SectionBlocks::GetScript(sections, row).toUtf8()) << row;
            const int type = sections.GetType(row);
            // A section of a type outside 0 to 6 still gets a block, holding only ";No script".
            if (type < 0 || type > 6) {
                ASSERT_EQ(block, ";No script") << row;
            }
        }
    }
}

TEST_F(ProjectSessionTest, AFailedSaveIsSaidAndKeepsTheOldFile)
{
    ProjectSession session(window, link);
    session.init();
    // A folder where the project file should be cannot be replaced by a file.
    session.demo()->SetProjectFolder(show);
    session.demo()->projectFileName = QStringLiteral("Project.vqp");
    // A folder with a file inside stands at the project file's name.
    put(show.child("Project.vqp").child("inside"), "old");

    EXPECT_FALSE(session.SaveProject());
    ASSERT_EQ(dialogs.messages.size(), 1);
    // The box names the path that could not be written, and the folder's content stays.
    EXPECT_TRUE(dialogs.messages.first().contains(show.child("Project.vqp").absolutePath()));
    EXPECT_EQ(read(show.child("Project.vqp").child("inside")), "old");
}

TEST_F(ProjectSessionTest, ASaveThatCannotBeFinishedIsSaidAndKeepsTheOldFileByteForByte)
{
    ProjectSession session(window, link);
    session.init();
    ASSERT_TRUE(show.createAsFolder());
    session.demo()->SetProjectFolder(show);
    session.demo()->projectFileName = QStringLiteral("Project.vqp");
    // A first successful save gives the old bytes that the failed save must keep.
    ASSERT_TRUE(session.SaveProject());
    const QByteArray old = read(show.child("Project.vqp"));
    session.demo()->SetDemoName(QStringLiteral("Edited"));

    bool saved = true;
    {
        // A file-size limit fails the writes as a full disk does.
        const FileSizeLimit limit(0);
        saved = session.SaveProject();
    }
    EXPECT_FALSE(saved);
    ASSERT_EQ(dialogs.messages.size(), 1);
    // The exact box: the target path, the system's text for EFBIG, and the line that the old file
    // is unchanged.
    EXPECT_EQ(dialogs.messages.first(),
              QStringLiteral("The project could not be saved to '%1'\n\n%2\nThe file that was "
                             "there is unchanged.")
                  .arg(show.child("Project.vqp").absolutePath(),
                       QString::fromLocal8Bit(std::strerror(EFBIG))));
    EXPECT_EQ(read(show.child("Project.vqp")), old);
    // The failed save leaves only the project file in Show.
    EXPECT_EQ(tree(show), QStringList({ "Project.vqp" })) << "no temporary file stays";
}

TEST_F(ProjectSessionTest, TheShippedDefaultProjectOpens)
{
    ProjectSession session(window, link);
    session.init();
    const FolderItem project = engine.child("Default Project");
    // The shipped default project must load with its pool in the Default Project folder and no
    // box.
    ASSERT_TRUE(session.LoadProject(project.child("Project.vqp")));
    const classDemo &demo = *session.demo();
    EXPECT_EQ(demo.GetPoolFolder(), project.child("pool"));
    EXPECT_EQ(demo.GetDemoName(), QStringLiteral("Default Project"));
    ASSERT_EQ(demo.sections->Count(), 3);
    for (int row = 0; row < demo.sections->Count(); ++row) {
        // String slots are numbered from 1 up to the count for the section's type; every non-empty
        // one must have its data copy.
        for (int slot = 1; slot <= demo.sections->GetStringsCount(demo.sections->GetType(row));
             ++slot) {
            const QString used = demo.sections->GetString(row, slot);
            SCOPED_TRACE(used.toStdString());
            if (!used.isEmpty()) {
                EXPECT_TRUE(demo.GetDataFolderItem(used).exists()) << "the data copy is there";
            }
        }
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

} // namespace
