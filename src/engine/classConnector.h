#pragma once

#include "EngineReply.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

class QTcpSocket;

// The editor's TCP link to one engine: a queue of framed commands, sent one per connection,
// oldest first. A frame leaves the queue only when the engine answers it with "OK"; anything
// else leaves it at the head to be sent again, with the id it was given when it was queued.
// The connector never opens a connection on its own: its owner asks it to (connectToEngine).
// An exchange ends when the engine closes the connection or when its time is up; what the
// engine said by then is its reply, unless it said more than a reply can hold. After an
// exchange that brought no "OK" the connector says how long a new one is not worth trying.
// It also tells whether the engine still answers at all, for whoever shows its figures.
class classConnector : public QObject
{
    Q_OBJECT
public:
    // How long one exchange (connect, send, reply, close) may take before it is given up.
    static constexpr int DefaultExchangeTimeoutMs = 5000;
    // A reply is a few dozen bytes; an engine that sends more is not answering.
    static constexpr qsizetype MaxReplyBytes = 64 * 1024;
    // The one command that is neither traced nor queued twice.
    static inline const QString PingCommand = QStringLiteral("command::ping");
    // The longest wait before trying again an engine that refuses or is down: the ping
    // period, so that an engine that comes back is found no later than its first ping.
    static constexpr int MaxRetryIntervalMs = 500;
    // How long a frame may wait for the engine to say anything before the engine counts as
    // silent. The exchange itself runs on to its own time-out: this only tells the user.
    static constexpr int AnswerTimeoutMs = 2000;

    explicit classConnector(QObject *parent = nullptr);
    ~classConnector() override;

    QString address() const { return m_address; }
    quint16 port() const { return m_port; }
    void setAddress(const QString &address);
    // Refuses ports outside 1 to 65535 (they are never wrapped); returns whether it took it.
    bool setPort(int port);

    // Queues one command for the engine; no network work happens here.
    void SendMessage(const QString &command);
    // Drops the connection, the last reply and every queued frame.
    void resetConnector();
    // Opens a connection to the engine unless one is already open or being opened.
    void connectToEngine();
    // True from the moment a connection is asked for until it has ended.
    bool isConnected() const;
    // Milliseconds until a new exchange is worth trying: 0 after one that was answered with
    // "OK", after a reset and at first; after each exchange that was not, the wait doubles
    // from 1 ms up to MaxRetryIntervalMs. Retrying sooner brings nothing the user could see.
    qint64 msUntilRetry() const { return m_retryAt.remainingTime(); }

    // Why the exchange that ended last brought no reply, in a few words ("Connection refused",
    // "No reply within 5 s"); empty when it brought one.
    const QString &failure() const { return m_failure; }

    // True from the moment an engine that has answered stops: a connection to it cannot be
    // made, or a frame has waited AnswerTimeoutMs without a word from it. Its next reply ends
    // it. An engine that has never answered is not silent: there is nothing it stopped doing.
    bool isSilent() const { return m_silent; }

    const QList<QByteArray> &messageQueue() const { return m_messageQueue; }
    // The last complete reply, kept until the next one or a reset.
    const QByteArray &Response() const { return m_response; }
    // The same reply as the engine link reads it, decoded once when it came.
    const EngineReply &reply() const { return m_reply; }
    // True when a frame carrying this exact command waits in the queue.
    bool isQueued(const QString &command) const;

    void setExchangeTimeout(int milliseconds) { m_deadline.setInterval(milliseconds); }

    // The bytes of one frame: the id in decimal, "::", the command in UTF-8, one NUL byte.
    static QByteArray frame(quint64 id, const QString &command);
    // The command as it goes on the wire: a NUL inside it becomes a blank.
    static QString wireText(const QString &command);

signals:
    // A complete reply was read from the engine.
    void DataAvailable(const QString &reply);
    // A connection has ended; acknowledged tells whether its frame was taken with "OK".
    void exchangeEnded(bool acknowledged);
    // isSilent became true.
    void stoppedAnswering();
    // isSilent became false: a reply came.
    void answeringAgain();

private:
    static quint64 getID();

    void onConnected();
    void onReadyRead();
    void onUnconnected();
    void giveUp();
    void takeReply();
    void answerOverdue();
    void fallSilent();

    QTcpSocket *m_socket = nullptr;
    QString m_address;
    quint16 m_port = 0;
    QList<QByteArray> m_messageQueue;
    QByteArray m_response;
    EngineReply m_reply;
    // Set when the head frame has gone out on the open connection, cleared once its reply
    // has been taken (or the connection was reset).
    bool m_awaitingReply = false;
    // The engine sent more on this connection than a reply can hold.
    bool m_replyTooLong = false;
    // A reply was taken on this connection; m_reply then tells whether it accepted the head
    // frame.
    bool m_replied = false;
    QString m_failure;
    QTimer m_deadline;
    // Runs from the first attempt to deliver a frame until the engine replies.
    QTimer m_answerWait;
    // A connection was asked for and has not been made yet.
    bool m_connecting = false;
    bool m_answered = false;
    bool m_silent = false;
    int m_retryIntervalMs = 0;
    QDeadlineTimer m_retryAt { Qt::PreciseTimer };

    static quint64 ID;
};
