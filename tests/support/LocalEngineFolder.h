#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QTemporaryDir>

#include <csignal>
#include <sys/types.h>

// An engine folder whose local engine is the stand-in, started through a small launcher that
// gives it a free port (or the one asked for) and a frame log, writes the port where the test
// can read it, and notes every start. The engine folder is one of its own, or the one given.
class LocalEngineFolder
{
public:
    explicit LocalEngineFolder(quint16 port = 0, const QString &engineFolder = QString())
        : m_engineFolder(engineFolder.isEmpty() ? m_root.filePath(QStringLiteral("Engines/Marovin"))
                                                : engineFolder)
    {
        const QString marovin = m_engineFolder;
        QDir().mkpath(marovin + QStringLiteral("/Repository"));
        QFile font(marovin + QStringLiteral("/Repository/font.tga"));
        font.open(QIODevice::WriteOnly);
        font.write("font");
        QFile launcher(marovin + QStringLiteral("/Marovin"));
        launcher.open(QIODevice::WriteOnly | QIODevice::Truncate);
        launcher.write("#!/bin/sh\necho $$ >> '" + pidFile().toUtf8()
                       + "'\nexec '" LUMIVOX_STANDIN "' --port " + QByteArray::number(port)
                       + " --log '" + log().toUtf8() + "' --data '" + marovin.toUtf8()
                       + "/data' --exit-after 60 > '" + portFile().toUtf8() + "'\n");
        launcher.setPermissions(launcher.permissions() | QFile::ExeOwner);
    }
    ~LocalEngineFolder()
    {
        // Each launcher's process became a stand-in, which would otherwise run on a while.
        for (const qint64 pid : pids()) {
            if (pid > 0)
                ::kill(pid_t(pid), SIGTERM);
        }
    }
    QString enginesFolder() const { return QFileInfo(m_engineFolder).path(); }
    QString engineFolder() const { return m_engineFolder; }
    QString log() const { return m_root.filePath(QStringLiteral("frames.log")); }
    QString portFile() const { return m_root.filePath(QStringLiteral("port")); }
    QString pidFile() const { return m_root.filePath(QStringLiteral("pid")); }
    // How often the engine was started.
    int starts() const { return int(pids().size()); }
    // The process of each start, in the order of the starts.
    QList<qint64> pids() const
    {
        QList<qint64> pids;
        for (const QByteArray &line : startedProcesses())
            pids.append(line.toLongLong());
        return pids;
    }
    quint16 port() const
    {
        QFile file(portFile());
        if (!file.open(QIODevice::ReadOnly))
            return 0;
        const QByteArray line = file.readLine().trimmed();
        return line.startsWith("port ") ? quint16(line.mid(5).toUInt()) : 0;
    }
    QList<QByteArray> frames() const
    {
        QFile file(log());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QList<QByteArray> result = file.readAll().split('\0');
        result.removeLast();
        return result;
    }

private:
    QList<QByteArray> startedProcesses() const
    {
        QFile file(pidFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QList<QByteArray> pids = file.readAll().split('\n');
        pids.removeAll(QByteArray());
        return pids;
    }

    QTemporaryDir m_root;
    QString m_engineFolder;
};
