#include "classConnector.h"

#include "EngineReply.h"
#include "trace/DebugTrace.h"

#include <QHostAddress>
#include <QTcpSocket>

quint64 classConnector::ID = 0;

classConnector::classConnector(QObject *parent)
    : QObject(parent)
    , m_socket(new QTcpSocket(this))
{
    m_deadline.setSingleShot(true);
    m_deadline.setInterval(DefaultExchangeTimeoutMs);
    connect(&m_deadline, &QTimer::timeout, this, &classConnector::giveUp);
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
    m_givenUp = true;
    m_socket->abort();
    m_response.clear();
    m_incoming.clear();
    m_messageQueue.clear();
}

bool classConnector::isConnected() const
{
    return m_socket->state() != QAbstractSocket::UnconnectedState;
}

void classConnector::connectToEngine()
{
    if (isConnected())
        return;
    m_incoming.clear();
    m_frameWritten = false;
    m_givenUp = false;
    m_deadline.start();
    const QHostAddress host(m_address);
    if (host.isNull())
        m_socket->connectToHost(m_address, m_port);
    else
        m_socket->connectToHost(host, m_port);
}

void classConnector::onConnected()
{
    if (m_messageQueue.isEmpty()) {
        // Nothing to say (the queue was emptied while connecting): the engine would wait
        // for a frame that never comes.
        m_socket->disconnectFromHost();
        return;
    }
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_socket->write(m_messageQueue.constFirst());
    m_frameWritten = true;
}

void classConnector::onReadyRead()
{
    m_incoming += m_socket->readAll();
}

void classConnector::giveUp()
{
    // A connect that never completes, or an engine that keeps the connection open without
    // finishing its reply: the frame stays at the head for the next connection.
    m_givenUp = true;
    m_socket->abort();
}

void classConnector::onUnconnected()
{
    m_deadline.stop();
    // A connect that was refused, given up or reset never opened the socket: nothing to read.
    if (m_socket->isOpen())
        m_incoming += m_socket->readAll();
    bool acknowledged = false;
    // The engine closes the connection once it has replied, so only now is the reply whole;
    // a reply read in pieces is decoded once.
    if (!m_givenUp && m_frameWritten && !m_incoming.isEmpty()) {
        m_response = m_incoming;
        acknowledged = EngineReply::decode(m_response).accepted;
        if (acknowledged && !m_messageQueue.isEmpty())
            m_messageQueue.removeFirst();
        emit DataAvailable(QString::fromUtf8(m_response));
    }
    m_incoming.clear();
    m_frameWritten = false;
    m_givenUp = false;
    emit exchangeEnded(acknowledged);
}
