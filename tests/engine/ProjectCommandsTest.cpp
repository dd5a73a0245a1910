/*
 * Tests how the engines handle project data folders, launch of the local engine, and the section
 * commands they are sent. ProjectFoldersTest makes projects whose data folders are numbered
 * siblings in a temporary engine folder. Activating one renames its folder to "data" and moves the
 * former holder's folder aside to a free number; if it cannot, it restores everything and shows
 * one message, which ScriptedDialogs records. The launch tests run scripted programs in place of
 * the engine. SectionCommandsTest and the last test check which new, update and delete commands
 * reach the engine queues, depending on which projects are open, played or already given a
 * section.
 */
#include "LinkTestSupport.h"
#include "StandinProcess.h"
#include "scripts/ScriptWriter.h"
#include "scripts/SectionBlocks.h"
#include "support/FolderFiles.h"
#include "support/PermissionsBind.h"
#include "support/ScriptedDialogs.h"

#include "engine/classConnector.h"
#include "engine/classEngine.h"
#include "engine/engines.h"
#include "model/Files.h"
#include "model/classDemo.h"
#include "platform/AppFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Projects whose folders lie in a temporary engine folder "Engines/Marovin", each with a data
// folder "data_<n>" as a new project window gives it, holding a file that tells whose it is.
class ProjectFoldersTest : public ::testing::Test
{
protected:
    // Every newProject re-initialises the engines, so release runs once at the end and leaves
    // nothing for the next test.
    void TearDown() override { engines::release(); }

    FolderItem marovin() const { return FolderItem(root.filePath("Engines/Marovin")); }

    std::shared_ptr<classDemo> newProject(const QString &owner)
    {
        auto project = std::make_shared<classDemo>();
        project->SetEnginesFolder(FolderItem(root.filePath("Engines")));
        // Each folder takes a fresh number from the shared counter, the same counter nextHash()
        // draws from.
        project->SetDataFolder(marovin().child("data_" + engines::getHash()));
        QFile mark(project->GetDataFolder().child("owner").absolutePath());
        EXPECT_TRUE(mark.open(QIODevice::WriteOnly));
        mark.write(owner.toUtf8());
        // The engines are re-initialised with this project, so the project made last becomes
        // current, as the three-project test asserts.
        initEnginesAway(project);
        return project;
    }

    // Whose folder this is, by the file inside it; empty when the folder is not there.
    static QString ownerOf(const FolderItem &folder)
    {
        QFile mark(folder.child("owner").absolutePath());
        // A missing folder or owner file reads as empty.
        return mark.open(QIODevice::ReadOnly) ? QString::fromUtf8(mark.readAll()) : QString();
    }

    // Draws a number and so uses it up. A test takes one just before an activation to know what
    // that activation would draw next.
    int nextHash() { return engines::getHash().toInt(); }

    QTemporaryDir root;
};

} // namespace

TEST_F(ProjectFoldersTest, ActivatingAnotherProjectTakesDataFromTheOneThatHoldsIt)
{
    auto a = newProject("A");
    engines::activateDemo(a);
    // The first activation renames a's numbered folder to "data".
    ASSERT_EQ(a->GetDataFolder(), marovin().child("data"));
    auto b = newProject("B");

    const int hash = nextHash();
    engines::activateDemo(b);
    EXPECT_EQ(b->GetDataFolder(), marovin().child("data"));
    EXPECT_EQ(ownerOf(marovin().child("data")), "B");
    // Activating b drew the number after the one just taken, and a's folder was moved aside under
    // it.
    EXPECT_EQ(a->GetDataFolder(), marovin().child("data_" + QString::number(hash + 1)));
    EXPECT_EQ(ownerOf(a->GetDataFolder()), "A");
    EXPECT_EQ(engines::demo(), b);
}

