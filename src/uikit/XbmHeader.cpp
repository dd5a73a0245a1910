/*
 * Recognises an XBM text by its leading "#define". It reads the width and height from the part
 * before the first brace, then counts the hexadecimal bytes after that brace to say how many of
 * the picture's pixels the data holds.
 */
#include "XbmHeader.h"

#include <algorithm>

namespace XbmHeader {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The number after "<name><suffix>" and blanks in the header; -1 where there is none.
qint64 defined(QByteArrayView header, QByteArrayView suffix)
{
    const qsizetype named = header.indexOf(suffix);
    if (named < 0)
        return -1;
    qsizetype at = named + suffix.size();
    while (at < header.size() && (header[at] == ' ' || header[at] == '\t'))
        ++at;
    qint64 value = -1;
    // Digits stop adding once the value reaches 2^32, which keeps the sum far from overflow. With
    // no digit after the name, the result stays -1.
    for (; at < header.size() && isDigit(header[at]) && value < (qint64(1) << 32); ++at)
        value = std::max<qint64>(value, 0) * 10 + (header[at] - '0');
    return value;
}

// How many "0x.." bytes the data holds, up to its closing brace or the end of the file.
qint64 dataBytes(QByteArrayView data)
{
    qint64 count = 0;
    // Each test reads two characters ahead, so a trailing "0x" with no digit after it is not
    // counted.
    for (qsizetype at = 0; at + 2 < data.size() && data[at] != '}'; ++at) {
        if (data[at] == '0' && (data[at + 1] == 'x' || data[at + 1] == 'X')
            && isHexDigit(data[at + 2])) {
            ++count;
            at += 2;
        }
    }
    return count;
}

} // namespace

std::optional<PictureClaim> claim(QByteArrayView bytes)
{
    if (!bytes.startsWith("#define"))
        return std::nullopt;
    const qsizetype brace = bytes.indexOf('{');
    const QByteArrayView header = brace < 0 ? bytes : bytes.first(brace);
    PictureClaim claim;
    claim.format = "XBM";
    claim.width = defined(header, "_width");
    claim.height = defined(header, "_height");
    if (!claim.hasReadableSize())
        return std::nullopt;
    const qint64 rowBytes = (claim.width + 7) / 8;
    const qint64 held = brace < 0 ? 0 : dataBytes(bytes.sliced(brace + 1));
    claim.walked = "hexadecimal bytes";
    // Whole rows count their full width, and a part row counts eight pixels a byte, capped at the
    // width. For width 10, height 2 and 3 bytes, rowBytes is 2, so 1*10 + min(10, 8) = 18 of the
    // 20 pixels.
    claim.heldPixels = std::min(claim.width * claim.height,
                                held / rowBytes * claim.width
                                    + std::min(claim.width, held % rowBytes * 8));
    return claim;
}

} // namespace XbmHeader
