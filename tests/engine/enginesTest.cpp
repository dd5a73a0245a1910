#include "LinkTestSupport.h"
#include "StandinProcess.h"

#include "engine/classConnector.h"
#include "engine/classEngine.h"
#include "engine/classUpdateTimer.h"
#include "engine/engines.h"
#include "model/classDemo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

class EnginesTest : public ::testing::Test
{
protected:
    // Runs even for tests that never called init. Without it, the next test's init would find the
    // previous engines and only swap the project.
    void TearDown() override { engines::release(); }
};

} // namespace

TEST_F(EnginesTest, FirstInitCreatesLocalhostAndTheTimerLaterOnesOnlySwapTheProject)
{
    engines::init(nullptr);
    ASSERT_EQ(engines::getEnginesCount(), 1);
    const auto first = engines::EnginesList().at(0);
    EXPECT_EQ(engines::getEngineName(0), "Localhost");
    EXPECT_EQ(first->IP, "127.0.0.1");
    EXPECT_EQ(first->Port, 28000);
    EXPECT_EQ(first->myConnector->address(), "127.0.0.1");
    EXPECT_EQ(first->myConnector->port(), 28000);
    EXPECT_EQ(first->fps, 0);
    EXPECT_EQ(first->state, "Unknown");
    EXPECT_EQ(first->runTime, 0.0);
    // The first init creates the update timer and has it running.
    ASSERT_NE(engines::updateTimer(), nullptr);
    EXPECT_TRUE(engines::updateTimer()->isActive());
    // Kept so the second init can be checked to reuse this very timer object, not just any timer.
    const classUpdateTimer *timer = engines::updateTimer();

    // A second init without a release in between adds no engine and keeps the same engine and
    // timer objects.
    engines::init(nullptr);
    EXPECT_EQ(engines::getEnginesCount(), 1);
    EXPECT_EQ(engines::EnginesList().at(0), first);
    EXPECT_EQ(engines::updateTimer(), timer);
}

TEST_F(EnginesTest, GetHashCountsUpByOne)
{
    // The starting value is not fixed, only that it is at least 1. Each later call returns one
    // more, for example 5, then "6", then "7".
    const int start = engines::getHash().toInt();
    EXPECT_GE(start, 1);
    EXPECT_EQ(engines::getHash(), QString::number(start + 1));
    EXPECT_EQ(engines::getHash(), QString::number(start + 2));
}

TEST_F(EnginesTest, DeleteSectionQueuesOnEveryEngineInListOrder)
{
    engines::init(nullptr);
    // Engines appended straight to the list, default-constructed, still receive the broadcast.
    engines::EnginesList().append(std::make_shared<classEngine>());
    engines::EnginesList().append(std::make_shared<classEngine>());

    // A default project with no data folder, so nothing holds its command back.
    engines::deleteSection(classDemo(), 5);

    QList<quint64> ids;
    for (const auto &engine : engines::EnginesList()) {
        const auto &queue = engine->myConnector->messageQueue();
        ASSERT_EQ(queue.size(), 1);
        // The expected command is 19 bytes: the 18 characters of the text plus the NUL that ends
        // each frame.
        EXPECT_EQ(commandOf(queue.at(0)), QByteArray("section::delete::5", 19));
        ids.append(idOf(queue.at(0)));
    }
    // List order shows in the ids: each engine's frame was queued right after the previous one's.
    EXPECT_EQ(ids.at(1), ids.at(0) + 1);
    EXPECT_EQ(ids.at(2), ids.at(1) + 1);
}

namespace {

// Three engines, none of them reached: the commands stay in their queues for the test to read.
class BroadcastTest : public EnginesTest
{
protected:
    // Three engines that nobody answers. Each one keeps whatever is queued for it.
    void SetUp() override { initEnginesAway(nullptr, 3); }
};

} // namespace

