#include "JpegHeader.h"

#include "HeaderBytes.h"

#include <QList>

#include <algorithm>

namespace JpegHeader {

namespace {

constexpr int BlockSize = 8;

// The frame headers of Huffman-coded pictures: baseline, extended, progressive and lossless.
bool isHuffmanFrame(int marker)
{
    return marker >= 0xC0 && marker <= 0xC7 && marker != 0xC4;
}

// Arithmetic-coded frames, whose data may hold a block in less than a bit.
bool isArithmeticFrame(int marker)
{
    return marker >= 0xC9 && marker <= 0xCF && marker != 0xCC;
}

qint64 divideUp(qint64 value, qint64 by)
{
    return (value + by - 1) / by;
}

} // namespace

std::optional<PictureClaim> claim(QByteArrayView bytes)
{
    if (!bytes.startsWith("\xFF\xD8\xFF"))
        return std::nullopt;
    HeaderBytes jpeg(bytes, 2);
    // Segments up to the frame header, each a marker and its length.
    int marker = 0;
    for (;;) {
        if (jpeg.u8() != 0xFF)
            return std::nullopt;
        marker = jpeg.u8();
        while (marker == 0xFF)
            marker = jpeg.u8();
        if (jpeg.ranOut() || isArithmeticFrame(marker) || marker == 0xDA)
            return std::nullopt;
        if (isHuffmanFrame(marker))
            break;
        jpeg.skip(jpeg.be16() - 2);
    }
    jpeg.skip(3); // length and sample precision
    PictureClaim claim;
    claim.format = "JPEG";
    claim.height = jpeg.be16();
    claim.width = jpeg.be16();
    const int components = jpeg.u8();
    struct Sampling
    {
        int horizontal;
        int vertical;
    };
    QList<Sampling> sampling;
    int maxHorizontal = 1, maxVertical = 1;
    for (int i = 0; i < components; ++i) {
        jpeg.skip(1);
        const int factors = jpeg.u8();
        jpeg.skip(1);
        sampling.append({ std::max(1, factors >> 4), std::max(1, factors & 15) });
        maxHorizontal = std::max(maxHorizontal, sampling.last().horizontal);
        maxVertical = std::max(maxVertical, sampling.last().vertical);
    }
    // A height of none is given later in the data.
    if (jpeg.ranOut() || !claim.hasReadableSize() || components < 1)
        return std::nullopt;
    qint64 blocks = 0;
    for (const Sampling &s : std::as_const(sampling)) {
        blocks += divideUp(divideUp(claim.width * s.horizontal, maxHorizontal), BlockSize)
            * divideUp(divideUp(claim.height * s.vertical, maxVertical), BlockSize);
    }
    claim.leastBytes = jpeg.position() + divideUp(blocks, 8);
    return claim;
}

} // namespace JpegHeader
