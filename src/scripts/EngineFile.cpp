#include "EngineFile.h"

#include "platform/FolderItem.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace EngineFile {

namespace {

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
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

// There is no sync to disk: every engine file is generated again from the project at each load
// and run, and a sync per file would make writing thousands of section files many times slower
// than the writing itself. The rename alone keeps readers from ever seeing half a file.
bool write(const FolderItem &folder, const QString &name, const QByteArray &bytes, QString *error)
{
    const auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (folder.isNull())
        return fail(QStringLiteral("there is no folder to write ") + name
                    + QStringLiteral(" into"));
    const QByteArray target = QFile::encodeName(folder.child(name).absolutePath());
    // The process number keeps two editors writing the same data folder apart.
    static const QString process = QString::number(QCoreApplication::applicationPid());
    const QByteArray temporary = QFile::encodeName(
        folder.child(u'.' + name + u'.' + process + QStringLiteral(".tmp")).absolutePath());

    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return fail(QString::fromLocal8Bit(target) + QStringLiteral(": ") + systemError());
    const bool written = writeAll(fd, bytes);
    const QString writeError = written ? QString() : systemError();
    if (::close(fd) != 0 || !written) {
        const QString why = writeError.isEmpty() ? systemError() : writeError;
        ::unlink(temporary.constData());
        return fail(QString::fromLocal8Bit(target) + QStringLiteral(": ") + why);
    }
    if (std::rename(temporary.constData(), target.constData()) != 0) {
        const QString why = systemError();
        ::unlink(temporary.constData());
        return fail(QString::fromLocal8Bit(target) + QStringLiteral(": ") + why);
    }
    return true;
}

} // namespace EngineFile
