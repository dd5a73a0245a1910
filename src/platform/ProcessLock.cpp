#include "ProcessLock.h"

#include "SystemError.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

ProcessLock::ProcessLock(const QString &path)
{
    // A lock on the open file, not a record of the holder's number: the system itself knows
    // whether the holder lives, and no number of a dead process can be taken for a live one.
    // No link is followed and no pipe is waited on in the lock file's place.
    m_handle = ::open(QFile::encodeName(path).constData(),
                      O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK,
                      0644);
    if (m_handle < 0) {
        m_why = systemError(errno);
        return;
    }
    struct stat status
    {
    };
    if (::fstat(m_handle, &status) != 0 || !S_ISREG(status.st_mode)) {
        m_why = QStringLiteral("It is not a plain file.");
        ::close(m_handle);
        m_handle = -1;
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
    if (errno == EWOULDBLOCK) {
        m_state = State::HeldElsewhere;
    } else {
        m_why = systemError(errno);
    }
    ::close(m_handle);
    m_handle = -1;
}

ProcessLock::~ProcessLock()
{
    // Closing the file lets the lock go; the file stays for the next holder.
    if (m_handle >= 0)
        ::close(m_handle);
}
