#pragma once

#include <QString>

// A lock that one process at a time holds on a file, for as long as the object lives. The
// system lets it go with the process however that ends, so a program that crashed holds
// nothing, and a lock file left on disk is taken again by the next one. Programs that this
// process starts do not inherit it.
class ProcessLock
{
public:
    enum class State {
        // This object holds the lock.
        Held,
        // Another holds it: another process, or another object of this one.
        HeldElsewhere,
        // The lock file could not be opened (a missing or read-only folder); why() says why.
        Unavailable,
    };

    // Tries once, without waiting; the file is made when it is missing.
    explicit ProcessLock(const QString &path);
    ~ProcessLock();
    ProcessLock(const ProcessLock &) = delete;
    ProcessLock &operator=(const ProcessLock &) = delete;

    State state() const { return m_state; }
    // The system's words for why the lock is Unavailable; empty otherwise.
    QString why() const { return m_why; }

private:
    int m_handle = -1;
    State m_state = State::Unavailable;
    QString m_why;
};
