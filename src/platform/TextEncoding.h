#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// The one text encoding of everything the program reads and writes: UTF-8, and for bytes that
// are no valid UTF-8 (files that older programs wrote in a one-byte encoding) one character per
// byte (Latin-1), so that no byte is lost and such a text is written back as it came.

// The text of the bytes of one text, such as a field of the project file, where a byte-order
// mark is a character like any other; latin1, when given, tells whether they were taken one per
// character.
QString textOfBytes(QByteArrayView bytes, bool *latin1 = nullptr);
// The bytes of the text in the encoding it was read in; nothing when it holds a character that
// Latin-1 cannot hold.
std::optional<QByteArray> bytesOfText(const QString &text, bool latin1);

// How a whole text file held its text. A UTF-8 byte-order mark at its start, which some text
// editors write, belongs to the encoding and not to the text: the first line is read without it
// and the file is written back with it.
struct FileEncoding
{
    bool byteOrderMark = false;
    // The bytes after the mark are no UTF-8 and were taken one per character.
    bool latin1 = false;
};

// The text of a whole file's bytes, and how they held it.
QString textOfFile(QByteArrayView bytes, FileEncoding &encoding);
// The bytes of a file that holds the text in the encoding; nothing when Latin-1 cannot hold it.
std::optional<QByteArray> bytesOfFile(const QString &text, const FileEncoding &encoding);
