#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

// Another process that takes the lock on a folder, as a second editor would, and holds it until
// it is killed. Killed, it ends as a crashed program does.
class LockHolderProcess
{
public:
    explicit LockHolderProcess(const QString &path)
    {
        const QByteArray name = QFile::encodeName(path);
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            // Only calls that are safe in the child of a process with threads. Nothing of the
            // test's own is kept, its locks least of all: a second program has none of them.
            for (int inherited = 3; inherited < 1024; ++inherited) {
                if (inherited != ready[1])
                    ::close(inherited);
            }
            const int folder = ::open(name.constData(), O_RDONLY | O_DIRECTORY);
            const char held = folder >= 0 && ::flock(folder, LOCK_EX | LOCK_NB) == 0 ? '1' : '0';
            if (::write(ready[1], &held, 1) != 1)
                ::_exit(1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char held = '0';
        m_holds = m_pid > 0 && ::read(ready[0], &held, 1) == 1 && held == '1';
        ::close(ready[0]);
    }
    ~LockHolderProcess() { kill(); }
    LockHolderProcess(const LockHolderProcess &) = delete;
    LockHolderProcess &operator=(const LockHolderProcess &) = delete;

    // Whether it took the lock.
    bool holds() const { return m_holds; }
    // Ends it at once, with no chance to let anything go, and waits until it is gone.
    void kill()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    bool m_holds = false;
};
