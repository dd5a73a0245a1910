/*
 * Reads fields in order from a byte view, with each wider field built from single-byte reads; a
 * read or skip past the end gives zeros or stops at the end, and sets a flag that stays set.
 */
#include "HeaderBytes.h"

#include <algorithm>

HeaderBytes::HeaderBytes(QByteArrayView bytes, qint64 from)
    : m_bytes(bytes)
    , m_position(qsizetype(std::clamp<qint64>(from, 0, bytes.size())))
{
}

quint8 HeaderBytes::u8()
{
    if (atEnd()) {
        m_ranOut = true;
        return 0;
    }
    return quint8(m_bytes[m_position++]);
}

quint16 HeaderBytes::le16()
{
    // Held in a variable first, so the low byte is read before the high one; within one expression
    // the order of the two u8 calls would not be fixed.
    const quint16 low = u8();
    return quint16(low | u8() << 8);
}

quint32 HeaderBytes::le32()
{
    const quint32 low = le16();
    return low | quint32(le16()) << 16;
}

quint16 HeaderBytes::be16()
{
    const quint16 high = u8();
    return quint16(high << 8 | u8());
}

quint32 HeaderBytes::be32()
{
    const quint32 high = be16();
    return high << 16 | be16();
}

void HeaderBytes::skip(qint64 count)
{
    // A negative count moves nothing and is not taken as running out.
    if (count > remaining())
        m_ranOut = true;
    m_position += qsizetype(std::clamp<qint64>(count, 0, remaining()));
}
