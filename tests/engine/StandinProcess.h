#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QStringList>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Runs the stand-in engine for one test on a port of its own, logging every frame it receives.
class StandinProcess
{
public:
    // Starts the stand-in with the given knobs on a free port (or the given one).
    explicit StandinProcess(const QStringList &knobs = {}, quint16 port = 0)
    {
        const QString log = m_folder.filePath(QStringLiteral("frames.log"));
        // The test's own knobs come last, so that they win over these.
        QStringList arguments = { QStringLiteral("--port"),       QString::number(port),
                                  QStringLiteral("--log"),        log,
                                  QStringLiteral("--data"),       m_folder.path(),
                                  QStringLiteral("--exit-after"), QStringLiteral("120") };
        arguments += knobs;
        m_process.setProgram(QStringLiteral(LUMIVOX_STANDIN));
        m_process.setArguments(arguments);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        // The stand-in prints "port <n>" once it listens.
        while (m_port == 0 && m_process.waitForReadyRead(10000)) {
            const QByteArray line = m_process.readLine().trimmed();
            if (line.startsWith("port "))
                m_port = quint16(line.mid(5).toUInt());
        }
        EXPECT_NE(m_port, 0) << "the stand-in did not start";
    }

    ~StandinProcess()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }

    quint16 port() const { return m_port; }
    QString dataFolder() const { return m_folder.path(); }

    // True when the stand-in ends by itself, with exit code 0, within the time given.
    bool endsCleanlyWithin(int timeoutMs)
    {
        return m_process.waitForFinished(timeoutMs)
            && m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }

    // Every frame received so far, without its terminating NUL, in arrival order.
    QList<QByteArray> frames() const
    {
        QFile file(m_folder.filePath(QStringLiteral("frames.log")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QList<QByteArray> result = file.readAll().split('\0');
        result.removeLast(); // after the last terminator
        return result;
    }

    // A loopback port on which nothing listens (bound, read back and released at once).
    static quint16 closedPort()
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        return server.serverPort();
    }

private:
    QTemporaryDir m_folder;
    QProcess m_process;
    quint16 m_port = 0;
};
