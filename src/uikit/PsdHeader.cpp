#include "PsdHeader.h"

#include "HeaderBytes.h"

#include <algorithm>

namespace PsdHeader {

namespace {

// Only the first four channels are read.
constexpr qint64 ReadChannels = 4;

// The samples of one channel that the PackBits data from the reader's place holds, up to the
// claimed count: a count byte n below 128 is followed by n + 1 samples, one above 128 by one
// sample for 257 - n, and 128 by nothing.
qint64 packBitsSamples(HeaderBytes &data, qint64 claimed)
{
    qint64 held = 0;
    while (held < claimed) {
        const int count = data.u8();
        const int length = count < 128 ? count + 1 : count > 128 ? 257 - count : 0;
        data.skip(count < 128 ? length : count > 128 ? 1 : 0);
        if (data.ranOut() || length > claimed - held)
            break;
        held += length;
    }
    return held;
}

} // namespace

std::optional<PictureClaim> claim(QByteArrayView bytes)
{
    if (!bytes.startsWith("8BPS"))
        return std::nullopt;
    HeaderBytes header(bytes, 4);
    const int version = header.be16();
    header.skip(6);
    const qint64 channels = header.be16();
    PictureClaim claim;
    claim.format = "PSD";
    claim.height = header.be32();
    claim.width = header.be32();
    const int depth = header.be16();
    const int mode = header.be16();
    // Colour mode data, image resources, layers and masks, each with its length before it.
    for (int section = 0; section < 3; ++section)
        header.skip(header.be32());
    const int compression = header.be16();
    if (version != 1 || !claim.hasReadableSize() || (depth != 8 && depth != 16) || mode != 3
        || compression > 1)
        return std::nullopt;
    const qint64 pixels = claim.width * claim.height;
    const qint64 read = std::min(channels, ReadChannels);
    if (compression == 0) {
        claim.leastBytes = header.position() + read * pixels * (depth / 8);
        return claim;
    }
    // The run-length rows' sizes, two bytes each, then every channel's data.
    claim.leastBytes = header.position() + claim.height * channels * 2;
    claim.walked = "run-length data";
    HeaderBytes data(bytes, claim.leastBytes);
    claim.heldPixels = pixels;
    for (qint64 channel = 0; channel < read && claim.heldPixels == pixels; ++channel)
        claim.heldPixels = packBitsSamples(data, pixels);
    return claim;
}

} // namespace PsdHeader
