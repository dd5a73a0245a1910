#include "ProcessLock.h"

#include "SystemError.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

ProcessLock::ProcessLock(const QString &folder)
{
    // A lock on the open folder, not a record of the holder's number: the system itself knows
    // whether the holder lives, and no number of a dead process can be taken for a live one.
    // Opening a folder reads nothing and needs no right to write in it.
    m_handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_handle < 0) {
        m_why = systemError(errno);
        return;
    }
    int result;
    do {
        result = ::flock(m_handle, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        m_state = State::Held;
        return;
    }
    if (errno == EWOULDBLOCK)
        m_state = State::HeldElsewhere;
    else
        m_why = systemError(errno);
    ::close(m_handle);
    m_handle = -1;
}

ProcessLock::~ProcessLock()
{
    if (m_handle >= 0)
        ::close(m_handle);
}
