#include "TgaHeader.h"

#include "HeaderBytes.h"

#include <algorithm>

namespace TgaHeader {

namespace {

bool isPixelDepth(int bits)
{
    return bits == 8 || bits == 15 || bits == 16 || bits == 24 || bits == 32;
}

// The pixels that the packets from the reader's place hold, up to the claimed count. A packet
// is a byte that counts 1 to 128 pixels, followed by one pixel for a run, or by every pixel.
qint64 packetPixels(HeaderBytes &data, qint64 claimed, int bytesPerPixel)
{
    qint64 held = 0;
    while (held < claimed) {
        const int packet = data.u8();
        const int count = (packet & 0x7F) + 1;
        data.skip(packet & 0x80 ? bytesPerPixel : qint64(count) * bytesPerPixel);
        if (data.ranOut())
            break;
        held += count;
    }
    return std::min(held, claimed);
}

} // namespace

std::optional<PictureClaim> claim(QByteArrayView bytes)
{
    HeaderBytes header(bytes);
    const int idLength = header.u8();
    const int colourMapType = header.u8();
    const int imageType = header.u8();
    header.skip(2); // first colour map entry
    const int colourMapLength = header.le16();
    const int colourMapBits = header.u8();
    header.skip(4); // origin
    PictureClaim claim;
    claim.format = "TGA";
    claim.width = header.le16();
    claim.height = header.le16();
    const int pixelBits = header.u8();
    header.skip(1); // descriptor
    if (header.ranOut())
        return std::nullopt;
    // The kinds of picture that stb_image takes for a TGA: colour-mapped with a colour map and
    // indices of 8 or 16 bits, or true colour or grey without one; raw or run-length.
    const bool mapped = colourMapType == 1;
    if (colourMapType > 1 || !claim.hasReadableSize() || !isPixelDepth(pixelBits))
        return std::nullopt;
    if (mapped) {
        if ((imageType != 1 && imageType != 9) || !isPixelDepth(colourMapBits)
            || (pixelBits != 8 && pixelBits != 16))
            return std::nullopt;
    } else if (imageType != 2 && imageType != 3 && imageType != 10 && imageType != 11) {
        return std::nullopt;
    }
    const int bytesPerPixel = (pixelBits + 7) / 8;
    const qint64 pixels = claim.width * claim.height;
    const qint64 dataStart
        = header.position() + idLength + (mapped ? colourMapLength * ((colourMapBits + 7) / 8) : 0);
    if (imageType < 9) {
        claim.leastBytes = dataStart + pixels * bytesPerPixel;
        return claim;
    }
    claim.leastBytes = dataStart;
    claim.walked = "run-length packets";
    HeaderBytes data(bytes, dataStart);
    claim.heldPixels = packetPixels(data, pixels, bytesPerPixel);
    return claim;
}

} // namespace TgaHeader
