#pragma once

#include <QString>

// A lock that one process at a time holds on a folder, for as long as the object lives. It is
// taken on the folder itself, not on a file inside: nothing in the folder can be removed or put
// in its way to lose it. The system lets it go with the process however that ends, so a program
// that crashed holds nothing. Programs that this process starts do not inherit it.
class ProcessLock
{
public:
    enum class State {
        // This object holds the lock.
        Held,
        // Another holds it: another process, or another object of this one.
        HeldElsewhere,
        // Whether another holds it cannot be told (the folder is missing, cannot be opened, or
        // its file system keeps no such locks); why() says why.
        Unavailable,
    };

    // Tries once, without waiting. A link to a folder locks the folder it leads to.
    explicit ProcessLock(const QString &folder);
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
