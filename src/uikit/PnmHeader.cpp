/*
 * Reads a PBM, PGM or PPM header's kind, width, height and largest sample value. From the place
 * where the header ends, it works out the fewest bytes the samples can take. `number` skips white
 * space and comments, and it consumes the byte that ends each number.
 */
#include "PnmHeader.h"

#include "HeaderBytes.h"

#include <algorithm>

namespace PnmHeader {

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The next number of the header, after white space and comments; -1 without one.
qint64 number(HeaderBytes &header)
{
    char c = char(header.u8());
    // A '#' starts a comment that runs to the end of its line, and it may come between any two
    // numbers.
    while (!header.ranOut() && (isSpace(c) || c == '#')) {
        if (c == '#') {
            while (!header.ranOut() && c != '\n')
                c = char(header.u8());
        }
        c = char(header.u8());
    }
    qint64 value = -1;
    // Reading stops once the value reaches 2^32, so the sum cannot overflow. Such a value then
    // fails the size check.
    for (; !header.ranOut() && c >= '0' && c <= '9' && value < (qint64(1) << 32);
         c = char(header.u8()))
        value = std::max<qint64>(value, 0) * 10 + (c - '0');
    return value;
}

} // namespace

std::optional<PictureClaim> claim(QByteArrayView bytes)
{
    if (bytes.size() < 2 || bytes[0] != 'P' || bytes[1] < '1' || bytes[1] > '6')
        return std::nullopt;
    const int kind = bytes[1] - '0';
    const bool bitmap = kind == 1 || kind == 4;
    const int samples = kind == 3 || kind == 6 ? 3 : 1;
    HeaderBytes header(bytes, 2);
    PictureClaim claim;
    claim.format = bitmap ? "PBM" : samples == 1 ? "PGM" : "PPM";
    claim.width = number(header);
    claim.height = number(header);
    // One white space byte after the largest sample's value ends the header.
    const qint64 maxValue = bitmap ? 1 : number(header);
    // A missing number gives -1, which fails one of these tests.
    if (!claim.hasReadableSize() || maxValue < 1)
        return std::nullopt;
    const qint64 values = claim.width * claim.height * samples;
    // The text kinds need at least one byte for each value. For P5 with the header "P5 4 2 255\n",
    // the position is 11, so leastBytes is 11 + 8 = 19. P4 pads each row to whole bytes: a width
    // of 10 takes 2 bytes a row.
    if (kind <= 3)
        claim.leastBytes = header.position() + values;
    else if (bitmap)
        claim.leastBytes = header.position() + (claim.width + 7) / 8 * claim.height;
    else
        claim.leastBytes = header.position() + values * (maxValue > 255 ? 2 : 1);
    return claim;
}

} // namespace PnmHeader
