#pragma once

#include "TableRow.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A camera file: the key points of a camera path, one line of exactly thirteen Tab-separated
// values each, with no heading line. Values are never parsed. The Camera Editor reads a file
// into its grid and writes the grid back.
namespace CameraFile {

inline constexpr int Fields = 13;

// The headings of the thirteen values, and the values of the first key point of a new file.
const QStringList &headings();
const QStringList &firstKeyPoint();

struct Contents
{
    QList<QStringList> keyPoints;
    // A line had neither 0 nor 13 fields: reading stopped there, and the key points before it
    // are kept.
    bool malformed = false;
};

// Key points of a file's text. Lines may end in CR, LF or CR LF; blanks around a line are
// dropped and every blank inside it separates one field; ";" lines and empty lines are skipped.
Contents read(const QString &text);
// One line per key point, its values joined by Tab and ended by LF.
QString write(const QList<QStringList> &keyPoints);
// Why a key point's thirteen values, as the line of a file, would not read back as they are;
// nothing when they would.
std::optional<TableRow::Refusal> refusal(const QStringList &values, const TableRow::Line &line);

// The pool-relative path under which a typed name is saved: ".cam" is appended unless the name
// already ends so, in any letter case. Nothing for a name that is empty, begins with "/" or
// holds an empty, "." or ".." folder name.
std::optional<QString> savedName(const QString &typed);

} // namespace CameraFile
