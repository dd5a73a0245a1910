#include "ProgramStart.h"

#include <QFile>
#include <QProcess>

#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

ProgramStart::ProgramStart(QObject *parent)
    : QObject(parent)
{
    m_period.setSingleShot(true);
    connect(&m_period, &QTimer::timeout, this, &ProgramStart::stopWatching);
    connect(&m_ended, &QSocketNotifier::activated, this, &ProgramStart::programEnded);
}

ProgramStart::~ProgramStart()
{
    m_ended.setEnabled(false);
    if (m_processHandle >= 0)
        ::close(m_processHandle);
}

QString ProgramStart::start(const QString &program,
                            const QStringList &arguments,
                            const QString &workingFolder,
                            int startPeriodMs)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingFolder);
    if (m_errorOutput.open())
        process.setStandardErrorFile(m_errorOutput.fileName());
    qint64 pid = 0;
    if (!process.startDetached(&pid))
        return QStringLiteral("Could not start ") + program + QStringLiteral(": ")
            + process.errorString();
    m_watching = true;
    m_period.start(startPeriodMs);
    watch(pid);
    return QString();
}

void ProgramStart::watch(qint64 pid)
{
    // The program is not our child (it is to outlive us), so its end is seen through a process
    // handle rather than a wait; that also sees a program that nobody reaps.
    // Called directly: the C library's wrapper lacks C linkage in some versions.
    m_processHandle = int(::syscall(SYS_pidfd_open, pid_t(pid), 0));
    if (m_processHandle >= 0) {
        m_ended.setSocket(m_processHandle);
        m_ended.setEnabled(true);
    } else if (errno == ESRCH) {
        // Ended and reaped already.
        QMetaObject::invokeMethod(this, &ProgramStart::programEnded, Qt::QueuedConnection);
    } else {
        // A system without process handles: the program runs unwatched.
        QMetaObject::invokeMethod(this, &ProgramStart::stopWatching, Qt::QueuedConnection);
    }
}

void ProgramStart::programEnded()
{
    if (!m_watching)
        return;
    // Disarmed before anyone hears of the end: a handler that shows a modal box runs an event
    // loop, in which the ended program's handle, still readable, would report it again and
    // again, a box inside each box.
    disarm();
    QFile file(m_errorOutput.fileName());
    const QByteArray output
        = file.open(QIODevice::ReadOnly) ? file.read(MaxOutputBytes) : QByteArray();
    emit endedEarly(QString::fromUtf8(output).trimmed());
    emit watchEnded();
}

void ProgramStart::stopWatching()
{
    if (!m_watching)
        return;
    disarm();
    emit watchEnded();
}

void ProgramStart::disarm()
{
    m_watching = false;
    m_period.stop();
    m_ended.setEnabled(false);
}
