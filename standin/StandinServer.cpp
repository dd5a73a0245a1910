/*
 * Serves the command protocol over TCP. accept gives each new socket its own buffer and collects
 * bytes up to the first NUL. frameReceived logs that frame and passes its command to the shared
 * StandinShow unless the frame is refused, then answers as the options say. sendReply sends the
 * answer whole or in timed pieces, and endReply then closes the connection, holds it open or
 * starts endless streaming. m_framesSeen counts frames over all connections, so the reject count
 * runs server-wide rather than per connection.
 */
#include "StandinServer.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace {

// Far above any section block a project can hold.
constexpr qsizetype MaxFrameBytes = 16 * 1024 * 1024;

} // namespace

StandinServer::StandinServer(const Options &options, StandinShow &show)
    : m_options(options)
    , m_show(show)
{
    connect(&m_server, &QTcpServer::newConnection, this, &StandinServer::accept);
    if (!m_options.logPath.isEmpty()) {
        m_log.setFileName(m_options.logPath);
        // A log file that fails to open stays closed, and frameReceived then skips logging without
        // error.
        m_log.open(QIODevice::WriteOnly | QIODevice::Append);
    }
}

bool StandinServer::listen()
{
    // A port of 0 lets the system pick one; port() reports the port actually bound.
    return m_server.listen(m_options.address, m_options.port);
}

void StandinServer::accept()
{
    // One newConnection signal can stand for several waiting connections, so the loop drains them
    // all.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        // The socket is its own context, so it is deleted once the peer or the server ends the
        // connection.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // Bytes of the frame so far; only the first frame of a connection counts.
        auto buffer = std::make_shared<QByteArray>();
        // Held by shared pointers because the lambda is copied into the connection and outlives
        // this loop pass; each connection gets its own pair.
        auto done = std::make_shared<bool>(false);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer, done] {
            const QByteArray bytes = socket->readAll();
            if (*done)
                return; // whatever follows the first frame is read and dropped
            *buffer += bytes;
            // For the bytes "7::command::play\0more", end is 16 and the frame is
            // "7::command::play"; "more" is dropped.
            const qsizetype end = buffer->indexOf('\0');
            if (end < 0) {
                // A peer that never ends its frame cannot make the engine hold unbounded memory.
                if (buffer->size() > MaxFrameBytes)
                    socket->abort();
                return;
            }
            *done = true;
            frameReceived(socket, buffer->left(end));
        });
    }
}

void StandinServer::frameReceived(QTcpSocket *socket, const QByteArray &frame)
{
    if (m_log.isOpen()) {
        m_log.write(frame);
        // One NUL byte after each frame keeps the frames apart in the log, as they were on the
        // wire.
        m_log.write("", 1);
        m_log.flush();
    }
    // For "12::section::delete::3" the id is "12" and the command is "section::delete::3". A frame
    // with no "::" is all id: nothing is executed, but it is still answered.
    const qsizetype separator = frame.indexOf("::");
    const QByteArray id = separator < 0 ? frame : frame.left(separator);
    // The post-increment counts every frame, even one without "::". With reject 2, the first two
    // frames are refused.
    const bool refused = m_framesSeen++ < m_options.reject;
    if (!refused && separator >= 0)
        m_show.execute(QString::fromUtf8(frame.mid(separator + 2)));

    // The frame has already been logged and executed; the connection just stays open with no
    // answer.
    if (m_options.silent)
        return;
    if (m_options.dropWithoutReply) {
        socket->disconnectFromHost();
        return;
    }
    // A raw reply replaces the ERROR reply too, yet a refused frame is still not executed.
    const QByteArray reply
        = m_options.rawReply.isEmpty() ? replyTo(id, refused) : m_options.rawReply;
    if (m_options.delayMs <= 0) {
        sendReply(socket, reply);
        return;
    }
    // The socket may disconnect and be deleted during the delay; the QPointer then reads null and
    // nothing is sent.
    QPointer<QTcpSocket> guard(socket);
    QTimer::singleShot(m_options.delayMs, this, [this, guard, reply] {
        if (guard)
            sendReply(guard, reply);
    });
}

QByteArray StandinServer::replyTo(const QByteArray &id, bool refused) const
{
    const QByteArray state = m_show.playing() ? "0" : "1";
    // Playing at run time 3.25 with fps 60, id "7" gets "7::OK::60::0::3.250". No terminator is
    // appended.
    return id + "::" + (refused ? "ERROR" : "OK") + "::" + QByteArray::number(m_options.fps)
        + "::" + state + "::" + QByteArray::number(m_show.runTime(), 'f', 3);
}

void StandinServer::sendReply(QTcpSocket *socket, const QByteArray &reply)
{
    // The piece count is clamped to between 1 and the reply length. For a 19-byte reply, split 4
    // gives pieces of 5, 5, 5 and 4 bytes; split 50 becomes 19 one-byte pieces.
    const int pieces = qBound(1, m_options.splitPieces, int(qMax<qsizetype>(1, reply.size())));
    if (pieces == 1) {
        socket->write(reply);
        endReply(socket);
        return;
    }
    const qsizetype size = (reply.size() + pieces - 1) / pieces;
    QPointer<QTcpSocket> guard(socket);
    for (int piece = 0; piece < pieces; ++piece) {
        const QByteArray part = reply.mid(piece * size, size);
        const bool last = piece == pieces - 1;
        // Piece n fires at n times the gap: with the default 20 ms that is 0, 20, 40 and so on.
        // Only the last piece ends the reply.
        QTimer::singleShot(piece * m_options.splitGapMs, this, [this, guard, part, last] {
            if (!guard)
                return;
            guard->write(part);
            guard->flush();
            if (last)
                endReply(guard);
        });
    }
}

void StandinServer::endReply(QTcpSocket *socket)
{
    // stream wins over hold. Without either, disconnectFromHost still lets the queued bytes go out
    // before closing.
    if (m_options.stream)
        streamForever(socket);
    else if (!m_options.holdAfterReply)
        socket->disconnectFromHost();
}

void StandinServer::streamForever(QTcpSocket *socket)
{
    // Topped up only when what was written before has gone out, so the stand-in's own memory
    // stays bounded while the peer reads slowly or not at all.
    static const QByteArray filler(64 * 1024, '~');
    const auto topUp = [socket] {
        // A filler is written only when less than one filler's worth is waiting, so at most about
        // 128 KiB sits in the socket's buffer.
        if (socket->bytesToWrite() < filler.size())
            socket->write(filler);
    };
    connect(socket, &QTcpSocket::bytesWritten, socket, topUp);
    // The first call starts the stream; after that each bytesWritten signal tops it up.
    topUp();
}
