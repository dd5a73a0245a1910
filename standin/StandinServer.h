#pragma once

#include "StandinShow.h"

#include <QFile>
#include <QHostAddress>
#include <QObject>
#include <QTcpServer>

class QTcpSocket;

// The stand-in engine's side of the command protocol: one NUL-terminated frame per
// connection, answered with "<id>::OK::<fps>::<state>::<run time>", then the connection is
// closed. The knobs make it misbehave in the ways the editor has to survive.
class StandinServer : public QObject
{
    Q_OBJECT
public:
    struct Options
    {
        QHostAddress address = QHostAddress::LocalHost;
        quint16 port = 28000;
        int fps = 60;
        // The first this many frames are refused with "ERROR" and not carried out.
        qint64 reject = 0;
        // Replaces the whole reply text (tests of odd replies); the frame is still carried out.
        QByteArray rawReply;
        int delayMs = 0;
        // The reply goes out in this many pieces, splitGapMs apart.
        int splitPieces = 1;
        int splitGapMs = 20;
        // Keeps every connection open and never answers.
        bool silent = false;
        // Closes every connection without answering.
        bool dropWithoutReply = false;
        // Answers, then keeps the connection open.
        bool holdAfterReply = false;
        // Follows the answer with bytes that never end, as fast as the peer takes them.
        bool stream = false;
        QString logPath;
    };

    StandinServer(const Options &options, StandinShow &show);

    bool listen();
    quint16 port() const { return m_server.serverPort(); }
    QString errorString() const { return m_server.errorString(); }

private:
    void accept();
    void frameReceived(QTcpSocket *socket, const QByteArray &frame);
    QByteArray replyTo(const QByteArray &id, bool refused) const;
    void sendReply(QTcpSocket *socket, const QByteArray &reply);
    void endReply(QTcpSocket *socket);
    void streamForever(QTcpSocket *socket);

    Options m_options;
    StandinShow &m_show;
    QTcpServer m_server;
    QFile m_log;
    qint64 m_framesSeen = 0;
};
