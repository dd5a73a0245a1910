/*
 * Drives the Direct Command window with keys and clicks as a user would. The server field aims the
 * window's connector, the command field's text goes out as one frame carrying the run's next id,
 * and the result label shows what came of the exchange. RecordingPeer, running inside the test,
 * keeps the raw bytes of each connection. StandinProcess, run with knobs, rejects, drops, stays
 * silent or streams endlessly. The fixture brings the single window instance to the front before
 * each test and deletes it afterwards. The last test checks that quitting the application takes
 * down both engine windows.
 */
#include "EngineWindowsTestSupport.h"

#include "engine/LinkTestSupport.h"
#include "enginewindows/wndDirectCommand.h"
#include "enginewindows/wndEnginesManager.h"
#include "trace/DebugTrace.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

namespace {

// A peer inside the test: keeps every byte each connection brought, answers a frame with the
// given reply and closes, as an engine does.
class RecordingPeer
{
public:
    explicit RecordingPeer(QByteArray reply)
        : m_reply(std::move(reply))
    {
        // Port 0 lets the system pick a free port, which port() then reports.
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            QTcpSocket *socket = m_server.nextPendingConnection();
            // Each connection gets its own slot, fixed by the captured index. Bytes from different
            // connections never mix, and the slots are in connection order.
            const qsizetype index = m_received.size();
            m_received.append(QByteArray());
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, index] {
                m_received[index] += socket->readAll();
                // A NUL ends a frame. Reads are added up until it arrives, so a frame split over
                // several reads is answered only once it is whole.
                if (m_received[index].contains('\0')) {
                    socket->write(m_reply);
                    socket->disconnectFromHost();
                }
            });
            // The socket is deleted only after the peer's own close has gone through.
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        });
    }
    quint16 port() const { return m_server.serverPort(); }
    const QList<QByteArray> &received() const { return m_received; }

private:
    QByteArray m_reply;
    QTcpServer m_server;
    QList<QByteArray> m_received;
};

class DirectCommand : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = wndDirectCommand::instance();
        ASSERT_TRUE(bringToFront(window));
    }
    // window is a QPointer, so this deletes nothing if the window is already gone.
    void TearDown() override { delete window; }

    QLineEdit *server() const { return window->findChild<QLineEdit *>("txtServer"); }
    QPlainTextEdit *command() const { return window->findChild<QPlainTextEdit *>("txtCommand"); }
    QPushButton *send() const { return window->findChild<QPushButton *>("btnSend"); }
    QLabel *result() const { return window->findChild<QLabel *>("lblResult"); }
    // The window's own connector, found by its object name.
    classConnector *connector() const { return window->findChild<classConnector *>("myConnector"); }

    void aimAt(quint16 port) { retype(server(), QStringLiteral("127.0.0.1:%1").arg(port)); }
    // Types the command, lines ended by Return, in place of what the field held.
    void typeCommand(const QString &text)
    {
        // Clears the field first, then sends Return between lines so each "\n" arrives as a typed
        // line break. For example, "two\n\nlines" is typed as "two", Return, Return, "lines".
        retype(command(), QString());
        const QStringList lines = text.split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(command(), Qt::Key_Return);
            type(command(), lines.at(i));
        }
    }
    // Sends and waits until the label shows what came of it.
    bool sendAndWait()
    {
        QTest::mouseClick(send(), Qt::LeftButton);
        // The label is empty from the click until the exchange ends, so any text at all means this
        // send is finished.
        return waitUntil([this] { return !result()->text().isEmpty(); });
    }
    // The id the next frame of the run gets.
    static quint64 nextId()
    {
        // Queuing one frame on a throwaway connector takes an id from the run's counter. If the
        // probe's frame gets 41, the window's next frame gets 42.
        classConnector probe;
        probe.SendMessage(classConnector::PingCommand);
        return idOf(probe.messageQueue().first()) + 1;
    }

    QPointer<wndDirectCommand> window;
};

} // namespace

