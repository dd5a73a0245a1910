#include "classConnector.h"

#include "trace/DebugTrace.h"

#include <QHostAddress>
#include <QTcpSocket>

#include <algorithm>

quint64 classConnector::ID = 0;

classConnector::classConnector(QObject *parent)
    : QObject(parent)
    , m_socket(new QTcpSocket(this))
{
    // The socket reads no more than this from the engine until its bytes are taken: an engine
    // that streams without end is held back by the network instead of filling our memory.
    m_socket->setReadBufferSize(MaxReplyBytes + 1);
    m_deadline.setSingleShot(true);
    m_deadline.setInterval(DefaultExchangeTimeoutMs);
    connect(&m_deadline, &QTimer::timeout, this, &classConnector::giveUp);
    m_answerWait.setSingleShot(true);
    m_answerWait.setInterval(AnswerTimeoutMs);
    connect(&m_answerWait, &QTimer::timeout, this, &classConnector::answerOverdue);
    connect(m_socket, &QTcpSocket::connected, this, &classConnector::onConnected);
    connect(m_socket, &QTcpSocket::readyRead, this, &classConnector::onReadyRead);
    connect(m_socket, &QTcpSocket::stateChanged, this, [this](QAbstractSocket::SocketState state) {
        if (state == QAbstractSocket::UnconnectedState)
            onUnconnected();
    });
}

classConnector::~classConnector()
{
    // The socket is a child and goes with us; it must not call back into a half-destroyed
    // connector while it closes.
    m_socket->disconnect(this);
    m_socket->abort();
}

void classConnector::setAddress(const QString &address)
{
    m_address = address;
}

bool classConnector::setPort(int port)
{
    if (port < 1 || port > 65535)
        return false;
    m_port = static_cast<quint16>(port);
    return true;
}

quint64 classConnector::getID()
{
    return ++ID;
}

QString classConnector::wireText(const QString &command)
{
    // A NUL ends the frame on the wire, so one inside the command would cut it short and
    // leave the rest to be read as another command.
    QString text = command;
    text.replace(QChar(0), QChar(u' '));
    return text;
}

QByteArray classConnector::frame(quint64 id, const QString &command)
{
    QByteArray bytes = QByteArray::number(id);
    bytes += "::";
    bytes += wireText(command).toUtf8();
    bytes += '\0';
    return bytes;
}

void classConnector::SendMessage(const QString &command)
{
    const QString text = wireText(command);
    if (text != PingCommand)
        DebugTrace::trace(QStringLiteral("Sent: ") + text, DebugTrace::Log);
    m_messageQueue.append(frame(getID(), text));
}

bool classConnector::isQueued(const QString &command) const
{
    const QByteArray tail = frame(0, command).mid(1);
    for (const QByteArray &queued : m_messageQueue) {
        const qsizetype separator = queued.indexOf("::");
        if (separator >= 0 && queued.mid(separator) == tail)
            return true;
    }
    return false;
}

void classConnector::resetConnector()
{
    m_awaitingReply = false;
    // Nothing waits for the engine any more, and the connection that ends here is ours to
    // end: neither says anything about whether the engine answers.
    m_connecting = false;
    m_answerWait.stop();
    m_socket->abort();
    m_response.clear();
    m_reply = EngineReply();
    m_messageQueue.clear();
    // The abort above ended an exchange without a reply; a reset starts afresh all the same.
    m_retryIntervalMs = 0;
    m_retryAt = QDeadlineTimer(0, Qt::PreciseTimer);
}

bool classConnector::isConnected() const
{
    return m_socket->state() != QAbstractSocket::UnconnectedState;
}

void classConnector::connectToEngine()
{
    if (isConnected())
        return;
    m_failure.clear();
    m_deadline.start();
    m_connecting = true;
    // A frame waits for its reply from its first attempt on, across the attempts that bring
    // none.
    if (!m_answerWait.isActive())
        m_answerWait.start();
    const QHostAddress host(m_address);
    if (host.isNull())
        m_socket->connectToHost(m_address, m_port);
    else
        m_socket->connectToHost(host, m_port);
}

