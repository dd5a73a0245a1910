#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// The one text encoding of everything the program reads and writes: UTF-8, and for bytes that
// are no valid UTF-8 (files that older programs wrote in a one-byte encoding) one character per
// byte (Latin-1), so that no byte is lost and such a text is written back as it came.

// The text of the bytes; latin1, when given, tells whether they were taken one per character.
QString textOfBytes(QByteArrayView bytes, bool *latin1 = nullptr);
// The bytes of the text in the encoding it was read in; nothing when it holds a character that
// Latin-1 cannot hold.
std::optional<QByteArray> bytesOfText(const QString &text, bool latin1);
