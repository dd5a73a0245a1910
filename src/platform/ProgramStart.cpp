#include "ProgramStart.h"

#include <QFile>
#include <QProcess>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

// The log at the path, emptied, open for reading and appending; -1 when there is none to be
// had. Whatever else has the name is left alone: no link is followed and no pipe waited on.
int openLog(const QString &path)
{
    if (path.isEmpty())
        return -1;
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDWR | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                          0666);
    if (fd < 0)
        return -1;
    struct stat status
    {
    };
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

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
    if (m_errorLog >= 0)
        ::close(m_errorLog);
}

QString ProgramStart::start(const QString &program,
                            const QStringList &arguments,
                            const QString &workingFolder,
                            const QString &errorLog,
                            int startPeriodMs)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingFolder);
    m_errorLog = openLog(errorLog);
    // Appended to, so that a program still running from an earlier start writes on after
    // this one's output rather than over it. Named through the open log, the program gets
    // the very file that was emptied, whatever took its name meanwhile.
    if (m_errorLog >= 0)
        process.setStandardErrorFile(QStringLiteral("/proc/self/fd/%1").arg(m_errorLog),
                                     QIODevice::Append);
    qint64 pid = 0;
    if (!process.startDetached(&pid)) {
        disarm();
        return QStringLiteral("Could not start ") + program + QStringLiteral(": ")
            + process.errorString();
    }
    m_watching = true;
    m_period.start(startPeriodMs);
    watch(pid);
    return QString();
}

void ProgramStart::watch(qint64 pid)
{
    // The program is not our child (it is to outlive us), so its end is seen through a process
    // handle rather than a wait; that also sees a program that nobody reaps.
    m_process = ProcessHandle::of(pid);
    if (!m_process.isEmpty()) {
        m_ended.setSocket(m_process.descriptor());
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
    QByteArray output(MaxOutputBytes, Qt::Uninitialized);
    const ssize_t got
        = m_errorLog >= 0 ? ::pread(m_errorLog, output.data(), size_t(output.size()), 0) : 0;
    output.truncate(std::max<ssize_t>(got, 0));
    // Disarmed before anyone hears of the end: a handler that shows a modal box runs an event
    // loop, in which the ended program's handle, still readable, would report it again and
    // again, a box inside each box.
    disarm();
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
    if (m_errorLog >= 0)
        ::close(m_errorLog);
    m_errorLog = -1;
}
