#include "LinkTestSupport.h"
#include "StandinProcess.h"

#include "engine/classConnector.h"
#include "engine/classEngine.h"
#include "trace/DebugTrace.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>

#include <algorithm>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// One engine aimed at a stand-in started with the given knobs.
class ConnectorTest : public ::testing::Test
{
protected:
    void aimAt(quint16 port) { ASSERT_TRUE(engine.setTarget("127.0.0.1", port)); }
    const QList<QByteArray> &queue() const { return engine.myConnector->messageQueue(); }

    classEngine engine;
};

QList<QByteArray> framesWith(const QList<QByteArray> &frames, const QByteArray &command)
{
    QList<QByteArray> result;
    for (const QByteArray &frame : frames) {
        if (commandOf(frame) == command)
            result.append(frame);
    }
    return result;
}

} // namespace

TEST_F(ConnectorTest, OnlyAnOkReplyRemovesTheHeadAndAResentFrameKeepsItsId)
{
    StandinProcess standin({ "--reject", "2" });
    aimAt(standin.port());
    engine.Play();
    engine.Pause();
    const QByteArray play = queue().at(0);
    const QByteArray pause = queue().at(1);

    EnginePump pump(engine);
    ASSERT_TRUE(waitUntil([&] { return queue().isEmpty(); }));
    const QList<QByteArray> expected
        = { play.chopped(1), play.chopped(1), play.chopped(1), pause.chopped(1) };
    EXPECT_EQ(standin.frames(), expected);
}

TEST_F(ConnectorTest, AnEngineThatClosesWithoutReplyingLeavesHeadAndLastReply)
{
    {
        StandinProcess answering;
        aimAt(answering.port());
        engine.Play();
        EnginePump pump(engine);
        ASSERT_TRUE(waitUntil([&] { return queue().isEmpty(); }));
    }
    const QByteArray lastReply = engine.myConnector->Response();
    ASSERT_TRUE(lastReply.contains("::OK::"));

    StandinProcess dropping({ "--drop" });
    aimAt(dropping.port());
    engine.Pause();
    EnginePump pump(engine);
    ASSERT_TRUE(waitUntil([&] { return dropping.frames().size() >= 3; }));
    ASSERT_EQ(queue().size(), 1);
    EXPECT_EQ(commandOf(queue().at(0)), QByteArray("command::pause", 15));
    EXPECT_EQ(engine.myConnector->Response(), lastReply);
    // Every attempt carried the same frame.
    EXPECT_EQ(framesWith(dropping.frames(), "command::pause").size(), dropping.frames().size());
}

TEST_F(ConnectorTest, ARefusedConnectionKeepsTheQueue)
{
    aimAt(StandinProcess::closedPort());
    engine.Play();
    QSignalSpy attempts(engine.myConnector.get(), &classConnector::exchangeEnded);
    EnginePump pump(engine);
    ASSERT_TRUE(waitUntil([&] { return attempts.size() >= 5; }));
    EXPECT_EQ(queue().size(), 1);
    EXPECT_TRUE(engine.myConnector->Response().isEmpty());
    for (const QList<QVariant> &attempt : attempts)
        EXPECT_FALSE(attempt.at(0).toBool());
}

TEST_F(ConnectorTest, FramesQueuedWhileTheEngineIsDownArriveOldestFirstOnceItIsUp)
{
    const quint16 port = StandinProcess::closedPort();
    aimAt(port);
    engine.Play();
    engine.SetStartTime(2.0f);
    engine.Pause();
    const QList<QByteArray> queued = queue();
    QSignalSpy attempts(engine.myConnector.get(), &classConnector::exchangeEnded);
    EnginePump pump(engine);
    ASSERT_TRUE(waitUntil([&] { return attempts.size() >= 3; }));
    ASSERT_EQ(queue().size(), 3);

    StandinProcess standin({}, port);
    ASSERT_TRUE(waitUntil([&] { return queue().isEmpty(); }));
    QList<QByteArray> expected;
    for (const QByteArray &frame : queued)
        expected.append(frame.chopped(1));
    EXPECT_EQ(standin.frames(), expected);
}

// The engine closes the connection once it has replied: a reply read in pieces is taken
// whole, so its "OK" is not lost between pieces and no frame goes out twice.
TEST_F(ConnectorTest, AReplyInPiecesIsDecodedOnceWhenComplete)
{
    StandinProcess standin({ "--split", "12", "--split-gap", "10", "--fps", "48" });
    aimAt(standin.port());
    QSignalSpy replies(engine.myConnector.get(), &classConnector::DataAvailable);
    engine.Play();
    engine.Pause();
    EnginePump pump(engine);
    ASSERT_TRUE(waitUntil([&] { return queue().isEmpty(); }));
    EXPECT_EQ(standin.frames().size(), 2);
    ASSERT_EQ(replies.size(), 2);
    for (const QList<QVariant> &reply : replies)
        EXPECT_TRUE(reply.at(0).toString().contains("::OK::48::"))
            << reply.at(0).toString().toStdString();
    EXPECT_EQ(engine.myConnector->Response(), replies.at(1).at(0).toString().toUtf8());
    ASSERT_TRUE(waitUntil([&] { return engine.fps == 48 && engine.state == "Pause"; }));
}

