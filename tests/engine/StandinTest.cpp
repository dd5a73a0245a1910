#include "LinkTestSupport.h"
#include "StandinProcess.h"

#include "engine/classConnector.h"
#include "engine/classEngine.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Sends one command to the stand-in and waits for its answer to reach the engine's figures.
void exchange(classEngine &engine, void (classEngine::*command)())
{
    (engine.*command)();
    EnginePump pump(engine);
    ASSERT_TRUE(waitUntil([&] { return engine.myConnector->messageQueue().isEmpty(); }));
    engine.serviceConnection();
}

} // namespace

// The stand-in plays the range of the control file beside it: it starts at its start, runs on
// while playing, stops at its end when the show does not loop, and goes back on restart.
TEST(Standin, PlaysTheRangeOfItsControlFile)
{
    QTemporaryDir data;
    {
        QFile control(data.filePath("control.vqk"));
        ASSERT_TRUE(control.open(QIODevice::WriteOnly));
        control.write("demo_name Show\r\nloop 0\r\ndemo_start 3\r\ndemo_end 3.4\r\nslave 1\r\n");
    }
    StandinProcess standin({ "--data", data.path() });
    classEngine engine;
    ASSERT_TRUE(engine.setTarget("127.0.0.1", standin.port()));

    exchange(engine, &classEngine::Ping);
    EXPECT_EQ(engine.state, "Play");
    EXPECT_GE(engine.runTime, 3.0);
    EXPECT_LE(engine.runTime, 3.4);

    QTest::qWait(500);
    exchange(engine, &classEngine::Ping);
    EXPECT_DOUBLE_EQ(engine.runTime, 3.4);

    exchange(engine, &classEngine::Pause);
    exchange(engine, &classEngine::Restart);
    EXPECT_EQ(engine.state, "Pause");
    EXPECT_DOUBLE_EQ(engine.runTime, 3.0);
}