TEST_F(ProjectFoldersTest, ActivatingTheHolderOfDataRenamesNothingAndUsesNoNumber)
{
    auto a = newProject("A");
    auto b = newProject("B");
    engines::activateDemo(a);
    const FolderItem bFolder = b->GetDataFolder();
    // init makes b current again without touching any folder, so a is then activated while b is
    // current.
    engines::init(b);

    const int hash = nextHash();
    engines::activateDemo(a);
    // Only this call's own number was used up in between, so activating the holder drew none.
    EXPECT_EQ(nextHash(), hash + 1);
    EXPECT_EQ(a->GetDataFolder(), marovin().child("data"));
    EXPECT_EQ(ownerOf(a->GetDataFolder()), "A");
    EXPECT_EQ(b->GetDataFolder(), bFolder);
    EXPECT_EQ(ownerOf(bFolder), "B");
    EXPECT_EQ(engines::demo(), a);
}

TEST_F(ProjectFoldersTest, TheCurrentProjectsNumberedFolderBecomesData)
{
    auto a = newProject("A");
    engines::activateDemo(a);
    EXPECT_EQ(a->GetDataFolder(), marovin().child("data"));
    EXPECT_EQ(ownerOf(a->GetDataFolder()), "A");
    // Activation also makes the pool folder inside "data" and leaves no numbered folder behind.
    EXPECT_TRUE(a->GetDataFolder().child("pool").isDirectory());
    EXPECT_EQ(marovin().count(), 1);
}

// A holds "data", B was opened last and is current, C is activated: only A gives up "data";
// with the folders renamed as for the current project, A's and C's would have met in one.
TEST_F(ProjectFoldersTest, WithThreeProjectsTheHolderGivesUpDataWhicheverIsCurrent)
{
    auto a = newProject("A");
    engines::activateDemo(a);
    auto c = newProject("C");
    auto b = newProject("B");
    const FolderItem bFolder = b->GetDataFolder();
    // newProject made b current, although c was created after a's activation.
    ASSERT_EQ(engines::demo(), b);

    engines::activateDemo(c);
    EXPECT_EQ(ownerOf(marovin().child("data")), "C");
    EXPECT_EQ(c->GetDataFolder(), marovin().child("data"));
    EXPECT_NE(a->GetDataFolder(), marovin().child("data"));
    EXPECT_EQ(ownerOf(a->GetDataFolder()), "A");
    EXPECT_EQ(b->GetDataFolder(), bFolder);
    EXPECT_EQ(ownerOf(bFolder), "B");
    EXPECT_EQ(engines::demo(), c);
}

TEST_F(ProjectFoldersTest, AFolderLeftByAClosedProjectIsMovedAsideNotDeleted)
{
    auto a = newProject("A");
    engines::activateDemo(a);
    auto b = newProject("B");
    // The test drops its last reference to a, so its "data" folder is left without the test
    // holding its project.
    a.reset();

    engines::activateDemo(b);
    EXPECT_EQ(ownerOf(marovin().child("data")), "B");
    QStringList owners;
    for (const FolderItem &item : marovin().items())
        owners.append(ownerOf(item));
    owners.sort();
    // Both folders remain in the engine folder, since A's was moved aside and not removed.
    EXPECT_EQ(owners, QStringList({ "A", "B" }));
}

