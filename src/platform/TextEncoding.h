#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// The one text encoding of everything the program reads and writes: UTF-8, and for bytes that
// are no valid UTF-8 (files that older programs wrote in a one-byte encoding) one character per
// byte (Latin-1), so that no byte is lost and such a text is written back as it came. A whole
// file may also be UTF-16 or UTF-32 behind its byte-order mark, and is written back so.

// The text of the bytes of one text, such as a field of the project file, where a byte-order
// mark is a character like any other; latin1, when given, tells whether they were taken one per
// character.
QString textOfBytes(QByteArrayView bytes, bool *latin1 = nullptr);
// The bytes of the text in the encoding it was read in; nothing when it holds a character that
// Latin-1 cannot hold.
std::optional<QByteArray> bytesOfText(const QString &text, bool latin1);

// How a whole text file held its text. A byte-order mark at its start belongs to the encoding
// and not to the text: the first line is read without it and the file is written back with it.
// Some text editors begin UTF-8 files with one; UTF-16 and UTF-32 files are known by theirs
// alone, since nothing else tells them from one byte per character.
struct FileEncoding
{
    enum Form {
        Utf8,
        // Bytes that are no UTF-8, taken one per character.
        Latin1,
        Utf16LE,
        Utf16BE,
        Utf32LE,
        Utf32BE,
    };
    Form form = Utf8;
    bool byteOrderMark = false;

    friend bool operator==(const FileEncoding &, const FileEncoding &) = default;
};

// The encoding's name as the user knows it, such as "UTF-16 LE".
QString nameOf(FileEncoding::Form form);

// The text of a whole file's bytes, and how they held it. Nothing, with why in error, for bytes
// after a UTF-16 or UTF-32 mark that are not whole characters of that encoding: taken one per
// character instead, they would show as noise and be saved back as noise.
std::optional<QString> textOfFile(QByteArrayView bytes, FileEncoding &encoding, QString &error);
// The bytes of a file that holds the text in the encoding; nothing when the encoding cannot
// hold it: Latin-1 a character above U+00FF, any other a lone half of a surrogate pair.
std::optional<QByteArray> bytesOfFile(const QString &text, const FileEncoding &encoding);