TEST_F(ConnectorTest, AnEngineThatNeverAnswersIsGivenUpAndTheHeadStays)
{
    StandinProcess standin({ "--silent" });
    aimAt(standin.port());
    engine.myConnector->setExchangeTimeout(150);
    engine.Play();
    EnginePump pump(engine);
    // Each connection is given up after the time-out and the same frame goes out again.
    ASSERT_TRUE(waitUntil([&] { return standin.frames().size() >= 2; }));
    EXPECT_EQ(queue().size(), 1);
    EXPECT_EQ(standin.frames().at(0), standin.frames().at(1));
    EXPECT_TRUE(engine.myConnector->Response().isEmpty());
}

// An engine that answers "OK" and keeps the connection open: what it said is taken as its
// reply when the exchange is given up, so each frame goes out once.
TEST_F(ConnectorTest, AnOkFromAnEngineThatHoldsTheConnectionAcknowledgesTheFrame)
{
    StandinProcess standin({ "--hold", "--fps", "48" });
    aimAt(standin.port());
    // Far longer than the stand-in takes to answer, even on a busy machine.
    engine.myConnector->setExchangeTimeout(1500);
    engine.Play();
    engine.Pause();
    QList<QByteArray> sent;
    for (const QByteArray &frame : queue())
        sent.append(frame.chopped(1));
    QSignalSpy ended(engine.myConnector.get(), &classConnector::exchangeEnded);

    EnginePump pump(engine);
    ASSERT_TRUE(waitUntil([&] { return queue().isEmpty(); }, 30000));
    EXPECT_EQ(standin.frames(), sent);
    ASSERT_EQ(ended.size(), 2);
    for (const QList<QVariant> &exchange : ended)
        EXPECT_TRUE(exchange.at(0).toBool());
    EXPECT_TRUE(waitUntil([&] { return engine.fps == 48 && engine.state == "Pause"; }));
}

