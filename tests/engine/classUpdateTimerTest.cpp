#include "LinkTestSupport.h"
#include "StandinProcess.h"

#include "engine/classConnector.h"
#include "engine/classEngine.h"
#include "engine/classUpdateTimer.h"
#include "engine/engines.h"

#include <QElapsedTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <optional>

namespace {

// The engine list with three engines that nobody answers, and a clock the test moves by hand.
class UpdateTimerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        initEnginesAway(nullptr, 3);
        engines::updateTimer()->setClock([this] { return now; });
    }
    void TearDown() override { engines::release(); }

    QList<QByteArray> commands(int engine) const
    {
        QList<QByteArray> result;
        for (const QByteArray &frame :
             engines::EnginesList().at(engine)->myConnector->messageQueue())
            result.append(commandOf(frame).chopped(1));
        return result;
    }
    void resetAll()
    {
        for (int i = 0; i < engines::getEnginesCount(); ++i)
            engines::resetEngine(i);
    }

    double now = 1.0e12;
};

} // namespace

TEST_F(UpdateTimerTest, PingsEveryEngineOnceMoreThanHalfASecondHasPassed)
{
    // The first tick pings at once: no ping has been sent yet.
    engines::updateTimer()->Action();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(commands(i), QList<QByteArray> { "command::ping" });

    resetAll();
    now += 500000.0;
    engines::updateTimer()->Action();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(commands(i).isEmpty());

    now += 1.0;
    engines::updateTimer()->Action();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(commands(i), QList<QByteArray> { "command::ping" });
}

// An engine that stays away would otherwise collect a ping every half second without end.
TEST_F(UpdateTimerTest, APingIsNotQueuedBehindAnotherWaitingPing)
{
    engines::setPlay();
    for (int tick = 0; tick < 20; ++tick) {
        engines::updateTimer()->Action();
        QTest::qWait(1);
        now += 600000.0;
    }
    engines::setPause();
    engines::updateTimer()->Action();
    const QList<QByteArray> expected = { "command::play", "command::ping", "command::pause" };
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(commands(i), expected);
}

TEST_F(UpdateTimerTest, AfterAResetTheNextTickZeroesTheFiguresAndKeepsTheState)
{
    classEngine &engine = *engines::EnginesList().at(0);
    engine.fps = 60;
    engine.runTime = 3.5;
    engine.state = "Rewind";
    engines::resetEngine(0);
    engines::updateTimer()->Action();
    EXPECT_EQ(engine.fps, 0);
    EXPECT_EQ(engine.runTime, 0.0);
    EXPECT_EQ(engine.state, "Rewind");
}

TEST(UpdateTimerOnTheWire, PingsGoOutEveryHalfSecond)
{
    StandinProcess standin;
    engines::init(nullptr);
    ASSERT_TRUE(engines::EnginesList().at(0)->setTarget("127.0.0.1", standin.port()));
    QElapsedTimer clock;
    clock.start();
    QTest::qWait(1600);
    const qint64 elapsed = clock.elapsed();
    engines::release();
    qsizetype pings = 0;
    for (const QByteArray &frame : standin.frames())
        pings += commandOf(frame) == "command::ping";
    // Due at 0, 0.5, 1.0 and 1.5 seconds (more if the wait ran late). A busy machine delays
    // each ping, and the next one is timed from the last, so only the repetition and the upper
    // bound are certain here; the exact spacing is tested on a hand-moved clock above.
    const qsizetype due = elapsed / 500 + 1;
    EXPECT_GE(pings, 2);
    EXPECT_LE(pings, due);
    EXPECT_EQ(pings, standin.frames().size());
}

// Up and idle, the timer sleeps until the next ping; a command queued meanwhile wakes it for
// the next millisecond's tick.
TEST(UpdateTimerOnTheWire, TheTimerSleepsUntilSomethingIsDue)
{
    StandinProcess standin;
    engines::init(nullptr);
    classEngine &engine = *engines::EnginesList().at(0);
    ASSERT_TRUE(engine.setTarget("127.0.0.1", standin.port()));
    classUpdateTimer &timer = *engines::updateTimer();
    // A clock that stands still: the next ping never comes closer than half a second.
    const double now = classUpdateTimer::systemMicroseconds();
    timer.setClock([now] { return now; });
    ASSERT_TRUE(waitUntil([&] {
        return standin.frames().size() == 1 && engine.myConnector->messageQueue().isEmpty()
            && timer.remainingTime() > 400;
    }));

    engines::setPlay();
    EXPECT_LE(timer.remainingTime(), classUpdateTimer::PeriodMs);
    ASSERT_TRUE(waitUntil([&] { return standin.frames().size() == 2; }));
    EXPECT_EQ(commandOf(standin.frames().at(1)), "command::play");
    engines::release();
}

// An engine that is down, or that answers without "OK", is tried again after waits that
// double up to the ping period instead of on every millisecond's tick: about 10 attempts in
// the first half second, then two a second. A busy machine only spaces them further apart.
TEST(UpdateTimerOnTheWire, AnEngineThatRefusesOrIsDownIsTriedLessAndLessOften)
{
    struct Case
    {
        const char *name;
        bool up;
    };
    const Case cases[] = { { "down", false }, { "refusing every frame", true } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<StandinProcess> standin;
        if (c.up)
            standin.emplace(QStringList { "--reject", "1000000" });
        engines::init(nullptr);
        classEngine &engine = *engines::EnginesList().at(0);
        ASSERT_TRUE(engine.setTarget("127.0.0.1",
                                     standin ? standin->port() : StandinProcess::closedPort()));
        engines::setPlay();
        QSignalSpy attempts(engine.myConnector.get(), &classConnector::exchangeEnded);
        QElapsedTimer clock;
        clock.start();
        QTest::qWait(2000);
        const qint64 elapsed = clock.elapsed();
        const qsizetype made = attempts.size();
        engines::release();

        // Waits of 1, 2, 4, ... 256 ms add up to 511 ms: ten attempts by then.
        const qsizetype most = 10 + (elapsed - 511) / classConnector::MaxRetryIntervalMs + 1;
        EXPECT_GE(made, 4);
        EXPECT_LE(made, most) << elapsed << " ms";
        for (const QList<QVariant> &attempt : attempts)
            EXPECT_FALSE(attempt.at(0).toBool());
        if (standin) {
            // The refused frame stays at the head: nothing else goes out.
            const QList<QByteArray> frames = standin->frames();
            EXPECT_EQ(frames.size(), made);
            EXPECT_EQ(frames.count(frames.value(0)), frames.size());
        }
    }
}