TEST_F(DirectCommand, OpensAimedAtThisMachinesEnginePort)
{
    EXPECT_EQ(window->windowTitle(), QLatin1String("Direct Command"));
    EXPECT_EQ(window->size(), QSize(300, 274));
    EXPECT_EQ(server()->text(), QLatin1String("localhost:28000"));
    EXPECT_EQ(connector()->address(), QLatin1String("localhost"));
    EXPECT_EQ(connector()->port(), 28000);
    // Tab moves focus out of the command field instead of inserting a tab.
    EXPECT_TRUE(command()->tabChangesFocus());
    // Neither flag is set, so Return in a field never presses Send.
    EXPECT_FALSE(send()->isDefault());
    EXPECT_FALSE(send()->autoDefault());
    EXPECT_EQ(result()->textFormat(), Qt::PlainText);
    EXPECT_EQ(result()->text(), QString());
    EXPECT_EQ(wndDirectCommand::instance(), window.data());
}

TEST_F(DirectCommand, TheServerTextAimsTheNextSend)
{
    struct Case
    {
        const char *text;
        const char *address;
        int port; // 0: no port, the last one stays
    };
    const Case cases[] = {
        { "studio.local:28001", "studio.local", 28001 },
        { "10.0.0.2:28002:extra", "10.0.0.2", 28002 },
        { "studio.local", "studio.local", 0 },
        { "10.0.0.3:abc", "10.0.0.3", 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const quint16 before = connector()->port();
        retype(server(), QString::fromUtf8(c.text));
        EXPECT_EQ(connector()->address(), QString::fromUtf8(c.address));
        EXPECT_EQ(connector()->port(), c.port ? quint16(c.port) : before);
    }
}

TEST_F(DirectCommand, SendDeliversTheTypedTextExactlyWithTheRunsNextId)
{
    const QStringList commands = {
        "command::play",
        "section::update::12::[background]\nimage=data/pool/a.png\n",
        "",
        "two\n\nlines",
        "Gr\u00fc\u00dfe \u2713",
        "command::ping",
    };
    RecordingPeer peer("x::OK::60::0::1");
    aimAt(peer.port());
    for (const QString &text : commands) {
        SCOPED_TRACE(text.toStdString());
        typeCommand(text);
        ASSERT_EQ(command()->toPlainText(), text);
        const quint64 id = nextId();
        const qsizetype traced = DebugTrace::traceLog().size();
        const qsizetype connections = peer.received().size();
        ASSERT_TRUE(sendAndWait());
        ASSERT_EQ(peer.received().size(), connections + 1);
        // A frame is the id, "::", the text in UTF-8, then a NUL, for example
        // "42::command::play\0" for id 42.
        EXPECT_EQ(peer.received().last(), QByteArray::number(id) + "::" + text.toUtf8() + '\0');
        // Only the first three fields of the reply are shown, joined by spaces.
        EXPECT_EQ(result()->text(), QLatin1String("x OK 60"));
        // A ping is not traced. Every other send adds one "Log" entry reading "Sent: " followed by
        // the text.
        if (text == classConnector::PingCommand) {
            EXPECT_EQ(DebugTrace::traceLog().size(), traced);
        } else {
            ASSERT_EQ(DebugTrace::traceLog().size(), traced + 1);
            EXPECT_EQ(DebugTrace::traceLog().last().message, QStringLiteral("Sent: ") + text);
            EXPECT_EQ(DebugTrace::traceLog().last().level, QLatin1String("Log"));
        }
        // The reply holds "OK", so the frame leaves the queue.
        EXPECT_TRUE(connector()->messageQueue().isEmpty());
    }
}

// A pasted command goes out character for character: a long line whole, a no-break space, a
// line separator and the line ends it came with.
TEST_F(DirectCommand, APastedCommandIsSentAsItCame)
{
    // One line of 10000 characters, then a no-break space, CRLF, a line separator and a bare CR,
    // all of which must arrive unchanged.
    const QString texts[] = {
        "section::update::12::[efx]\n" + QString(10000, u'x'),
        QStringLiteral("text=a\u00a0b\r\nnext=c\u2028d\rlast"),
    };
    RecordingPeer peer("x::OK::60::0::1");
    aimAt(peer.port());
    for (const QString &text : texts) {
        SCOPED_TRACE(text.left(40).toStdString());
        retype(command(), QString());
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(command(), Qt::Key_V, Qt::ControlModifier);
        // Clearing the clipboard afterwards keeps the pasted text from reaching later tests.
        QGuiApplication::clipboard()->clear();
        const quint64 id = nextId();
        const qsizetype connections = peer.received().size();
        ASSERT_TRUE(sendAndWait());
        ASSERT_EQ(peer.received().size(), connections + 1);
        EXPECT_TRUE(peer.received().last()
                    == QByteArray::number(id) + "::" + text.toUtf8() + '\0');
    }
}

TEST_F(DirectCommand, KeysEditOnlyTheFieldsTheyAreTypedIn)
{
    RecordingPeer peer("x::OK");
    aimAt(peer.port());
    // Return in the server field must not send.
    QTest::keyClick(server(), Qt::Key_Return);
    typeCommand("one");
    QTest::keyClick(command(), Qt::Key_Return);
    // Return adds a line break to the command. Tab then moves focus on to the Send button.
    QTest::keyClick(command(), Qt::Key_Tab);
    EXPECT_EQ(command()->toPlainText(), QLatin1String("one\n"));
    EXPECT_EQ(QApplication::focusWidget(), send());
    // Escape leaves the window open.
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(connector()->messageQueue().isEmpty());
    EXPECT_TRUE(peer.received().isEmpty());
}

TEST_F(DirectCommand, TheLabelShowsTheFirstThreeFieldsOfTheReplyAsPlainText)
{
    struct Case
    {
        const char *reply;
        const char *shown;
    };
    // Missing fields come out empty: "abc" has one field, so "abc  " ends in two spaces. Markup is
    // shown as its literal characters because the label is plain text.
    const Case cases[] = {
        { "x::OK::59::0::3.2", "x OK 59" },
        { "abc", "abc  " },
        { "<img src=\"file:///etc/x.png\">::<b>OK</b>::1",
          "<img src=\"file:///etc/x.png\"> <b>OK</b> 1" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reply);
        StandinProcess standin({ "--raw-reply", QString::fromUtf8(c.reply) });
        aimAt(standin.port());
        typeCommand("command::play");
        ASSERT_TRUE(sendAndWait());
        EXPECT_EQ(result()->text(), QString::fromUtf8(c.shown));
    }
}

TEST_F(DirectCommand, ACommandNotAcceptedGoesOutAgainBeforeTheNextOne)
{
    StandinProcess standin({ "--reject", "1" });
    aimAt(standin.port());
    typeCommand("first");
    ASSERT_TRUE(sendAndWait());
    const QByteArray first = connector()->messageQueue().first().chopped(1);
    EXPECT_EQ(result()->text(), QString::number(idOf(first)) + QStringLiteral(" ERROR 60"));

    typeCommand("second");
    ASSERT_TRUE(sendAndWait());
    // Each click makes one exchange with the head of the queue. The second click resends "first",
    // which is now accepted, and "second" waits behind it.
    EXPECT_EQ(standin.frames(), QList<QByteArray>({ first, first }));
    ASSERT_EQ(connector()->messageQueue().size(), 1);
    // 7 bytes: "second" plus the frame's NUL.
    EXPECT_EQ(commandOf(connector()->messageQueue().first()), QByteArray("second", 7));

    typeCommand("third");
    ASSERT_TRUE(sendAndWait());
    // The third click sends "second", and "third" takes its place at the head of the queue.
    ASSERT_EQ(standin.frames().size(), 3);
    EXPECT_EQ(commandOf(standin.frames().last()), QByteArray("second"));
}

TEST_F(DirectCommand, AnExchangeWithoutReplySaysWhyAndNeverShowsAnOldReply)
{
    StandinProcess answering;
    aimAt(answering.port());
    typeCommand("command::play");
    ASSERT_TRUE(sendAndWait());
    // A successful exchange first, so a leftover " OK 60" would be visible if the label kept it.
    ASSERT_TRUE(result()->text().contains(" OK 60"));

    struct Case
    {
        QStringList knobs; // empty: nothing listens
        int exchangeMs;
        const char *shown;
    };
    const Case cases[] = {
        { {}, 5000, "Connection refused" },
        { { "--drop" }, 5000, "Closed without a reply" },
        { { "--silent" }, 1500, "No reply within 1.5 s" },
        { { "--stream" }, 2000, "Reply longer than 65536 bytes" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown);
        std::optional<StandinProcess> peer;
        if (!c.knobs.isEmpty())
            peer.emplace(c.knobs);
        aimAt(peer ? peer->port() : StandinProcess::closedPort());
        // The silent case waits 1500 ms before reporting, which the label states as 1.5 s.
        connector()->setExchangeTimeout(c.exchangeMs);
        QTest::mouseClick(send(), Qt::LeftButton);
        // The label is cleared as soon as Send is clicked, before any reply comes in.
        EXPECT_EQ(result()->text(), QString());
        ASSERT_TRUE(waitUntil([&] { return !result()->text().isEmpty(); }, 30000));
        EXPECT_EQ(result()->text(), QLatin1String(c.shown));
        // Each failed exchange ends with the connection closed before the next case begins.
        ASSERT_TRUE(waitUntil([&] { return !connector()->isConnected(); }));
    }
}

TEST_F(DirectCommand, WithoutAValidPortTheFrameWaitsAndNothingConnects)
{
    StandinProcess standin;
    retype(server(), QStringLiteral("127.0.0.1:%1").arg(standin.port()));
    // No port, port 0 and a port that is not a number each stop the send. The typed text is still
    // queued.
    for (const char *text : { "127.0.0.1", "127.0.0.1:0", "127.0.0.1:port" }) {
        SCOPED_TRACE(text);
        retype(server(), QLatin1String(text));
        typeCommand(QLatin1String(text));
        QTest::mouseClick(send(), Qt::LeftButton);
        EXPECT_FALSE(connector()->isConnected());
        EXPECT_EQ(result()->text(), QStringLiteral("Not sent: the port must be 1\u201365535"));
    }
    // One frame is held from each of the three refused clicks.
    EXPECT_EQ(connector()->messageQueue().size(), 3);
    QTest::qWait(200);
    EXPECT_TRUE(standin.frames().isEmpty());

    aimAt(standin.port());
    ASSERT_TRUE(sendAndWait());
    ASSERT_EQ(standin.frames().size(), 1);
    // After a valid port is set, one click sends only the head of the queue: the first command
    // typed.
    EXPECT_EQ(commandOf(standin.frames().first()), QByteArray("127.0.0.1"));
}

TEST_F(DirectCommand, ResizingKeepsTheControlsAtTheirEdges)
{
    window->resize(420, 330);
    ASSERT_TRUE(waitUntil([&] { return window->size() == QSize(420, 330); }));
    // The server field keeps a 15-pixel right margin (59 + 346 = 420 - 15). The command field
    // takes the full width and the extra height, and the button and label stay on the bottom row.
    EXPECT_EQ(server()->geometry(), QRect(59, 16, 346, 22));
    EXPECT_EQ(command()->geometry(), QRect(0, 55, 420, 228));
    EXPECT_EQ(send()->geometry(), QRect(325, 296, 80, 22));
    EXPECT_EQ(result()->geometry(), QRect(9, 298, 304, 20));
}

TEST(EngineWindowsOnQuit, QuittingTakesBothWindowsDownWithTheApplicationStanding)
{
    QPointer<wndDirectCommand> direct = wndDirectCommand::instance();
    QPointer<wndEnginesManager> manager = wndEnginesManager::instance();
    direct->show();
    manager->show();
    // Exits the event loop as soon as exec starts running it.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    EXPECT_EQ(QApplication::exec(), 0);
    // Both windows were deleted on quit, yet exec returned normally with 0.
    EXPECT_TRUE(direct.isNull());
    EXPECT_TRUE(manager.isNull());
}