// An activation that cannot be completed is refused before anything is renamed, or undone:
// every item in the engine folder is where it was, the holder of "data" keeps it, nothing new
// is recorded, and one box says why. Only a folder named "data" is a holder's, moved aside;
// any other item of that name stays where it is.
TEST_F(ProjectFoldersTest, AnActivationThatCannotCompleteChangesNothingAndSaysWhy)
{
    // The reason given when something already lies at "data" and is not a holder's folder.
    const auto taken = [](const FolderItem &item) {
        return QStringLiteral("\"%1\" could not be renamed to \"data\": an item of that name "
                              "is there already.")
            .arg(item.absolutePath());
    };
    struct Case
    {
        const char *name;
        bool aHoldsData;
        // Lays out what stands in the way of B's activation; gives the box's text.
        std::function<QString(const FolderItem &a, const FolderItem &b)> arrange;
    };
    const Case cases[] = {
        { "a folder named data that another editor may be playing",
          false,
          [&](const FolderItem &, const FolderItem &b) {
              EXPECT_TRUE(FolderFiles::put(marovin().child("data").child("owner"), "other"));
              // A "data" folder together with this setting means the folder may belong to another
              // instance of the editor, and that blocks the rename.
              Files::setOthersMayUseEngineFolder(true);
              return QStringLiteral("\"%1\" could not be renamed to \"data\": the folder of "
                                    "that name may be another Lumivox's, which works in the "
                                    "same engine folder.")
                  .arg(b.absolutePath());
          } },
        { "its folder is gone",
          true,
          [](const FolderItem &, const FolderItem &b) {
              EXPECT_TRUE(QDir(b.absolutePath()).removeRecursively());
              return QStringLiteral("\"%1\" could not be renamed to \"data\": it is not there.")
                  .arg(b.absolutePath());
          } },
        { "its folder is a file",
          true,
          [](const FolderItem &, const FolderItem &b) {
              EXPECT_TRUE(QDir(b.absolutePath()).removeRecursively());
              // After this, b's path names a file, not a folder.
              EXPECT_TRUE(FolderFiles::put(b, "B"));
              return QStringLiteral("\"%1\" could not be renamed to \"data\": it is not a "
                                    "folder.")
                  .arg(b.absolutePath());
          } },
        { "a file named data",
          false,
          [&](const FolderItem &, const FolderItem &b) {
              EXPECT_TRUE(FolderFiles::put(marovin().child("data"), "mine"));
              return taken(b);
          } },
        { "a link named data to a project's folder",
          false,
          [&](const FolderItem &a, const FolderItem &b) {
              // A link to a's own folder is still an item that lies in the way, not a's folder.
              EXPECT_TRUE(QFile::link(a.absolutePath(), marovin().child("data").absolutePath()));
              return taken(b);
          } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty root; the release and setting reset at the end keep the
        // cases apart.
        QDir(root.path()).removeRecursively();
        auto a = newProject("A");
        // a holds "data" only where b's own folder is broken, so a refused activation must also
        // leave a's hold in place.
        if (c.aHoldsData)
            engines::activateDemo(a);
        auto b = newProject("B");
        const FolderItem aFolder = a->GetDataFolder();
        const FolderItem bFolder = b->GetDataFolder();
        ScriptedDialogs dialogs;
        const QString said = c.arrange(aFolder, bFolder);
        // Records the names and bytes of everything under the engine folder, to compare after the
        // refused activation.
        const std::string before = FolderFiles::treeAndBytes(marovin());

        // A refused activation returns false and leaves b current, as newProject made it.
        EXPECT_FALSE(engines::activateDemo(b));
        EXPECT_EQ(dialogs.messages.join(u'|').toStdString(),
                  ("The data folder could not be activated\n\n" + said).toStdString());
        EXPECT_EQ(dialogs.beeps, 1);
        EXPECT_EQ(FolderFiles::treeAndBytes(marovin()), before);
        EXPECT_EQ(a->GetDataFolder(), aFolder);
        EXPECT_EQ(b->GetDataFolder(), bFolder);
        EXPECT_EQ(engines::demo(), b);
        engines::release();
        Files::setOthersMayUseEngineFolder(false);
    }
}

// The holder gives up "data" under the next number at which nothing at all lies: never into a
// folder, over a file, or through a link, not even one that leads nowhere.
TEST_F(ProjectFoldersTest, TheHolderMovesAsideToANumberWhereNothingIs)
{
    auto a = newProject("A");
    engines::activateDemo(a);
    auto b = newProject("B");
    const QString outside = root.filePath("outside");
    ASSERT_TRUE(FolderFiles::put(FolderItem(outside).child("owner"), "user"));
    // The number the activation will draw. The four numbers from there on hold a folder, a file, a
    // dangling link and a link leading outside, so a's folder goes to next + 4.
    const int next = nextHash() + 1;
    const auto taken = [&](int offset) {
        return marovin().child("data_" + QString::number(next + offset)).absolutePath();
    };
    ASSERT_TRUE(FolderFiles::put(FolderItem(taken(0)).child("owner"), "someone"));
    ASSERT_TRUE(FolderFiles::put(FolderItem(taken(1)), "a file"));
    ASSERT_TRUE(QFile::link(root.filePath("nowhere"), taken(2)));
    ASSERT_TRUE(QFile::link(outside, taken(3)));

    ScriptedDialogs dialogs;
    EXPECT_TRUE(engines::activateDemo(b));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(ownerOf(marovin().child("data")), "B");
    EXPECT_EQ(a->GetDataFolder(), FolderItem(taken(4)));
    EXPECT_EQ(ownerOf(a->GetDataFolder()), "A");
    EXPECT_EQ(ownerOf(FolderItem(taken(0))), "someone");
    EXPECT_EQ(FolderFiles::read(FolderItem(taken(1))), "a file");
    EXPECT_EQ(QFile::symLinkTarget(taken(2)), root.filePath("nowhere"));
    EXPECT_EQ(QFile::symLinkTarget(taken(3)), outside);
    // The folder behind the link is untouched.
    EXPECT_EQ(FolderFiles::treeAndBytes(FolderItem(outside)), "owner=user\n");
}

// The engine folder made so that B's folder cannot be renamed once the holder's has been moved
// aside: the folder is sticky and B's folder another user's, so only the owner of a folder may
// rename it, as root may once it gives up its overrides. The holder's folder is put back.
TEST_F(ProjectFoldersTest, AFolderThatCannotFollowPutsTheHoldersBack)
{
    auto a = newProject("A");
    engines::activateDemo(a);
    auto b = newProject("B");
    const FolderItem bFolder = b->GetDataFolder();
    constexpr uid_t someoneElse = 4321;
    // Giving a folder to another user works only as root, so without root the test is skipped.
    if (::chown(QFile::encodeName(marovin().absolutePath()).constData(), someoneElse, -1) != 0)
        GTEST_SKIP() << "needs root to give the folders to another user";
    ASSERT_EQ(::chown(QFile::encodeName(bFolder.absolutePath()).constData(), someoneElse, -1), 0);
    // Mode 01777 makes the engine folder sticky and writable by all, so renaming an item in it
    // needs ownership of that item.
    ASSERT_EQ(::chmod(QFile::encodeName(marovin().absolutePath()).constData(), 01777), 0);
    ScriptedDialogs dialogs;
    const std::string before = FolderFiles::treeAndBytes(marovin());
    {
        // Held only around the activation, so the setup above and the checks below keep their
        // usual rights.
        const PermissionsBind bound;
        EXPECT_FALSE(engines::activateDemo(b));
    }
    // The message carries the system's text for EPERM, the error the rename of b's folder gets.
    EXPECT_EQ(dialogs.messages.join(u'|').toStdString(),
              QStringLiteral("The data folder could not be activated\n\n\"%1\" could not be "
                             "renamed to \"data\": %2.")
                  .arg(bFolder.absolutePath(), QString::fromLocal8Bit(std::strerror(EPERM)))
                  .toStdString());
    EXPECT_EQ(FolderFiles::treeAndBytes(marovin()), before);
    // a's folder was put back to "data" after b's rename failed.
    EXPECT_EQ(a->GetDataFolder(), marovin().child("data"));
    EXPECT_EQ(b->GetDataFolder(), bFolder);
}

TEST_F(ProjectFoldersTest, LaunchLocalStartsTheEngineByPathWithNoShellInBetween)
{
    // A folder name that a shell would take apart.
    const QString hostile = "My Show 'q' \"x\" $(touch pwned); touch pwned2";
    // The name becomes a path component in the folder above the engine folder.
    const QString engines_ = root.filePath(hostile + "/Engines");
    ASSERT_TRUE(QDir().mkpath(engines_ + "/Marovin"));
    const QString program = engines_ + "/Marovin/Marovin";
    {
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The marker is written to the working directory. Finding it in the engine's own folder
        // shows the program ran there.
        script.write("#!/bin/sh\necho started > started\n");
    }
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    auto project = std::make_shared<classDemo>();
    project->SetEnginesFolder(FolderItem(engines_));
    initEnginesAway(project);
    ScriptedDialogs dialogs;

    engines::LaunchLocal();
    EXPECT_TRUE(waitUntil([&] { return QFileInfo::exists(engines_ + "/Marovin/started"); }));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // No marker file may appear anywhere, which a shell splitting the path would have created.
    for (const QString &folder : { QDir::currentPath(), root.path(), engines_ + "/Marovin" }) {
        EXPECT_FALSE(QFileInfo::exists(folder + "/pwned")) << folder.toStdString();
        EXPECT_FALSE(QFileInfo::exists(folder + "/pwned2")) << folder.toStdString();
    }
}

// A local engine that is missing, cannot be run, or ends at once because its port is taken is
// reported in a message box; the last is told only once the engine has ended.
TEST_F(ProjectFoldersTest, ALocalEngineThatCouldNotStartIsReportedInAMessageBox)
{
    // Keeping this port busy makes the program in the last case fail to listen on it.
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::LocalHost, 0));
    const QString program = root.filePath("Engines/Marovin/Marovin");
    struct Case
    {
        const char *name;
        QByteArray launcher; // none: the engine is missing
        bool executable;
        QString said;
    };
    const Case cases[] = {
        { "missing", {}, true, program + ": No such file or not an executable" },
        { "not executable", "#!/bin/sh\n", false, program + ": No such file or not an executable" },
        { "no interpreter", "#!/no/such/interpreter\n", true, "Could not start " + program + ": " },
        { "port taken",
          "#!/bin/sh\nexec '" LUMIVOX_STANDIN "' --port " + QByteArray::number(taken.serverPort())
              + " --data '" + root.path().toUtf8() + "'\n",
          true,
          "Marovin: cannot listen on 127.0.0.1:" + QString::number(taken.serverPort()) + ": " },
    };
    auto project = std::make_shared<classDemo>();
    project->SetEnginesFolder(FolderItem(root.filePath("Engines")));
    initEnginesAway(project);
    ASSERT_TRUE(QDir().mkpath(root.filePath("Engines/Marovin")));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case replaces the program; the missing case leaves none.
        QFile::remove(program);
        if (!c.launcher.isEmpty()) {
            QFile launcher(program);
            ASSERT_TRUE(launcher.open(QIODevice::WriteOnly));
            launcher.write(c.launcher);
            launcher.setPermissions(c.executable ? QFile::ReadOwner | QFile::ExeOwner
                                                 : QFile::ReadOwner);
        }
        ScriptedDialogs dialogs;
        engines::LaunchLocal();
        // Allows up to 30 s, because the taken-port case is reported only after the process has
        // ended.
        ASSERT_TRUE(waitUntil([&] { return !dialogs.messages.isEmpty(); }, 30000));
        ASSERT_EQ(dialogs.messages.size(), 1);
        const QString prefix = "The engine could not be located\n\nthe shell manager said: ";
        // Only the start is compared, since system error text may follow the given part.
        EXPECT_TRUE(dialogs.messages.at(0).startsWith(prefix + c.said))
            << dialogs.messages.at(0).toStdString();
        EXPECT_EQ(dialogs.beeps, 1);
    }
    // What the last engine said is kept in its log beside it.
    QFile log(root.filePath("Engines/Marovin/Marovin.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The log holds the output of the last case's process.
    EXPECT_TRUE(log.readAll().startsWith(cases[std::size(cases) - 1].said.toUtf8()));
}

TEST(EngineLayout, TheBuildPlacesTheLocalEngineInTheApplicationsEngineFolder)
{
    // Checks the built tree, not the temporary folders used above.
    const QFileInfo engine(AppFolders::applicationFolder() + "/Engines/Marovin/Marovin");
    EXPECT_TRUE(engine.isFile() && engine.isExecutable()) << engine.filePath().toStdString();
}

namespace {

// Three unreachable engines and two projects: P, whose rows the tests send, and Q, which is
// current, so that a command reading the current project would show it. Q's window has closed,
// and P is open alone.
class SectionCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Sets up the engines with q, which makes q current; closing it next leaves p as the only
        // open project.
        initEnginesAway(q, 3);
        engines::projectClosed(*q);
        classSections &sections = *p->sections;
        sections.Create(classSections::ColorFader, 1, 0.5f, 4.0f);
        sections.Create(classSections::Custom, 2, 1.0f, 2.0f); // no element name: "[]..."
        // With row 0's ID set to 12, the update command can be told apart from the row number.
        sections.IDs[0] = 12;
        // q gets a row too, so a command that read the current project's table would send q's
        // block instead of p's.
        q->sections->Create(classSections::Sound, 3, 0.0f, 1.0f);
    }
    void TearDown() override { engines::release(); }

    std::shared_ptr<classDemo> p = std::make_shared<classDemo>();
    std::shared_ptr<classDemo> q = std::make_shared<classDemo>();
};

} // namespace

