#include "TiffHeader.h"

#include "HeaderBytes.h"

#include <QList>

#include <algorithm>

namespace TiffHeader {

namespace {

enum Tag {
    ImageWidth = 256,
    ImageLength = 257,
    BitsPerSample = 258,
    Compression = 259,
    StripOffsets = 273,
    SamplesPerPixel = 277,
    StripByteCounts = 279,
    TileOffsets = 324,
    TileByteCounts = 325,
};
enum Type { Short = 3, Long = 4 };

// The most that each compression packs into a byte; none for the ones with no such limit here.
qint64 maxRatio(qint64 compression)
{
    switch (compression) {
    case 1: // none
        return 1;
    case 32773: // PackBits: 128 bytes in 2
        return 64;
    case 8:
    case 32946: // deflate
        return 1032;
    case 5: // LZW: a table's strings of 1 to 3839 bytes, from codes of 9 to 12 bits
        return 1400;
    default:
        return 0;
    }
}

// Reads a directory's fields in the file's byte order.
class Directory
{
public:
    Directory(QByteArrayView bytes, bool bigEndian)
        : m_bytes(bytes)
        , m_bigEndian(bigEndian)
    {
    }

    quint16 u16(HeaderBytes &at) const { return m_bigEndian ? at.be16() : at.le16(); }
    quint32 u32(HeaderBytes &at) const { return m_bigEndian ? at.be32() : at.le32(); }

    // The values of an entry whose type and count follow at the reader's place: in the entry
    // itself when they fit in four bytes, else at the place it names.
    QList<qint64> values(HeaderBytes &entry) const
    {
        const int type = u16(entry);
        const qint64 count = u32(entry);
        const qint64 size = type == Short ? 2 : type == Long ? 4 : 0;
        QList<qint64> values;
        if (size == 0 || count > m_bytes.size()) {
            entry.skip(4);
            return values;
        }
        HeaderBytes at(m_bytes, count * size > 4 ? u32(entry) : entry.position());
        if (count * size <= 4)
            entry.skip(4);
        for (qint64 i = 0; i < count && !at.ranOut(); ++i)
            values.append(size == 2 ? u16(at) : u32(at));
        return values;
    }

private:
    QByteArrayView m_bytes;
    bool m_bigEndian;
};

} // namespace

std::optional<PictureClaim> claim(QByteArrayView bytes)
{
    const bool bigEndian = bytes.startsWith(QByteArrayView("MM\0*", 4));
    if (!bigEndian && !bytes.startsWith(QByteArrayView("II*\0", 4)))
        return std::nullopt;
    const Directory directory(bytes, bigEndian);
    HeaderBytes header(bytes, 4);
    const qint64 directoryStart = directory.u32(header);
    HeaderBytes entries(bytes, directoryStart);
    const int count = directory.u16(entries);
    PictureClaim claim;
    claim.format = "TIFF";
    // The directory, which Qt's writer puts last, says the size.
    if (entries.ranOut()) {
        claim.leastBytes = directoryStart + 2;
        return claim;
    }
    QList<qint64> bits { 1 }, offsets, byteCounts;
    qint64 samples = 1, compression = 1;
    for (int i = 0; i < count && !entries.ranOut(); ++i) {
        const int tag = directory.u16(entries);
        const QList<qint64> values = directory.values(entries);
        const qint64 first = values.isEmpty() ? 0 : values.first();
        switch (tag) {
        case ImageWidth:
            claim.width = first;
            break;
        case ImageLength:
            claim.height = first;
            break;
        case BitsPerSample:
            bits = values;
            break;
        case Compression:
            compression = first;
            break;
        case SamplesPerPixel:
            samples = first;
            break;
        case StripOffsets:
        case TileOffsets:
            offsets = values;
            break;
        case StripByteCounts:
        case TileByteCounts:
            byteCounts = values;
            break;
        default:
            break;
        }
    }
    if (!claim.hasReadableSize() || samples > 16 || bits.isEmpty() || bits.first() > 64
        || offsets.isEmpty() || offsets.size() != byteCounts.size())
        return std::nullopt;
    // The file reaches at the least to the end of its last strip...
    qint64 dataBytes = 0;
    for (qsizetype i = 0; i < offsets.size(); ++i) {
        claim.leastBytes = std::max(claim.leastBytes, offsets.at(i) + byteCounts.at(i));
        dataBytes += byteCounts.at(i);
    }
    // ...and holds, beside what lies outside its strips, the samples as far as their compression
    // packs them.
    const qint64 ratio = maxRatio(compression);
    const qint64 rowBytes = (claim.width * std::max<qint64>(samples, 1) * bits.first() + 7) / 8;
    if (ratio > 0 && dataBytes < rowBytes * claim.height / ratio) {
        claim.leastBytes = std::max(claim.leastBytes,
                                    bytes.size() - dataBytes + rowBytes * claim.height / ratio);
    }
    return claim;
}

} // namespace TiffHeader