namespace {

qint64 residentBytes()
{
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return statm.readAll().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

} // namespace

// An engine that follows its answer with bytes that never end: the connector takes no more
// than a reply can hold, the event loop keeps its timers, and the exchange is given up with
// a trace entry. The "OK" at the start of the stream does not count: the frame stays.
TEST_F(ConnectorTest, AnEngineThatStreamsWithoutEndIsHeldBackAndGivenUp)
{
    StandinProcess standin({ "--stream" });
    aimAt(standin.port());
    engine.myConnector->setExchangeTimeout(2000);
    const qsizetype traced = DebugTrace::traceLog().size();
    const qint64 residentBefore = residentBytes();
    int ticks = 0;
    QTimer other;
    QObject::connect(&other, &QTimer::timeout, [&] { ++ticks; });
    other.start(10);
    QSignalSpy ended(engine.myConnector.get(), &classConnector::exchangeEnded);

    engine.Play();
    EnginePump pump(engine);
    qint64 residentPeak = residentBefore;
    ASSERT_TRUE(waitUntil(
        [&] {
            residentPeak = std::max(residentPeak, residentBytes());
            return ended.size() >= 1;
        },
        30000));
    EXPECT_FALSE(ended.at(0).at(0).toBool());
    // About 200 ticks are due in the time the exchange ran.
    EXPECT_GE(ticks, 20);
    // The stand-in sends gigabytes in that time to a peer that reads them.
    EXPECT_LT(residentPeak - residentBefore, 64 * 1024 * 1024);
    EXPECT_EQ(queue().size(), 1);
    EXPECT_TRUE(engine.myConnector->Response().isEmpty());
    QStringList entries;
    for (qsizetype i = traced; i < DebugTrace::traceLog().size(); ++i)
        entries.append(DebugTrace::traceLog().at(i).message);
    EXPECT_TRUE(entries.contains(QStringLiteral("The engine at 127.0.0.1:%1 sent more than 65536 "
                                                "bytes without ending its reply; the reply is "
                                                "dropped.")
                                     .arg(standin.port())))
        << entries.join('\n').toStdString();
}

TEST_F(ConnectorTest, RepliesSetTheFiguresWhetherAcceptedOrNot)
{
    struct Case
    {
        const char *reply;
        qsizetype queueAfter;
        int fps;
        const char *state;
        double runTime;
    };
    const Case cases[] = {
        { "9::OK::60::0::12.5", 0, 60, "Play", 12.5 },
        { "9::NO::25::2::3.5", 1, 25, "Rewind", 3.5 },
        // Two fields: accepted, figures read as 0, the state stays.
        { "9::OK", 0, 0, "Pause", 0.0 },
        { "9::OK::30::7::1", 0, 30, "Pause", 1.0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reply);
        StandinProcess standin({ "--raw-reply", c.reply });
        classEngine engine;
        engine.state = "Pause";
        ASSERT_TRUE(engine.setTarget("127.0.0.1", standin.port()));
        engine.Play();
        EnginePump pump(engine);
        ASSERT_TRUE(waitUntil([&] { return !engine.myConnector->Response().isEmpty(); }));
        ASSERT_TRUE(waitUntil([&] { return engine.fps == c.fps && engine.runTime == c.runTime; }));
        EXPECT_EQ(engine.state, c.state);
        EXPECT_EQ(engine.myConnector->messageQueue().size(), c.queueAfter);
    }
}

TEST_F(ConnectorTest, ResetDropsQueueAndReplyAndTheNextPassZeroesTheFigures)
{
    StandinProcess standin({ "--fps", "50" });
    aimAt(standin.port());
    engine.Pause();
    {
        EnginePump pump(engine);
        ASSERT_TRUE(waitUntil([&] { return queue().isEmpty() && engine.fps == 50; }));
    }
    ASSERT_EQ(engine.state, "Pause");
    aimAt(StandinProcess::closedPort());
    engine.Play();
    engine.myConnector->resetConnector();
    EXPECT_TRUE(queue().isEmpty());
    EXPECT_TRUE(engine.myConnector->Response().isEmpty());
    EXPECT_FALSE(engine.myConnector->isConnected());

    engine.serviceConnection();
    EXPECT_EQ(engine.fps, 0);
    EXPECT_EQ(engine.runTime, 0.0);
    EXPECT_EQ(engine.state, "Pause");
}

namespace {

// A loopback listener whose accept queue is full and never served: a further connect to it
// stays pending, as a connect to a host that drops the handshake does.
class FullListener
{
public:
    FullListener()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address);
        ::listen(m_listener, 0);
        socklen_t length = sizeof address;
        ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length);
        m_port = ntohs(address.sin_port);
        for (int &client : m_clients) {
            client = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(client, reinterpret_cast<sockaddr *>(&address), sizeof address);
        }
    }
    ~FullListener()
    {
        for (int client : m_clients)
            ::close(client);
        ::close(m_listener);
    }
    quint16 port() const { return m_port; }

private:
    int m_listener = -1;
    int m_clients[4] = { -1, -1, -1, -1 };
    quint16 m_port = 0;
};

// Collects the Qt warnings raised while it lives.
class WarningLog
{
public:
    WarningLog()
        : m_previous(qInstallMessageHandler(&WarningLog::handle))
    {
        s_messages = &messages;
    }
    ~WarningLog()
    {
        qInstallMessageHandler(m_previous);
        s_messages = nullptr;
    }

    QStringList messages;

private:
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        if (type == QtWarningMsg && s_messages)
            s_messages->append(text);
    }
    static inline QStringList *s_messages = nullptr;
    QtMessageHandler m_previous;
};

} // namespace

TEST_F(ConnectorTest, AConnectThatNeverCompletesIsGivenUpAndTheHeadStays)
{
    WarningLog warnings;
    FullListener listener;
    aimAt(listener.port());
    engine.myConnector->setExchangeTimeout(150);
    engine.Play();
    QSignalSpy ended(engine.myConnector.get(), &classConnector::exchangeEnded);
    // Taken as the exchange ends: the engine tries again as soon as its retry wait is over,
    // which on a busy machine can be before the wait below looks.
    bool connectedAtEnd = true;
    QObject::connect(engine.myConnector.get(), &classConnector::exchangeEnded, [&] {
        connectedAtEnd = engine.myConnector->isConnected();
    });
    QElapsedTimer clock;
    clock.start();
    engine.myConnector->connectToEngine();
    ASSERT_TRUE(waitUntil([&] { return ended.size() == 1; }, 5000));
    EXPECT_GE(clock.elapsed(), 140);
    EXPECT_FALSE(ended.at(0).at(0).toBool());
    EXPECT_FALSE(connectedAtEnd);
    EXPECT_EQ(queue().size(), 1);

    // A reset while the connect is pending ends it the same way.
    engine.myConnector->connectToEngine();
    engine.myConnector->resetConnector();
    EXPECT_EQ(ended.size(), 2);
    EXPECT_FALSE(engine.myConnector->isConnected());
    // Nothing is read from a socket that never opened.
    EXPECT_EQ(warnings.messages, QStringList());
}
