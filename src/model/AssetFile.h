#pragma once

#include "platform/FolderItem.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Whole-file reading and writing of the text assets that the asset editors edit (path, camera
// and text files). A read is capped, since the files come from the user's folders; a write goes
// into a temporary file that replaces the old one only once it is complete.
namespace AssetFile {

// Larger files are refused: the editors hold a file whole in a grid or a text field.
inline constexpr qint64 MaxBytes = 16 * 1024 * 1024;

// The file's bytes; nothing, with the reason in error, when it cannot be read or is too large.
std::optional<QByteArray> read(const FolderItem &file, QString &error);
// False, with the reason in error, when the file could not be written; the old one then stays.
bool write(const FolderItem &file, const QByteArray &bytes, QString &error);

// A text asset's characters, and whether its bytes were taken as Latin-1 because they are not
// UTF-8. Latin-1 gives every byte its own character, so such a file is written back byte for
// byte; a byte-order mark stays a character of the text.
struct Text
{
    QString text;
    bool latin1 = false;
};
Text decode(const QByteArray &bytes);
// The bytes of the text in the encoding it was read in; nothing when it holds a character that
// Latin-1 cannot hold.
std::optional<QByteArray> encode(const QString &text, bool latin1);

// The text with every line end (CR, LF or CR LF) turned into LF.
QString withUnixLineEnds(const QString &text);

} // namespace AssetFile
