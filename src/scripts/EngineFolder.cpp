#include "EngineFolder.h"

#include "platform/FolderItem.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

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

// There is no sync to disk: every engine file is generated again from the project at each load
// and run, and a sync per file would make writing thousands of section files many times slower
// than the writing itself. The rename alone keeps readers from ever seeing half a file.
bool EngineFolder::write(const QString &name, const QByteArray &bytes, QString *error) const
{
    const auto fail = [&](int code) {
        if (error)
            *error = m_path + u'/' + name + QStringLiteral(": ") + systemError(code);
        return false;
    };
    if (m_fd < 0)
        return fail(m_openError);
    // The process number keeps two editors writing the same data folder apart.
    static const QByteArray process = QByteArray::number(QCoreApplication::applicationPid());
    const QByteArray target = QFile::encodeName(name);
    const QByteArray temporary = '.' + target + '.' + process + ".tmp";

    const int fd
        = ::openat(m_fd, temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return fail(errno);
    const int writeError = writeAll(fd, bytes) ? 0 : errno;
    const int closeError = ::close(fd) == 0 ? 0 : errno;
    int renameError = 0;
    if (!writeError && !closeError
        && ::renameat(m_fd, temporary.constData(), m_fd, target.constData()) != 0)
        renameError = errno;
    if (writeError || closeError || renameError) {
        ::unlinkat(m_fd, temporary.constData(), 0);
        return fail(writeError ? writeError : closeError ? closeError : renameError);
    }
    return true;
}
