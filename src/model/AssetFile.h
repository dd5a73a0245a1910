#pragma once

#include "platform/FolderItem.h"

#include <QString>

#include <optional>

// Whole-file reading and writing of the text files that the editors edit (path, camera and text
// files, code templates), through the program's one reading and writing routine.
namespace AssetFile {

// Larger files are refused: the editors hold a file whole in a grid or a text field.
inline constexpr qint64 MaxBytes = 16 * 1024 * 1024;

// A text file's characters, and whether its bytes were taken one per character because they
// are not UTF-8 (textOfBytes); such a text is written back in the same way, byte for byte.
struct Text
{
    QString text;
    bool latin1 = false;
};

// The file an editor's text was read from, and how: an editor that saves under a name the user
// gives writes one byte per character only back into that file. Under any other name the text
// is a new file, in UTF-8.
struct Origin
{
    FolderItem file;
    bool latin1 = false;

    // Whether the text is written into the target one byte per character.
    bool latin1For(const FolderItem &target) const { return latin1 && target == file; }
};

// The text of a regular file of at most maxBytes; nothing, with the reason in error, when it
// cannot be read. A file that is not UTF-8 is named in a Warning of the trace log.
std::optional<Text> read(const FolderItem &file, QString &error, qint64 maxBytes = MaxBytes);
// Writes the text in the encoding it was read in; false, with the reason in error, when it could
// not be written, and the old file then stays.
bool write(const FolderItem &file, const QString &text, bool latin1, QString &error);

// The text with every line end (CR, LF or CR LF) turned into LF.
QString withUnixLineEnds(const QString &text);

} // namespace AssetFile
