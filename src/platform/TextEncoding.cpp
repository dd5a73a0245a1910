#include "TextEncoding.h"

#include <QStringDecoder>

QString textOfBytes(QByteArrayView bytes, bool *latin1)
{
    const bool utf8 = bytes.isValidUtf8();
    if (latin1)
        *latin1 = !utf8;
    if (!utf8)
        return QString::fromLatin1(bytes);
    // fromUtf8 drops a leading byte-order mark; it is kept as the character it is, and so is a
    // second one right after it.
    if (bytes.startsWith("\xef\xbb\xbf")) {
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
