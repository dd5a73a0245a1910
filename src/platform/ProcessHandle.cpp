#include "ProcessHandle.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <utility>

// The system calls are made directly: the C library's wrappers lack C linkage in some versions.

ProcessHandle ProcessHandle::of(qint64 pid)
{
    if (pid <= 0)
        return {};
    return ProcessHandle(int(::syscall(SYS_pidfd_open, pid_t(pid), 0)));
}

ProcessHandle::~ProcessHandle()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

ProcessHandle::ProcessHandle(ProcessHandle &&other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
{
}

ProcessHandle &ProcessHandle::operator=(ProcessHandle &&other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

ProcessHandle ProcessHandle::duplicate() const
{
    return ProcessHandle(m_fd < 0 ? -1 : ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0));
}

bool ProcessHandle::isRunning() const
{
    return m_fd >= 0 && !endedWithin(0);
}

bool ProcessHandle::endedWithin(int ms) const
{
    pollfd ended { m_fd, POLLIN, 0 };
    int ready;
    do
        ready = ::poll(&ended, 1, ms);
    while (ready < 0 && errno == EINTR);
    return ready > 0;
}

bool ProcessHandle::signal(int number) const
{
    return ::syscall(SYS_pidfd_send_signal, m_fd, number, nullptr, 0) == 0;
}

bool ProcessHandle::end(int graceMs)
{
    if (!isRunning())
        return true;
    if (signal(SIGTERM) && endedWithin(graceMs))
        return true;
    // A program that is ending already cannot be signalled again, and ends all the same.
    signal(SIGKILL);
    return endedWithin(1000);
}
