#pragma once

#include "platform/FolderItem.h"
#include "platform/TextEncoding.h"

#include <QString>

#include <optional>

// Whole-file reading and writing of the text files that the editors edit (path, camera and text
// files, code templates), through the program's one reading and writing routine.
namespace AssetFile {

// Larger files are refused: the editors hold a file whole in a grid or a text field.
inline constexpr qint64 MaxBytes = 16 * 1024 * 1024;

// A text file's characters, and how its bytes held them (textOfFile): with a byte-order mark or
// not, in UTF-8, UTF-16 or UTF-32, or one byte per character because they are not UTF-8. Such a
// text is written back in the same way, byte for byte.
struct Text
{
    QString text;
    FileEncoding encoding;
};

// The file an editor's text was read from, and how: an editor that saves under a name the user
// gives writes the text in that file's encoding only back into that file. Under any other name
// the text is a new file, in UTF-8 without a mark.
struct Origin
{
    FolderItem file;
    FileEncoding encoding;

    // The encoding in which the text is written into the target.
    FileEncoding encodingFor(const FolderItem &target) const
    {
        return target == file ? encoding : FileEncoding();
    }
};

// The text of a regular file of at most maxBytes; nothing, with the reason in error, when it
// cannot be read or holds no text of the encoding its byte-order mark names. A file that is not
// UTF-8 is named in a Warning of the trace log.
std::optional<Text> read(const FolderItem &file, QString &error, qint64 maxBytes = MaxBytes);
// Writes the text in the encoding it was read in; false, with the reason in error, when it could
// not be written, and the old file then stays.
bool write(const FolderItem &file,
           const QString &text,
           const FileEncoding &encoding,
           QString &error);

// The text with every line end (CR, LF or CR LF) turned into LF.
QString withUnixLineEnds(const QString &text);

} // namespace AssetFile
