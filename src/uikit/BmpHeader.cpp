#include "BmpHeader.h"

#include "HeaderBytes.h"

#include <algorithm>
#include <cstdlib>

namespace BmpHeader {

namespace {

constexpr int FileHeaderSize = 14;
enum Compression { Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3, AlphaBitFields = 6 };

// The pixels that run-length data covers, up to the claimed count: a run, a row's end, a jump
// and the picture's end cover pixels (the ones they pass over are left blank), as does a literal
// with the bytes that hold them, padded to two.
qint64 runLengthPixels(HeaderBytes &data, qint64 width, qint64 height, bool fourBits)
{
    qint64 x = 0, y = 0;
    while (y < height) {
        const int count = data.u8();
        const int code = data.u8();
        if (data.ranOut())
            break;
        if (count > 0) {
            x += count;
        } else if (code == 0) {
            x = 0;
            ++y;
        } else if (code == 1) {
            return width * height;
        } else if (code == 2) {
            x += data.u8();
            y += data.u8();
        } else {
            const qint64 literalBytes = fourBits ? (code + 1) / 2 : code;
            data.skip(literalBytes + literalBytes % 2);
            x += code;
        }
        if (data.ranOut())
            break;
    }
    // What runs past a row's end is not in the picture.
    return std::min(y * width + std::min(x, width), width * height);
}

} // namespace

std::optional<PictureClaim> claim(QByteArrayView bytes)
{
    if (!bytes.startsWith("BM"))
        return std::nullopt;
    HeaderBytes header(bytes, 10);
    const qint64 offset = header.le32();
    const qint64 infoSize = header.le32();
    PictureClaim claim;
    claim.format = "BMP";
    int bits = 0;
    quint32 compression = Rgb;
    if (infoSize == 12) {
        claim.width = header.le16();
        claim.height = header.le16();
        header.skip(2);
        bits = header.le16();
    } else if (infoSize >= 16) {
        claim.width = qint32(header.le32());
        claim.height = qint32(header.le32());
        header.skip(2);
        bits = header.le16();
        if (infoSize >= 20)
            compression = header.le32();
    }
    // A picture stored top row first has a negative height.
    claim.height = std::abs(claim.height);
    if (header.ranOut() || !claim.hasReadableSize() || bits < 1 || bits > 32)
        return std::nullopt;
    // The pixels begin where the header says, or at the least after the headers.
    const qint64 dataStart = std::max(offset, FileHeaderSize + infoSize);
    if (compression == Rle8 || compression == Rle4) {
        claim.leastBytes = dataStart;
        claim.walked = "run-length data";
        HeaderBytes data(bytes, dataStart);
        claim.heldPixels = runLengthPixels(data, claim.width, claim.height, compression == Rle4);
        return claim;
    }
    if (compression != Rgb && compression != BitFields && compression != AlphaBitFields)
        return std::nullopt;
    // The last row too, padding and all: Qt's reader reads whole rows, and leaves a row it
    // cannot read whole as the memory it found.
    const qint64 rowBytes = (claim.width * bits + 31) / 32 * 4;
    claim.leastBytes = dataStart + rowBytes * claim.height;
    return claim;
}

} // namespace BmpHeader
