#pragma once

#include "platform/BinaryStream.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class classDemo;

// The binary project file: the project's settings, render targets, section table and the list
// of used pool files as one sequence of typed records, without tags or checksum. It works on
// bytes and on a project object, so loading and saving, tests and tools share it.
namespace ProjectFile {

// The version the writer writes; the reader takes 1 to 8 and anything above as 8.
inline constexpr char WrittenVersion[] = "8";

// A larger file is not read. A show of 100,000 sections of every type takes 14 MB; the cap
// leaves room for more than four times that.
inline constexpr qint64 MaxBytes = qint64(64) * 1024 * 1024;

struct ReadResult
{
    bool ok = false;
    // Why the file was refused: what was wrong, and at which byte.
    QString error;
    float version = 0.0f;
    ByteOrder order = ByteOrder::BigEndian;
    // Pool-relative entries with "/" between names; entries that could lead outside the pool
    // are left out with a warning in the trace log.
    QStringList usedPoolFiles;
};

// Every file below the data folder's "pool" as "/" followed by its path below it; empty when
// the project has no such folder.
QStringList usedPoolFiles(const classDemo &demo);

// The bytes of the project file. Texts that the format stores in one length byte are cut at a
// character boundary when longer than 255 bytes, and a used pool file that long is left out;
// both with a warning in the trace log. Table texts of any length are stored whole.
QByteArray write(const classDemo &demo,
                 const QStringList &usedPoolFiles,
                 ByteOrder order = ByteOrder::BigEndian);

// Reads a project file into the project. The file is parsed whole first, in big-endian order
// and, when that fails its checks, in little-endian order; the project changes only when one
// of them succeeds, and stays exactly as it was when the file is refused. Tables narrower than
// their sections' types need are widened, so every row has every cell its type addresses.
ReadResult read(QByteArrayView bytes, classDemo &demo);

// Writes the project file whole through a temporary file; false, with the reason, when the
// file could not be written. written gets the bytes put there.
bool save(const classDemo &demo,
          const QString &path,
          QString *error,
          QByteArray *written = nullptr);
// Reads the file at the path into the project; a file that cannot be read, is not a regular
// file or is larger than MaxBytes is refused. bytesRead gets the file's bytes when it was read.
ReadResult load(const QString &path, classDemo &demo, QByteArray *bytesRead = nullptr);

} // namespace ProjectFile
