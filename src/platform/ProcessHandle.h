#pragma once

#include <QtGlobal>

// A program that was started, known by a handle of the system's for as long as the handle
// lives: whatever number the system gives another program once this one has ended, the handle
// still means this one. An empty handle means no program, which is never running.
class ProcessHandle
{
public:
    ProcessHandle() = default;
    // The running program of that number; empty when there is none, or the system gives no
    // handles, and then errno says which.
    static ProcessHandle of(qint64 pid);
    ~ProcessHandle();
    ProcessHandle(ProcessHandle &&other) noexcept;
    ProcessHandle &operator=(ProcessHandle &&other) noexcept;
    ProcessHandle(const ProcessHandle &) = delete;
    ProcessHandle &operator=(const ProcessHandle &) = delete;

    // A second handle on the same program, for a holder of its own.
    ProcessHandle duplicate() const;
    bool isEmpty() const { return m_fd < 0; }
    // Becomes readable once the program has ended, whoever reaps it; -1 for an empty handle.
    int descriptor() const { return m_fd; }
    bool isRunning() const;
    // Asks the program to end and waits for it up to the grace period, then ends it by force
    // and waits for that; true once it has ended.
    bool end(int graceMs);

private:
    explicit ProcessHandle(int fd)
        : m_fd(fd)
    {
    }
    bool endedWithin(int ms) const;
    bool signal(int number) const;

    int m_fd = -1;
};
