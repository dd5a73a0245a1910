#include "LinkTestSupport.h"
#include "StandinProcess.h"

#include "engine/EngineReply.h"
#include "engine/classConnector.h"
#include "engine/classEngine.h"
#include "engine/engines.h"
#include "trace/DebugTrace.h"

#include <QElapsedTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

const QString Block = QStringLiteral("[colorfader]\r\nid 12\r\nstart 1.5\r\nname caf\u00e9::x\r\n");

} // namespace

// Every command of the table, as it leaves the editor: "<id>::<command>" and one NUL, ids in
// the order the frames were queued, one trace entry per command except the ping.
TEST(classEngine, EveryCommandArrivesByteForByte)
{
    struct Case
    {
        const char *name;
        std::function<void(classEngine &)> queue;
        QByteArray wire; // the command as the engine reads it
    };
    const Case cases[] = {
        { "Play", [](classEngine &e) { e.Play(); }, "command::play" },
        { "Pause", [](classEngine &e) { e.Pause(); }, "command::pause" },
        { "Restart", [](classEngine &e) { e.Restart(); }, "command::restart" },
        { "Ping", [](classEngine &e) { e.Ping(); }, "command::ping" },
        { "SetStartTime", [](classEngine &e) { e.SetStartTime(1.5f); }, "command::startTime::1.5" },
        { "SetEndTime", [](classEngine &e) { e.SetEndTime(20.0f); }, "command::endTime::20" },
        { "setCurrentTime",
          [](classEngine &e) { e.setCurrentTime(0.1f); },
          "command::currentTime::0.1" },
        { "ToggleSections",
          [](classEngine &e) { e.ToggleSections("3,7,"); },
          "section::toggle::3,7," },
        { "ToggleSections none",
          [](classEngine &e) { e.ToggleSections(""); },
          "section::toggle::" },
        { "setSectionsStartTime",
          [](classEngine &e) { e.setSectionsStartTime("3,7,", 2.25f); },
          "section::setStartTime::2.25::3,7," },
        { "setSectionsEndTime",
          [](classEngine &e) { e.setSectionsEndTime("12", -0.0f); },
          "section::setEndTime::0::12" },
        { "setSectionLayer",
          [](classEngine &e) { e.setSectionLayer("3,7,", 2.0f); },
          "section::setLayer::2::3,7," },
        { "createSection",
          [](classEngine &e) { e.createSection(Block); },
          "section::new::" + Block.toUtf8() },
        { "deleteSection", [](classEngine &e) { e.deleteSection("5"); }, "section::delete::5" },
        { "updateSection",
          [](classEngine &e) { e.updateSection("12", Block); },
          "section::update::12::" + Block.toUtf8() },
        // A NUL would end the frame early and leave the rest to be read as a command.
        { "NUL inside a command",
          [](classEngine &e) { e.createSection(QString::fromUtf8("a\0b::c", 6)); },
          "section::new::a b::c" },
    };

    StandinProcess standin;
    classEngine engine;
    ASSERT_TRUE(engine.setTarget("127.0.0.1", standin.port()));

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype entries = DebugTrace::traceLog().size();
        c.queue(engine);
        if (c.wire == "command::ping") {
            EXPECT_EQ(DebugTrace::traceLog().size(), entries);
        } else {
            ASSERT_EQ(DebugTrace::traceLog().size(), entries + 1);
            EXPECT_EQ(DebugTrace::traceLog().constLast().level, "Log");
            EXPECT_EQ(DebugTrace::traceLog().constLast().message.toUtf8(), "Sent: " + c.wire);
        }
    }
    const auto &queued = engine.myConnector->messageQueue();
    ASSERT_EQ(queued.size(), qsizetype(std::size(cases)));
    const quint64 firstId = idOf(queued.first());

    EnginePump pump(engine);
    ASSERT_TRUE(waitUntil([&] { return engine.myConnector->messageQueue().isEmpty(); }));
    const QList<QByteArray> frames = standin.frames();
    ASSERT_EQ(frames.size(), qsizetype(std::size(cases)));
    for (qsizetype i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(frames.at(i), QByteArray::number(firstId + quint64(i)) + "::" + cases[i].wire);
    }
}

TEST(classEngine, NewEngineTargetsTheLoopbackAtTheDefaultPort)
{
    classEngine engine;
    EXPECT_EQ(engine.Name, "Localhost");
    EXPECT_EQ(engine.IP, "127.0.0.1");
    EXPECT_EQ(engine.Port, 28000);
    EXPECT_EQ(engine.fps, 0);
    EXPECT_EQ(engine.state, "Unknown");
    EXPECT_EQ(engine.runTime, 0.0);
    EXPECT_EQ(engine.myConnector->address(), "127.0.0.1");
    EXPECT_EQ(engine.myConnector->port(), 28000);

    // Only the constructor and setTarget move the connector.
    engine.IP = "127.0.0.2";
    engine.Port = 28001;
    EXPECT_EQ(engine.myConnector->address(), "127.0.0.1");
    EXPECT_EQ(engine.myConnector->port(), 28000);
}

