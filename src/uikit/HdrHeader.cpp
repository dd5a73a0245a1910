#include "HdrHeader.h"

#include "HeaderBytes.h"

#include <QByteArray>
#include <QList>

#include <algorithm>

namespace HdrHeader {

namespace {

constexpr int BytesPerPixel = 4;

// The next line of the header, without its end; stb_image keeps at most 1023 bytes of it.
QByteArray line(HeaderBytes &header)
{
    constexpr qsizetype Kept = 1023;
    QByteArray text;
    for (char c = char(header.u8()); !header.ranOut() && c != '\n'; c = char(header.u8())) {
        if (text.size() < Kept)
            text.append(c);
    }
    return text;
}

// The pixels that the scanlines from the reader's place hold. A scanline begins 2, 2 and its
// width; each of its four components is then runs (a count above 128 and one byte) and dumps
// (a count and that many bytes). A first scanline that does not begin so, and any picture
// narrower than 8 or wider than 32767 pixels, is stored flat.
qint64 scanlinePixels(HeaderBytes &data, qint64 width, qint64 height)
{
    const qint64 flat = data.remaining() / BytesPerPixel;
    if (width < 8 || width >= 32768)
        return std::min(flat, width * height);
    for (qint64 row = 0; row < height; ++row) {
        const int first = data.u8();
        const int second = data.u8();
        const int high = data.u8();
        if (data.ranOut())
            return row * width;
        if (first != 2 || second != 2 || high & 0x80) {
            // Read flat from the first pixel on, however far the scanlines went.
            return row == 0 ? std::min(flat, width * height) : row * width;
        }
        if ((high << 8 | data.u8()) != width)
            return row * width;
        for (int component = 0; component < 4; ++component) {
            for (qint64 filled = 0; filled < width;) {
                const int count = data.u8();
                const qint64 length = count > 128 ? count - 128 : count;
                data.skip(count > 128 ? 1 : count);
                // A count of none past the data's end is what stb_image reads there forever.
                if (data.ranOut() || length > width - filled)
                    return row * width;
                filled += length;
            }
        }
    }
    return width * height;
}

} // namespace

std::optional<PictureClaim> claim(QByteArrayView bytes)
{
    if (!bytes.startsWith("#?RADIANCE\n") && !bytes.startsWith("#?RGBE\n"))
        return std::nullopt;
    HeaderBytes header(bytes);
    line(header);
    bool rgbe = false;
    for (QByteArray text = line(header); !text.isEmpty(); text = line(header))
        rgbe = rgbe || text == "FORMAT=32-bit_rle_rgbe";
    // "-Y height +X width": rows top first, each left to right, the one layout that is read.
    const QList<QByteArray> size = line(header).simplified().split(' ');
    if (!rgbe || size.size() != 4 || size[0] != "-Y" || size[2] != "+X")
        return std::nullopt;
    PictureClaim claim;
    claim.format = "HDR";
    claim.height = size[1].toLongLong();
    claim.width = size[3].toLongLong();
    if (!claim.hasReadableSize())
        return std::nullopt;
    claim.leastBytes = header.position();
    claim.walked = "scanlines";
    claim.heldPixels = scanlinePixels(header, claim.width, claim.height);
    return claim;
}

} // namespace HdrHeader
