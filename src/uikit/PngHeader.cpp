#include "PngHeader.h"

#include "HeaderBytes.h"

namespace PngHeader {

namespace {

// Deflate's best: a 258-byte match in two bits.
constexpr qint64 MaxDeflateRatio = 1032;
// The signature, the header chunk, one data chunk's frame and the end chunk.
constexpr qint64 LeastFrame = 8 + 25 + 12 + 12;

int samplesPerPixel(int colourType)
{
    switch (colourType) {
    case 0: // grey
    case 3: // palette
        return 1;
    case 4: // grey and alpha
        return 2;
    case 2: // red, green, blue
        return 3;
    case 6: // red, green, blue and alpha
        return 4;
    default:
        return 0;
    }
}

} // namespace

std::optional<PictureClaim> claim(QByteArrayView bytes)
{
    if (bytes.size() < 16 || !bytes.startsWith("\x89PNG\r\n\x1A\n")
        || bytes.sliced(12, 4) != "IHDR")
        return std::nullopt;
    HeaderBytes header(bytes, 16);
    PictureClaim claim;
    claim.format = "PNG";
    claim.width = header.be32();
    claim.height = header.be32();
    const int depth = header.u8();
    const int samples = samplesPerPixel(header.u8());
    if (header.ranOut() || !claim.hasReadableSize() || samples == 0)
        return std::nullopt;
    // Interlaced rows hold no fewer bytes.
    const qint64 rows = claim.height * (1 + (claim.width * samples * depth + 7) / 8);
    claim.leastBytes = LeastFrame + (rows + MaxDeflateRatio - 1) / MaxDeflateRatio;
    return claim;
}

} // namespace PngHeader
