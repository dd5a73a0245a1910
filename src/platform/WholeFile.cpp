#include "WholeFile.h"

#include "SystemError.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>
#include <QScopeGuard>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace WholeFile {

namespace {

constexpr qint64 Megabyte = 1024 * 1024;

// Why an item that is there is not read as a file; empty for a regular file.
QString notAFile(const struct stat &status)
{
    if (S_ISREG(status.st_mode))
        return {};
    if (S_ISDIR(status.st_mode))
        return QStringLiteral("It is a folder, not a file.");
    return QStringLiteral("It is not a plain file but a pipe, a device or a socket, which is "
                          "never read.");
}

QString tooLarge(qint64 maxBytes)
{
    return QStringLiteral("The file is larger than %1 MB.").arg(maxBytes / Megabyte);
}

} // namespace

std::optional<QByteArray> read(const QString &path, qint64 maxBytes, QString &error)
{
    const auto fail = [&](const QString &why) {
        error = why;
        return std::nullopt;
    };
    const QByteArray name = QFile::encodeName(path);
    struct stat status
    {
    };
    // Looked at before it is opened: opening a pipe for reading waits for a writer.
    if (::stat(name.constData(), &status) != 0)
        return fail(systemError(errno));
    if (const QString why = notAFile(status); !why.isEmpty())
        return fail(why);
    if (status.st_size > maxBytes)
        return fail(tooLarge(maxBytes));

    // Without waiting, and looked at again once open, for whatever took the name meanwhile.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return fail(systemError(errno));
    const auto closing = qScopeGuard([fd] { ::close(fd); });
    if (::fstat(fd, &status) != 0)
        return fail(systemError(errno));
    if (const QString why = notAFile(status); !why.isEmpty())
        return fail(why);

    // One byte more than allowed tells a file at the cap from one that grew past it.
    QByteArray bytes(std::min<qint64>(status.st_size, maxBytes) + 1, Qt::Uninitialized);
    qint64 done = 0;
    for (;;) {
        if (done == bytes.size()) {
            if (done > maxBytes)
                return fail(tooLarge(maxBytes));
            bytes.resize(std::min(maxBytes + 1, done * 2));
        }
        const ssize_t n = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return fail(systemError(errno));
        if (n == 0)
            break;
        done += n;
    }
    bytes.truncate(done);
    return bytes;
}

bool write(const QString &path,
           QIODevice &source,
           QString &error,
           const std::function<bool()> &cancelled)
{
    QSaveFile file(path);
    const auto fail = [&](const QString &why) {
        file.cancelWriting();
        error = why;
        return false;
    };
    // Unbuffered, so that a write that fails (a full disk, a size limit) says so here. Buffered,
    // it would fail first in the flush inside commit(), which does not count it and puts an
    // empty or cut file in the old one's place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(file.errorString());
    char chunk[64 * 1024];
    for (;;) {
        if (cancelled && cancelled())
            return fail(QString());
        const qint64 got = source.read(chunk, sizeof chunk);
        if (got < 0)
            return fail(source.errorString());
        if (got == 0)
            break;
        // A write that stops short is asked for the rest, which then fails with the reason.
        for (qint64 done = 0; done < got;) {
            const qint64 put = file.write(chunk + done, got - done);
            if (put <= 0)
                return fail(file.errorString());
            done += put;
        }
    }
    // The file system may take the bytes and find no room for them only when it stores them.
    if (::fsync(file.handle()) != 0 && errno != EINVAL)
        return fail(systemError(errno));
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

bool write(const QString &path, QByteArrayView bytes, QString &error)
{
    QByteArray data = QByteArray::fromRawData(bytes.data(), bytes.size());
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    return write(path, buffer, error);
}

} // namespace WholeFile
