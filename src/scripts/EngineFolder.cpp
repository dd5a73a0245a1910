#include "EngineFolder.h"

#include "platform/FolderItem.h"
#include "platform/SystemError.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file system cannot make or name a file without a name: the temporary name is used.
constexpr int NoUnnamedFiles = -1;

bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// The names inside an open folder, "." and ".." left out, in no order; empty when it cannot be
// read.
QList<QByteArray> namesIn(int folder)
{
    QList<QByteArray> result;
    // A listing of its own: the stream takes the descriptor it reads and closes it.
    const int fd = folder < 0 ? -1 : ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR *listing = fd < 0 ? nullptr : ::fdopendir(fd);
    if (!listing) {
        if (fd >= 0)
            ::close(fd);
        return result;
    }
    while (const dirent *entry = ::readdir(listing)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            result.append(QByteArray(entry->d_name));
    }
    ::closedir(listing);
    return result;
}

// Removes the item of the name in the open folder: a file, a link or a pipe itself, a folder
// with everything in it. Each folder is entered through its own descriptor, opened without
// following a link, so that nothing outside is reached whatever the items turn into meanwhile.
// 0 once the name is free, else the system's error code, the first one met.
int removeItem(int folder, const char *name)
{
    if (::unlinkat(folder, name, 0) == 0 || errno == ENOENT)
        return 0;
    if (errno != EISDIR)
        return errno;
    const int fd = ::openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int result = 0;
    for (const QByteArray &inside : namesIn(fd)) {
        const int failed = removeItem(fd, inside.constData());
        if (result == 0)
            result = failed;
    }
    ::close(fd);
    if (::unlinkat(folder, name, AT_REMOVEDIR) == 0)
        return 0;
    return result != 0 ? result : errno;
}

} // namespace

EngineFolder::EngineFolder(const FolderItem &folder)
    : m_path(folder.absolutePath())
{
    if (folder.isNull()) {
        m_openError = ENOENT;
        return;
    }
    m_fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0)
        m_openError = errno;
}

EngineFolder::~EngineFolder()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QList<QByteArray> EngineFolder::entries() const
{
    return namesIn(m_fd);
}

// There is no sync to disk: every engine file is generated again from the project at each load
// and run, and a sync per file would make writing thousands of section files many times slower
// than the writing itself. Naming a file only once it is whole keeps readers from ever seeing
// half of it.
bool EngineFolder::write(const QString &name,
                         const QByteArray &bytes,
                         QString *error,
                         Known known) const
{
    const QByteArray target = QFile::encodeName(name);
    // The name that stood in the way: the file's own, unless it was the temporary one.
    QByteArray blocked = target;
    const auto fail = [&](int code) {
        if (error) {
            *error = m_path + u'/' + QFile::decodeName(blocked) + QStringLiteral(": ")
                + systemError(code);
        }
        return false;
    };
    if (m_fd < 0)
        return fail(m_openError);
    int result = 0;
    switch (known) {
    case Known::Absent:
        result = writeNew(target, bytes);
        // Made meanwhile by someone else, it is looked at like any other.
        if (result == EEXIST)
            result = update(target, bytes, blocked);
        else if (result == NoUnnamedFiles)
            result = replace(target, bytes, false, blocked);
        break;
    case Known::Nothing:
        result = update(target, bytes, blocked);
        break;
    }
    return result == 0 || fail(result);
}

int EngineFolder::update(const QByteArray &target,
                         const QByteArray &bytes,
                         QByteArray &blocked) const
{
    // O_NONBLOCK: a pipe of that name is not waited on, only replaced.
    const int fd
        = ::openat(m_fd, target.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        if (errno != ENOENT)
            return replace(target, bytes, false, blocked);
        const int made = writeNew(target, bytes);
        return made == NoUnnamedFiles || made == EEXIST ? replace(target, bytes, false, blocked)
                                                        : made;
    }
    struct stat status
    {
    };
    const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    // Writing the same bytes again would change nothing but the file's time.
    const bool same = regular && status.st_size == bytes.size() && holds(fd, bytes);
    ::close(fd);
    return same ? 0 : replace(target, bytes, regular, blocked);
}

int EngineFolder::writeNew(const QByteArray &target, const QByteArray &bytes) const
{
    const int fd = ::openat(m_fd, ".", O_WRONLY | O_TMPFILE | O_CLOEXEC, 0666);
    if (fd < 0)
        return NoUnnamedFiles;
    if (!writeAll(fd, bytes)) {
        const int writeError = errno;
        ::close(fd);
        return writeError;
    }
    char path[32];
    std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
    const int linkError
        = ::linkat(AT_FDCWD, path, m_fd, target.constData(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
    const int closeError = ::close(fd) == 0 ? 0 : errno;
    if (linkError == EEXIST)
        return EEXIST;
    // Without /proc, say, the file cannot be named this way; the temporary name says why a
    // file cannot be written at all.
    if (linkError != 0)
        return NoUnnamedFiles;
    return closeError;
}

int EngineFolder::replace(const QByteArray &target,
                          const QByteArray &bytes,
                          bool regularFile,
                          QByteArray &blocked) const
{
    // The process number keeps two editors writing the same data folder apart.
    static const QByteArray process = QByteArray::number(QCoreApplication::applicationPid());
    const QByteArray temporary = '.' + target + '.' + process + ".tmp";

    // Made new, so that whatever else has the name (a link, a pipe, a folder, a file left by an
    // editor that ended) is neither followed, nor waited on, nor written into; such an item is
    // removed and the name taken once more. Left there, it would block the file for good.
    const auto makeTemporary = [&] {
        return ::openat(m_fd,
                        temporary.constData(),
                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                        0666);
    };
    int fd = makeTemporary();
    if (fd < 0 && errno == EEXIST) {
        const int removeError = removeItem(m_fd, temporary.constData());
        fd = removeError == 0 ? makeTemporary() : -1;
        if (fd < 0) {
            blocked = temporary;
            return removeError != 0 ? removeError : errno;
        }
    }
    if (fd < 0)
        return errno;
    int result = writeAll(fd, bytes) ? 0 : errno;
    const int closeError = ::close(fd) == 0 ? 0 : errno;
    if (result == 0)
        result = closeError;
    if (result == 0) {
        // A regular file is exchanged with the new one rather than renamed over: ext4 writes the
        // new file's blocks out at once on a rename that replaces another file, which costs far
        // more than removing the old one afterwards under the temporary name.
        if (regularFile
            && ::renameat2(m_fd, temporary.constData(), m_fd, target.constData(), RENAME_EXCHANGE)
                == 0) {
            ::unlinkat(m_fd, temporary.constData(), 0);
            return 0;
        }
        if (::renameat(m_fd, temporary.constData(), m_fd, target.constData()) == 0)
            return 0;
        result = errno;
    }
    ::unlinkat(m_fd, temporary.constData(), 0);
    return result;
}

bool EngineFolder::holds(int fd, const QByteArray &bytes)
{
    // One byte more than expected is asked for, so that a longer file does not compare equal.
    QByteArray read(bytes.size() + 1, Qt::Uninitialized);
    qsizetype done = 0;
    while (done < read.size()) {
        const ssize_t n = ::read(fd, read.data() + done, size_t(read.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        done += n;
    }
    return done == bytes.size()
        && std::memcmp(read.constData(), bytes.constData(), size_t(done)) == 0;
}
