#include "TextEncoding.h"

#include <QStringDecoder>

namespace {

constexpr QByteArrayView ByteOrderMark("\xef\xbb\xbf");

} // namespace

QString textOfBytes(QByteArrayView bytes, bool *latin1)
{
    const bool utf8 = bytes.isValidUtf8();
    if (latin1)
        *latin1 = !utf8;
    if (!utf8)
        return QString::fromLatin1(bytes);
    // fromUtf8 drops a leading byte-order mark; it is kept as the character it is, and so is a
    // second one right after it.
    if (bytes.startsWith(ByteOrderMark)) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        return decoder.decode(bytes);
    }
    return QString::fromUtf8(bytes);
}

std::optional<QByteArray> bytesOfText(const QString &text, bool latin1)
{
    if (!latin1)
        return text.toUtf8();
    for (const QChar c : text) {
        if (c.unicode() > 0xFF)
            return std::nullopt;
    }
    return text.toLatin1();
}

QString textOfFile(QByteArrayView bytes, FileEncoding &encoding)
{
    encoding.byteOrderMark = bytes.startsWith(ByteOrderMark);
    if (encoding.byteOrderMark)
        bytes = bytes.sliced(ByteOrderMark.size());
    return textOfBytes(bytes, &encoding.latin1);
}

std::optional<QByteArray> bytesOfFile(const QString &text, const FileEncoding &encoding)
{
    std::optional<QByteArray> bytes = bytesOfText(text, encoding.latin1);
    if (bytes && encoding.byteOrderMark)
        bytes->prepend(ByteOrderMark);
    return bytes;
}
