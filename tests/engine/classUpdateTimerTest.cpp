#include "LinkTestSupport.h"
#include "StandinProcess.h"

#include "engine/classConnector.h"
#include "engine/classEngine.h"
#include "engine/classUpdateTimer.h"
#include "engine/engines.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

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
