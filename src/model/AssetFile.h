#pragma once

#include "platform/FolderItem.h"
#include "platform/TextEncoding.h"

#include <QByteArray>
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
    // The file's bytes as they were read.
    QByteArray bytes;
};

// The file an editor's text was read from, and how: an editor that saves under a name the user
// gives writes the text in that file's encoding only back into that file. The file is known by
// what it was when it was read, so any name that reaches it then is its name: after a rename or
// a move, a link or a hard link. Into any other file, another one put at its old name too, the
// text goes in UTF-8 without a mark.
struct Origin
{
    FolderItem::Identity file;
    FileEncoding encoding;
};

// The text of a regular file of at most maxBytes; nothing, with the reason in error, when it
// cannot be read or holds no text of the encoding its byte-order mark names. A file that is not
// UTF-8 is named in a Warning of the trace log.
std::optional<Text> read(const FolderItem &file, QString &error, qint64 maxBytes = MaxBytes);
// Writes the text in the encoding it was read in; the bytes written, or nothing, with the reason
// in error, when it could not be written, and the old file then stays. A text whose bytes would
// be more than maxBytes, or would not read back as the text, is not written.
std::optional<QByteArray> write(const FolderItem &file,
                                const QString &text,
                                const FileEncoding &encoding,
                                QString &error,
                                qint64 maxBytes = MaxBytes);
// The same in the encoding that the origin gives the file. Written back into the origin's file,
// which the write replaces, the text has the file now there as its origin.
std::optional<QByteArray> write(const FolderItem &file,
                                const QString &text,
                                Origin &origin,
                                QString &error,
                                qint64 maxBytes = MaxBytes);

// Where a text stands in its file. Reading takes a byte-order mark from the start of the file
// alone, and takes a file for UTF-8 when all its bytes are UTF-8: whether a part of a file comes
// back depends on where it stands, and some of it only the whole file tells.
enum class Part { Whole, Start, Inside };

// Why a text would not come back from the bytes that hold it in a file of the encoding.
struct Misreading
{
    enum Kind {
        // The encoding cannot hold a character.
        Unheld,
        // The first bytes would be read as a byte-order mark that the file does not have.
        Mark,
        // A file read one byte per character would be all UTF-8, and be read as UTF-8.
        AllUtf8,
    };
    Kind kind;
    // The characters concerned, as a message names them: "€", U+FEFF.
    QString characters;
    QString why;
};
// Nothing when the text, as that part of a file, comes back as it is.
std::optional<Misreading> misreading(const QString &text, const FileEncoding &encoding, Part part);

// The text with every line end (CR, LF or CR LF) turned into LF.
QString withUnixLineEnds(const QString &text);

} // namespace AssetFile