TEST_F(SectionCommandsTest, SendTheBlockOfTheGivenProjectsRowOrNothing)
{
    // Row 0 has an element name, while row 1's block starts with "[]", and that row must send
    // nothing.
    const QByteArray block = SectionBlocks::GetScript(*p->sections, 0).toUtf8();
    ASSERT_TRUE(block.startsWith("[") && !block.startsWith("[]"));
    ASSERT_TRUE(SectionBlocks::GetScript(*p->sections, 1).startsWith("[]"));

    struct Case
    {
        const char *name;
        std::function<void()> call;
        QList<QByteArray> sent;
    };
    // Rows without an element and rows outside p's two rows send nothing; index 2 is one past the
    // last row.
    const Case cases[] = {
        { "create", [&] { engines::createSection(*p, 0); }, { "section::new::" + block } },
        { "update", [&] { engines::updateSection(*p, 0); }, { "section::update::12::" + block } },
        { "create []", [&] { engines::createSection(*p, 1); }, {} },
        { "update []", [&] { engines::updateSection(*p, 1); }, {} },
        { "create beyond the table", [&] { engines::createSection(*p, 2); }, {} },
        { "update beyond the table", [&] { engines::updateSection(*p, 2); }, {} },
        { "create before the table", [&] { engines::createSection(*p, -1); }, {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // All engines are emptied, so each case sees only its own commands.
        for (int i = 0; i < engines::getEnginesCount(); ++i)
            engines::resetEngine(i);
        c.call();
        // Every engine must get the same commands, not only engine 0.
        for (const auto &engine : engines::EnginesList())
            EXPECT_EQ(queuedCommands(*engine), c.sent);
    }
}

// Each case works on a project with a custom section without an element (ID 0) and a colour
// fader (ID 1), beside another project that the engines may play, and lists every command that
// reaches the engines.
TEST_F(ProjectFoldersTest, ASectionIsNewToTheEnginesUntilTheyWereGivenIt)
{
    using Project = std::shared_ptr<classDemo>;
    using Step = std::function<void(const Project &p, const Project &other)>;
    const Step createCustom = [](const Project &p, auto &) { engines::createSection(*p, 0); };
    const Step createFader = [](const Project &p, auto &) { engines::createSection(*p, 1); };
    const Step updateCustom = [](const Project &p, auto &) { engines::updateSection(*p, 0); };
    const Step updateFader = [](const Project &p, auto &) { engines::updateSection(*p, 1); };
    const Step nameElement
        = [](const Project &p, auto &) { p->sections->SetString(0, 1, QStringLiteral("efx")); };
    const Step writeScripts
        = [](const Project &p, auto &) { EXPECT_TRUE(ScriptWriter::WriteScriptsVQK(*p)); };
    const Step playThis = [](const Project &p, auto &) { EXPECT_TRUE(engines::activateDemo(p)); };
    const Step playOther
        = [](auto &, const Project &other) { EXPECT_TRUE(engines::activateDemo(other)); };
    // Its window closes, which takes its data folder with it.
    const Step closeOther = [](auto &, const Project &other) {
        // The folder is deleted before projectClosed, as when a window closes.
        Files::deleteFolder(other->GetDataFolder());
        engines::projectClosed(*other);
    };
    const Step deleteCustom = [](const Project &p, auto &) { p->DeleteSection(0); };
    const Step deleteFader = [](const Project &p, auto &) { p->DeleteSection(1); };
    const Step clearElement
        = [](const Project &p, auto &) { p->sections->SetString(0, 1, QString()); };
    const Step drawFader
        = [](const Project &p, auto &) { engines::sectionMade(*p, p->sections->GetID(1)); };

    struct Case
    {
        const char *name;
        QList<Step> steps;
        // "new <id>", "update <id>" with the section's block, or the command itself.
        QStringList sent;
    };
    // Order matters in each list. While the engines have not been given a section, the first
    // update that can be sent goes out as "new", and later ones as updates.
    const Case cases[] = {
        { "drawn without an element, then named and applied twice",
          { closeOther, createCustom, nameElement, updateCustom, updateCustom },
          { "new 0", "update 0" } },
        { "in the scripts read without an element, then named and applied twice",
          { closeOther, writeScripts, nameElement, updateCustom, updateCustom },
          { "new 0", "update 0" } },
        { "in the scripts read with its element",
          { closeOther, nameElement, writeScripts, updateCustom },
          { "update 0" } },
        { "sent new, then in the scripts read",
          { closeOther, createFader, writeScripts, updateFader },
          { "new 1", "update 1" } },
        // Of two open projects none is played: neither sends, until one is alone.
        { "made beside another open project, which then closes",
          { createFader, updateFader, closeOther, updateFader, updateFader },
          { "new 1", "update 1" } },
        { "given, then its element cleared, then named again",
          { closeOther,
            nameElement,
            writeScripts,
            clearElement,
            updateCustom,
            updateCustom,
            nameElement,
            updateCustom },
          { "section::delete::0", "new 0" } },
        { "drawn, then dropped", { closeOther, drawFader, deleteFader }, {} },
        { "drawn, then sent",
          { closeOther, drawFader, createFader, updateFader },
          { "new 1", "update 1" } },
        { "made while another project is played, which then closes",
          { playOther, createFader, updateFader, closeOther, updateFader, updateFader },
          { "new 1", "update 1" } },
        { "made while another project is played, then run",
          { playOther, createFader, playThis, writeScripts, updateFader },
          { "update 1" } },
        { "made while another project is played, saved, then alone",
          { playOther, createFader, writeScripts, closeOther, updateFader },
          { "new 1" } },
        { "deleted before it was given", { closeOther, createCustom, deleteCustom }, {} },
        { "given, then deleted", { closeOther, deleteFader }, { "section::delete::1" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // P is made after other, so P is current when the steps begin.
        const Project other = newProject("other");
        const Project p = newProject("P");
        // Resetting the counter makes the two Creates give IDs 0 and 1 to rows 0 and 1.
        p->sections->lastsectionID = 0;
        p->sections->Create(classSections::Custom, 0, 1.0f, 2.0f);
        p->sections->Create(classSections::ColorFader, 1, 1.0f, 2.0f);
        // Drains what the setup sent, so only the steps' commands are compared.
        takeSentCommands();
        for (const Step &step : c.steps)
            step(p, other);

        QStringList expected;
        for (const QString &frame : c.sent) {
            const QStringList parts = frame.split(u' ');
            // Entries that are not two words, such as "section::delete::0", are compared as
            // written.
            if (parts.size() != 2) {
                expected.append(frame);
                continue;
            }
            // Maps the ID back to its row after the steps, so the expected block is the section's
            // final content. For example, "update 0" becomes "section::update::0::" followed by
            // row 0's block.
            const int row = int(p->sections->IDs.indexOf(parts.at(1).toInt()));
            const QString block = SectionBlocks::GetScript(*p->sections, row);
            expected.append(parts.at(0) == u"new"
                                ? QStringLiteral("section::new::") + block
                                : QStringLiteral("section::update::%1::").arg(parts.at(1)) + block);
        }
        // Joining with newlines shows the whole order of commands when a case fails.
        EXPECT_EQ(takeSentCommands().join(u'\n').toStdString(), expected.join(u'\n').toStdString());
        // Removes both folders so that later cases do not find them in the engine folder.
        for (const Project &project : { other, p })
            Files::deleteFolder(project->GetDataFolder());
    }
}
