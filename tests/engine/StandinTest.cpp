#include "LinkTestSupport.h"
#include "StandinProcess.h"

#include "engine/classConnector.h"
#include "engine/classEngine.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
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

// A peer that never ends its frame is cut off instead of growing the stand-in's memory, and
// the stand-in goes on answering others.
TEST(Standin, DropsAConnectionWhoseFrameNeverEnds)
{
    StandinProcess standin;
    QTcpSocket endless;
    endless.connectToHost(QHostAddress::LocalHost, standin.port());
    ASSERT_TRUE(endless.waitForConnected(5000));
    const QByteArray chunk(1024 * 1024, 'x');
    for (int i = 0; i < 20 && endless.state() == QAbstractSocket::ConnectedState; ++i) {
        endless.write(chunk);
        endless.waitForBytesWritten(5000);
    }
    EXPECT_TRUE(endless.state() == QAbstractSocket::UnconnectedState
                || endless.waitForDisconnected(5000));
    EXPECT_TRUE(endless.readAll().isEmpty());

    classEngine engine;
    ASSERT_TRUE(engine.setTarget("127.0.0.1", standin.port()));
    exchange(engine, &classEngine::Ping);
    EXPECT_EQ(engine.state, "Play");
}

// The editor deletes a project's data folder when it closes the project or quits: the
// stand-in playing it then ends by itself and frees the port for the next local engine. A
// folder that is swapped for another of the same name, as activating a project does, is
// played on.
TEST(Standin, PlaysOnAcrossAFolderSwapAndEndsOnceItsDataFolderIsGone)
{
    QTemporaryDir root;
    const QString data = root.filePath("data");
    ASSERT_TRUE(QDir().mkpath(data));
    ASSERT_TRUE(QDir().mkpath(root.filePath("data_2")));
    StandinProcess standin({ "--data", data });
    ASSERT_NE(standin.port(), 0);

    ASSERT_TRUE(QDir().rename(data, root.filePath("data_1")));
    ASSERT_TRUE(QDir().rename(root.filePath("data_2"), data));
    // Long enough for the stand-in to look at its folder more than twice.
    QTest::qWait(3000);
    classEngine engine;
    ASSERT_TRUE(engine.setTarget("127.0.0.1", standin.port()));
    exchange(engine, &classEngine::Ping);
    EXPECT_EQ(engine.state, "Play");

    ASSERT_TRUE(QDir(data).removeRecursively());
    EXPECT_TRUE(standin.endsCleanlyWithin(30000));
    QTcpServer next;
    EXPECT_TRUE(next.listen(QHostAddress::LocalHost, standin.port()));
}