TEST(classEngine, PortsOutsideTheRangeAreRefusedNotWrapped)
{
    struct Case
    {
        int port;
        bool taken;
    };
    const Case cases[] = { { 1, true },   { 65535, true },  { 0, false },
                           { -1, false }, { 65536, false }, { 93536, false } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.port);
        classEngine engine;
        EXPECT_EQ(engine.setTarget("127.0.0.3", c.port), c.taken);
        EXPECT_EQ(engine.Port, c.taken ? c.port : 28000);
        EXPECT_EQ(engine.IP, c.taken ? "127.0.0.3" : "127.0.0.1");
        EXPECT_EQ(int(engine.myConnector->port()), c.taken ? c.port : 28000);
    }
}

namespace {

struct Figures
{
    int fps;
    QString state;
    double runTime;
    bool operator==(const Figures &) const = default;
};

Figures figuresOf(const classEngine &engine)
{
    return { engine.fps, engine.state, engine.runTime };
}

void PrintTo(const Figures &figures, std::ostream *out)
{
    *out << figures.fps << ' ' << figures.state.toStdString() << ' ' << figures.runTime;
}

// Engine 0 of the engine list, polled and pinged by the polling timer as in the program.
class EngineAnswering : public ::testing::Test
{
protected:
    void TearDown() override { engines::release(); }
};

} // namespace

// An engine that played and then stops answering shows within 3 s, and announces, what an
// engine that has never answered shows; once it answers again its figures are its reply's.
// The trace log says each of the two once, with the engine's name and address, however often
// the engine is tried in between.
TEST_F(EngineAnswering, AnEngineThatStopsShowsAsNeverAnsweredUntilItAnswersAgain)
{
    struct Case
    {
        const char *name;
        // ends: its process ends, so its port refuses; unresolved: it is aimed at a host that
        // no name service knows; replaced: it is aimed at a stand-in started with the knobs.
        enum { Ends, Unresolved, Replaced } how;
        QStringList knobs;
    };
    const Case cases[] = {
        { "its process ends and its port refuses", Case::Ends, {} },
        { "its host does not resolve", Case::Unresolved, {} },
        { "it accepts and never answers", Case::Replaced, { "--silent" } },
        { "it closes without answering", Case::Replaced, { "--drop" } },
    };
    const Figures silent = { 0, "Unknown", 0.0 };

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        initEnginesAway(nullptr);
        classEngine &engine = *engines::EnginesList().first();
        std::optional<StandinProcess> playing(std::in_place);
        ASSERT_TRUE(engine.setTarget("127.0.0.1", playing->port()));
        ASSERT_TRUE(waitUntil([&] {
            return engine.fps == 60 && engine.state == "Play" && engine.runTime > 0.0;
        }));

        std::optional<Figures> announced;
        QObject::connect(&engine, &classEngine::figuresChanged, [&] {
            announced = figuresOf(engine);
        });
        const qsizetype traced = DebugTrace::traceLog().size();
        std::optional<StandinProcess> replacement;
        QString host = "127.0.0.1";
        quint16 port = playing->port();
        if (c.how == Case::Ends)
            playing.reset();
        else if (c.how == Case::Unresolved)
            host = "engine.invalid";
        else
            port = replacement.emplace(c.knobs).port();
        const QString stoppedAt = host + ':' + QString::number(port);
        ASSERT_TRUE(engine.setTarget(host, port));
        ASSERT_TRUE(waitUntil([&] { return figuresOf(engine) == silent; }, 3000))
            << testing::PrintToString(figuresOf(engine));
        EXPECT_EQ(announced, silent);

        // Tried twice more, without answering.
        QSignalSpy tried(engine.myConnector.get(), &classConnector::exchangeEnded);
        ASSERT_TRUE(waitUntil([&] { return tried.size() >= 2; }, 15000));
        EXPECT_EQ(figuresOf(engine), silent);

        // An engine that hung comes back as a new process.
        replacement.reset();
        StandinProcess back({ "--fps", "48" }, c.how == Case::Ends ? port : 0);
        ASSERT_TRUE(engine.setTarget("127.0.0.1", back.port()));
        ASSERT_TRUE(waitUntil(
            [&] {
                const EngineReply reply = EngineReply::decode(engine.myConnector->Response());
                return engine.fps == 48
                    && figuresOf(engine) == Figures { reply.fps, *reply.state, reply.runTime };
            },
            3000))
            << testing::PrintToString(figuresOf(engine));
        EXPECT_EQ(engine.state, "Play");

        QStringList entries;
        for (qsizetype i = traced; i < DebugTrace::traceLog().size(); ++i)
            entries.append(DebugTrace::traceLog().at(i).level + ' '
                           + DebugTrace::traceLog().at(i).message);
        EXPECT_EQ(entries,
                  QStringList({ "Warning The engine \"Localhost\" at " + stoppedAt
                                    + " stopped answering.",
                                "Log The engine \"Localhost\" at 127.0.0.1:"
                                    + QString::number(back.port()) + " answers again." }));
        engines::release();
    }
}