void classConnector::onConnected()
{
    m_connecting = false;
    if (m_messageQueue.isEmpty()) {
        // Nothing to say (the queue was emptied while connecting): the engine would wait
        // for a frame that never comes.
        m_socket->disconnectFromHost();
        return;
    }
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_socket->write(m_messageQueue.constFirst());
    m_awaitingReply = true;
}

void classConnector::onReadyRead()
{
    // The bytes stay in the socket until the exchange ends. Once it holds more than a reply
    // can be, it reads nothing more, and the exchange runs out its time as with an engine
    // that does not answer.
    if (m_replyTooLong || m_socket->bytesAvailable() <= MaxReplyBytes)
        return;
    m_replyTooLong = true;
    m_failure = QStringLiteral("Reply longer than %1 bytes").arg(MaxReplyBytes);
    DebugTrace::trace(QStringLiteral("The engine at %1:%2 sent more than %3 bytes without ending "
                                     "its reply; the reply is dropped.")
                          .arg(m_address)
                          .arg(m_port)
                          .arg(MaxReplyBytes),
                      DebugTrace::Warning);
}

void classConnector::giveUp()
{
    // A connect that never completes, or an engine that keeps the connection open: what it
    // has said by now is all it says, so an engine that answers "OK" and holds the
    // connection does not get the same frame again.
    if (m_failure.isEmpty()) {
        const bool connected = m_socket->state() == QAbstractSocket::ConnectedState;
        m_failure = (connected ? QStringLiteral("No reply within %1 s")
                               : QStringLiteral("No connection within %1 s"))
                        .arg(m_deadline.interval() / 1000.0);
    }
    takeReply();
    m_socket->abort();
}

void classConnector::takeReply()
{
    // An aborted connection has nothing left to read.
    if (!m_awaitingReply || m_replyTooLong || !m_socket->isReadable())
        return;
    m_awaitingReply = false;
    const QByteArray reply = m_socket->readAll();
    if (reply.isEmpty())
        return;
    m_response = reply;
    m_reply = EngineReply::decode(m_response);
    m_replied = true;
    m_answerWait.stop();
    m_answered = true;
    if (m_silent) {
        m_silent = false;
        emit answeringAgain();
    }
    if (m_reply.accepted && !m_messageQueue.isEmpty())
        m_messageQueue.removeFirst();
    emit DataAvailable(QString::fromUtf8(m_response));
}

void classConnector::answerOverdue()
{
    // An engine that has begun to answer on a connection it keeps open is not silent: what it
    // said is taken when the exchange ends.
    if (m_socket->bytesAvailable() > 0 && !m_replyTooLong)
        return;
    fallSilent();
}

void classConnector::fallSilent()
{
    if (!m_answered || m_silent)
        return;
    m_silent = true;
    emit stoppedAnswering();
}

void classConnector::onUnconnected()
{
    m_deadline.stop();
    const bool connectionMade = !m_connecting;
    m_connecting = false;
    // The engine closes the connection once it has replied, so only now is the reply whole;
    // a reply read in pieces is decoded once.
    takeReply();
    // An engine that cannot be reached at all is not waited for.
    if (!connectionMade)
        fallSilent();
    // The socket has its error by now (refused, host not found, closed by the peer); an engine
    // that replied closes the connection too, which is no failure.
    if (m_replied)
        m_failure.clear();
    else if (m_failure.isEmpty() && m_socket->error() == QAbstractSocket::RemoteHostClosedError)
        m_failure = QStringLiteral("Closed without a reply");
    else if (m_failure.isEmpty())
        m_failure = m_socket->errorString();
    const bool acknowledged = m_replied && m_reply.accepted;
    m_retryIntervalMs = acknowledged ? 0 : std::clamp(2 * m_retryIntervalMs, 1, MaxRetryIntervalMs);
    m_retryAt = QDeadlineTimer(m_retryIntervalMs, Qt::PreciseTimer);
    m_awaitingReply = false;
    m_replyTooLong = false;
    m_replied = false;
    emit exchangeEnded(acknowledged);
}
