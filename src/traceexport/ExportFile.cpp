/*
 * Streams the source into a QSaveFile in 64 KiB chunks and checks for a cancel before each read.
 * Any early return skips commit, so the target stays as it was.
 */
#include "ExportFile.h"

#include "ExportProgress.h"

#include <QIODevice>
#include <QSaveFile>

bool ExportFile::save(const QString &path,
                      QIODevice &source,
                      QString *error,
                      const ExportProgress *progress)
{
    QSaveFile file(path);
    // Stores the reason only if the caller asked for one and yields false, so every failure path
    // is a single return.
    const auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    char chunk[64 * 1024];
    for (;;) {
        if (progress && progress->cancelled())
            return fail(QString());
        const qint64 read = source.read(chunk, sizeof chunk);
        if (read < 0)
            return fail(source.errorString());
        if (read == 0)
            break;
        if (file.write(chunk, read) != read)
            return fail(file.errorString());
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}
