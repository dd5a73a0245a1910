#include "PicHeader.h"

#include "HeaderBytes.h"

#include <QList>

#include <algorithm>
#include <bit>

namespace PicHeader {

namespace {

enum Type { Raw = 0, Runs = 1, MixedRuns = 2 };

struct Packet
{
    int type = Raw;
    // One byte for each of the red, green, blue and alpha channels that the packet holds.
    qint64 valueBytes = 0;
};

// Whether the data at the reader's place hold one row of the packet as the decoder reads it:
// raw values; runs of a count and one value; or mixed, where a count of 128 or more begins a
// run and a lower one that many values plus one. The decoder refuses a count that ends the data.
bool holdsRow(HeaderBytes &data, const Packet &packet, qint64 width)
{
    if (packet.type == Raw) {
        data.skip(width * packet.valueBytes);
        return !data.ranOut();
    }
    if (packet.type != Runs && packet.type != MixedRuns)
        return false;
    for (qint64 left = width; left > 0;) {
        qint64 count = data.u8();
        if (data.atEnd())
            return false;
        qint64 values = 1;
        if (packet.type == Runs) {
            count = std::min(count, left);
        } else if (count >= 128) {
            count = count == 128 ? qint64(data.be16()) : count - 127;
            if (count > left)
                return false;
        } else {
            values = ++count;
            if (count > left)
                return false;
        }
        data.skip(values * packet.valueBytes);
        if (data.ranOut())
            return false;
        left -= count;
    }
    return true;
}

} // namespace

std::optional<PictureClaim> claim(QByteArrayView bytes)
{
    if (bytes.size() < 92 || !bytes.startsWith("\x53\x80\xF6\x34") || bytes.sliced(88, 4) != "PICT")
        return std::nullopt;
    HeaderBytes header(bytes, 92);
    PictureClaim claim;
    claim.format = "PIC";
    claim.width = header.be16();
    claim.height = header.be16();
    if (!claim.hasReadableSize())
        return std::nullopt;
    // The aspect ratio, the fields and padding.
    header.skip(8);
    claim.walked = "packets";
    // The decoder takes ten packets at the most, each of 8-bit samples. A raw packet of no
    // channels holds nothing to walk.
    QList<Packet> walked;
    int packets = 0;
    for (bool chained = true; chained; ++packets) {
        chained = header.u8() != 0;
        const int sampleBits = header.u8();
        const int type = header.u8();
        const unsigned channels = header.u8() & 0xF0u;
        if (header.ranOut())
            return claim;
        if (packets == 10 || sampleBits != 8)
            return std::nullopt;
        if (type != Raw || channels != 0)
            walked.append({ type, std::popcount(channels) });
    }
    if (walked.isEmpty()) {
        claim.heldPixels = claim.width * claim.height;
        return claim;
    }
    qint64 rows = 0;
    while (rows < claim.height
           && std::all_of(walked.cbegin(), walked.cend(), [&](const Packet &packet) {
                  return holdsRow(header, packet, claim.width);
              }))
        ++rows;
    claim.heldPixels = rows * claim.width;
    return claim;
}

} // namespace PicHeader