TEST_F(BroadcastTest, EveryEngineGetsTheCommandInListOrder)
{
    // Alone: nothing else is played.
    const classDemo project;
    // Each case pairs a broadcast call with the one command every engine must then hold.
    struct Case
    {
        const char *name;
        std::function<void()> call;
        QByteArray command;
    };
    // Numbers go out in their shortest form. 0.42f becomes "0.42", and 20.0f becomes "20" with no
    // ".0". Section ids are passed through as given.
    const Case cases[] = {
        { "setPlay", [] { engines::setPlay(); }, "command::play" },
        { "setPause", [] { engines::setPause(); }, "command::pause" },
        { "setRestart", [] { engines::setRestart(); }, "command::restart" },
        { "ping", [] { engines::ping(); }, "command::ping" },
        { "setStartTime",
          [&] { engines::setStartTime(project, 0.42f); },
          "command::startTime::0.42" },
        { "setEndTime", [&] { engines::setEndTime(project, 20.0f); }, "command::endTime::20" },
        { "setCurrentTime",
          [&] { engines::setCurrentTime(project, 7.25f); },
          "command::currentTime::7.25" },
        { "setSectionStartTime",
          [&] { engines::setSectionStartTime(project, "3", 1.5f); },
          "section::setStartTime::1.5::3" },
        { "setSectionEndTime",
          [&] { engines::setSectionEndTime(project, "3,7,", 9.0f); },
          "section::setEndTime::9::3,7," },
        { "setSectionLayer",
          [&] { engines::setSectionLayer(project, "3,7,", 2.0f); },
          "section::setLayer::2::3,7," },
        { "ToggleSections",
          [&] {
              // The ids are joined, each followed by a comma: {3, 7} gives "3,7,", and an empty
              // list leaves nothing after "toggle::".
              engines::ToggleSections(project, { 3, 7 });
          },
          "section::toggle::3,7," },
        { "ToggleSections none",
          [&] { engines::ToggleSections(project, {}); },
          "section::toggle::" },
        { "deleteSection", [&] { engines::deleteSection(project, 5); }, "section::delete::5" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Queues are cleared before each case, so each case sees only its own frame.
        for (int i = 0; i < engines::getEnginesCount(); ++i)
            engines::resetEngine(i);
        c.call();
        QList<quint64> ids;
        for (const auto &engine : engines::EnginesList()) {
            // Exactly one command per engine, so the call queues nothing extra such as a ping.
            ASSERT_EQ(queuedCommands(*engine), QList<QByteArray> { c.command });
            ids.append(idOf(engine->myConnector->messageQueue().at(0)));
        }
        // The ids are consecutive in list order, so the engines were served one after another.
        EXPECT_EQ(ids.at(1), ids.at(0) + 1);
        EXPECT_EQ(ids.at(2), ids.at(1) + 1);
    }
}

// A project's commands reach the engines unless another project holds the active data folder
// "data" beside the project's own; every engine's own commands go out whatever holds it.
TEST_F(BroadcastTest, AProjectsCommandsStayWithItWhileAnotherProjectIsPlayed)
{
    QTemporaryDir engineFolder;
    const std::function<void(const classDemo &)> commands[] = {
        [](const classDemo &p) { engines::setStartTime(p, 1.0f); },
        [](const classDemo &p) { engines::setEndTime(p, 2.0f); },
        [](const classDemo &p) { engines::setCurrentTime(p, 3.0f); },
        [](const classDemo &p) { engines::setSectionStartTime(p, "7", 1.0f); },
        [](const classDemo &p) { engines::setSectionEndTime(p, "7", 2.0f); },
        [](const classDemo &p) { engines::setSectionLayer(p, "7", 3.0f); },
        [](const classDemo &p) { engines::ToggleSections(p, { 7 }); },
        [](const classDemo &p) { engines::createSection(p, 0); },
        [](const classDemo &p) { engines::updateSection(p, 0); },
        [](const classDemo &p) { engines::deleteSection(p, 7); },
    };
    // What is named "data" in the engine folder: only a folder is a data folder.
    enum class Data { Nothing, Folder, File, LinkToFolder, LinkToNothing };
    struct Case
    {
        const char *name;
        QString dataFolder; // below the engine folder; none for a project without one
        Data data;
        bool reaches;
    };
    const Case cases[] = {
        { "without a data folder, another played", {}, Data::Folder, true },
        { "alone, on a number", "data_3", Data::Nothing, true },
        { "the played project", "data", Data::Folder, true },
        { "beside the played project", "data_3", Data::Folder, false },
        { "in an engine folder that plays nothing", "other/data_3", Data::Folder, true },
        { "beside a file named data", "data_3", Data::File, true },
        { "beside a link named data to a folder", "data_3", Data::LinkToFolder, true },
        { "beside a link named data to nothing", "data_3", Data::LinkToNothing, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // This also removes the temporary folder itself. The mkpath below recreates it, along with
        // "elsewhere", the link target for the folder-link case.
        QDir(engineFolder.path()).removeRecursively();
        QDir().mkpath(engineFolder.filePath("elsewhere"));
        const QString data = engineFolder.filePath("data");
        switch (c.data) {
        case Data::Nothing:
            break;
        case Data::Folder:
            QDir().mkpath(data);
            break;
        case Data::File: {
            QFile file(data);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            break;
        }
        case Data::LinkToFolder:
            ASSERT_TRUE(QFile::link(engineFolder.filePath("elsewhere"), data));
            break;
        case Data::LinkToNothing:
            // The link points to "nowhere", which is never created, so the link dangles.
            ASSERT_TRUE(QFile::link(engineFolder.filePath("nowhere"), data));
            break;
        }
        classDemo project;
        // Gives createSection and updateSection a section at index 0 to refer to.
        project.sections->Create(classSections::ColorFader, 0, 0.0f, 2.0f);
        // A case with no folder leaves the project without a data folder.
        if (!c.dataFolder.isEmpty())
            project.SetDataFolder(FolderItem(engineFolder.filePath(c.dataFolder)));
        for (int i = 0; i < engines::getEnginesCount(); ++i)
            engines::resetEngine(i);
        for (const auto &command : commands)
            command(project);
        // setPlay takes no project, so it goes out in every case. With the 10 project commands the
        // queue holds 11 frames when the project reaches the engines, and 1 otherwise.
        engines::setPlay();
        for (const auto &engine : engines::EnginesList()) {
            const QList<QByteArray> queued = queuedCommands(*engine);
            EXPECT_EQ(queued.size(), c.reaches ? std::size(commands) + 1 : 1);
            EXPECT_EQ(queued.last(), "command::play");
        }
    }
}

TEST_F(BroadcastTest, SpaceTogglesEachEngineByItsOwnStateOtherKeysDoNothing)
{
    const auto &list = engines::EnginesList();
    list.at(0)->state = "Play";
    list.at(1)->state = "Pause";
    list.at(2)->state = "Unknown";

    EXPECT_FALSE(engines::handleKey("a"));
    // Two spaces are not the space key: only a single " " toggles.
    EXPECT_FALSE(engines::handleKey("  "));
    for (const auto &engine : list)
        EXPECT_TRUE(queuedCommands(*engine).isEmpty());

    // handleKey still returns false even though it queued a command on every engine.
    EXPECT_FALSE(engines::handleKey(" "));
    // Each engine is toggled by its own state: Play becomes pause, while Pause and Unknown both
    // become play.
    EXPECT_EQ(queuedCommands(*list.at(0)), QList<QByteArray> { "command::pause" });
    EXPECT_EQ(queuedCommands(*list.at(1)), QList<QByteArray> { "command::play" });
    EXPECT_EQ(queuedCommands(*list.at(2)), QList<QByteArray> { "command::play" });
}

// From the editor's calls to the engine's log: queued through the engine list, delivered by
// the polling timer, answered by the stand-in, whose reply reaches engine 0's figures.
TEST_F(EnginesTest, CommandsQueuedThroughTheEngineListReachTheStandin)
{
    StandinProcess standin({ "--fps", "75" });
    engines::init(nullptr);
    ASSERT_TRUE(engines::EnginesList().at(0)->setTarget("127.0.0.1", standin.port()));

    const classDemo project;
    engines::setPlay();
    engines::setSectionStartTime(project, "3,7,", 1.5f);
    engines::setCurrentTime(project, 4.0f);
    engines::setPause();
    const classEngine &engine = *engines::EnginesList().at(0);
    // The update timer delivers the frames, so the test only waits. It waits until the queue is
    // empty and the reply to pause has set the state.
    ASSERT_TRUE(waitUntil(
        [&] { return engine.myConnector->messageQueue().isEmpty() && engine.state == "Pause"; }));

    QList<QByteArray> commands;
    // The timer's pings are mixed in with the commands on the wire. Dropping them leaves the
    // editor's commands in the order they were queued.
    for (const QByteArray &frame : standin.frames()) {
        if (commandOf(frame) != "command::ping")
            commands.append(commandOf(frame));
    }
    const QList<QByteArray> expected = { "command::play",
                                         "section::setStartTime::1.5::3,7,",
                                         "command::currentTime::4",
                                         "command::pause" };
    EXPECT_EQ(commands, expected);
    EXPECT_EQ(engine.fps, 75);
    // Only closeness to the current time of 4 that was set is checked, not an exact value.
    EXPECT_NEAR(engine.runTime, 4.0, 0.5);
}

TEST_F(EnginesTest, AnEngineIsAppendedAimedAsGivenAndTheLastOneIsNeverRemoved)
{
    engines::init(nullptr);
    // The new engine goes to the end of the list, and its connector is aimed at the given address
    // and port.
    const auto added = engines::appendEngine("Stage", "10.0.0.7", 28001);
    ASSERT_NE(added, nullptr);
    ASSERT_EQ(engines::getEnginesCount(), 2);
    EXPECT_EQ(engines::EnginesList().at(1), added);
    EXPECT_EQ(added->Name, "Stage");
    EXPECT_EQ(added->IP, "10.0.0.7");
    EXPECT_EQ(added->Port, 28001);
    EXPECT_EQ(added->myConnector->address(), "10.0.0.7");
    EXPECT_EQ(added->myConnector->port(), 28001);

    // Ports outside 1 to 65535 are refused with nullptr, and the list is left unchanged.
    for (int port : { 0, -1, 65536 }) {
        SCOPED_TRACE(port);
        EXPECT_EQ(engines::appendEngine("Nowhere", "10.0.0.8", port), nullptr);
        EXPECT_EQ(engines::getEnginesCount(), 2);
    }

    // Both -1 and 2 (equal to the count) are out of range and are refused.
    for (int index : { -1, 2 }) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(engines::removeEngine(index));
        EXPECT_EQ(engines::getEnginesCount(), 2);
    }
    // Removing engine 0 makes the next one the main engine; the last one stays.
    EXPECT_TRUE(engines::removeEngine(0));
    EXPECT_EQ(engines::EnginesList(), engines::EngineList({ added }));
    // With one engine left, removal is refused even at a valid index.
    EXPECT_FALSE(engines::removeEngine(0));
    EXPECT_EQ(engines::EnginesList(), engines::EngineList({ added }));
}

TEST_F(EnginesTest, ResettingAnEngineThatIsNotThereDoesNothing)
{
    // Before init the list is empty, so this must do nothing.
    engines::resetEngine(0);
    engines::init(nullptr);
    engines::setPlay();
    engines::resetEngine(1);
    engines::resetEngine(-1);
    // Resetting indexes 1 and -1 left the only engine's play frame in place.
    EXPECT_EQ(engines::EnginesList().at(0)->myConnector->messageQueue().size(), 1);
}
