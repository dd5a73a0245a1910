#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>

class QIODevice;

// The program's one way to read a file and its one way to write one. Reading takes only a
// regular file, and only up to a size the caller names, since the files come from the user's
// folders: a pipe or device found where a file is expected never blocks the program or fills
// its memory. Writing puts the bytes whole at the place or leaves what was there.
namespace WholeFile {

// The bytes of the regular file at the path, when it holds at most maxBytes (a whole number of
// megabytes); nothing, with why in error, for a file that is missing, a folder, a pipe, device
// or socket (refused before it is opened), a larger file, or one that cannot be read.
std::optional<QByteArray> read(const QString &path, qint64 maxBytes, QString &error);

// Writes what the source holds from its position to its end into a temporary file beside the
// path, which replaces the file at the path only once every byte has reached it. False when it
// could not be written, with why in error (empty when cancelled returned true on the way); the
// file at the path is then as it was.
bool write(const QString &path,
           QIODevice &source,
           QString &error,
           const std::function<bool()> &cancelled = {});
// The same for bytes in memory.
bool write(const QString &path, QByteArrayView bytes, QString &error);

} // namespace WholeFile
