/*
 * Writes and reads fixed-size numbers, booleans and length-prefixed UTF-8 strings in a chosen byte
 * order. The writer appends to its own byte array; the reader walks a view of bytes it does not
 * own. A reader's failure is sticky: once a read runs past the end, the position jumps to the end,
 * and every later read returns zero, false or empty until a seek inside the data succeeds.
 */
#include "BinaryStream.h"

#include "TextEncoding.h"

#include <bit>
#include <cstring>

BinaryWriter::BinaryWriter(ByteOrder order)
    : m_order(order)
{
}

template<typename T> void BinaryWriter::writeRaw(T value)
{
    const T ordered
        = m_order == ByteOrder::BigEndian ? qToBigEndian(value) : qToLittleEndian(value);
    m_data.append(reinterpret_cast<const char *>(&ordered), sizeof ordered);
}

void BinaryWriter::writeSingle(double value)
{
    // The double is narrowed to a float first, so four bytes are written and any precision beyond
    // float is lost.
    writeRaw(std::bit_cast<quint32>(static_cast<float>(value)));
}

void BinaryWriter::writeSingles(std::span<const float> values)
{
    const qsizetype start = m_data.size();
    // Grows the array once for all values, then writes each value in place.
    m_data.resize(start + qsizetype(values.size()) * qsizetype(sizeof(quint32)));
    char *out = m_data.data() + start;
    for (const float value : values) {
        const quint32 raw = std::bit_cast<quint32>(value);
        if (m_order == ByteOrder::BigEndian)
            qToBigEndian(raw, out);
        else
            qToLittleEndian(raw, out);
        out += sizeof raw;
    }
}

void BinaryWriter::writeDouble(double value)
{
    writeRaw(std::bit_cast<quint64>(value));
}

void BinaryWriter::writeBoolean(bool value)
{
    m_data.append(value ? '\1' : '\0');
}

void BinaryWriter::writeInt64(qint64 value)
{
    writeRaw(static_cast<quint64>(value));
}

bool BinaryWriter::writePString(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    const bool fits = bytes.size() <= 255;
    if (!fits) {
        // bytes.at(cut) is the first byte dropped; if it continues a character, that character
        // began earlier. A two-byte character at 254 and 255 moves cut to 254.
        qsizetype cut = 255;
        // Step back over continuation bytes so that no character is split.
        while (cut > 0 && (static_cast<unsigned char>(bytes.at(cut)) & 0xC0) == 0x80)
            --cut;
        bytes.truncate(cut);
    }
    m_data.append(static_cast<char>(bytes.size()));
    m_data.append(bytes);
    // False tells the caller that the text was shortened.
    return fits;
}

BinaryReader::BinaryReader(QByteArrayView data, ByteOrder order)
    : m_data(data)
    , m_order(order)
{
}

bool BinaryReader::take(qsizetype bytes)
{
    if (m_failed || bytes > remaining()) {
        m_failed = true;
        m_position = m_data.size();
        return false;
    }
    return true;
}

template<typename T> T BinaryReader::readRaw()
{
    if (!take(sizeof(T)))
        return T(0);
    T value;
    std::memcpy(&value, m_data.data() + m_position, sizeof value);
    m_position += sizeof value;
    return m_order == ByteOrder::BigEndian ? qFromBigEndian(value) : qFromLittleEndian(value);
}

float BinaryReader::readSingle()
{
    return std::bit_cast<float>(readRaw<quint32>());
}

double BinaryReader::readDouble()
{
    return std::bit_cast<double>(readRaw<quint64>());
}

bool BinaryReader::readBoolean()
{
    return readRaw<quint8>() != 0;
}

quint64 BinaryReader::readUInt64()
{
    return readRaw<quint64>();
}

QString BinaryReader::readPString()
{
    return textOfBytes(readPStringBytes());
}

QByteArrayView BinaryReader::readPStringBytes()
{
    const qsizetype length = readRaw<quint8>();
    if (!take(length))
        return {};
    // The view points into the reader's data and is only valid while that data lives.
    const QByteArrayView bytes = m_data.sliced(m_position, length);
    m_position += length;
    return bytes;
}

void BinaryReader::seek(qsizetype position)
{
    // A seek inside the data clears an earlier failure; a seek outside it sets one.
    m_failed = position < 0 || position > m_data.size();
    m_position = m_failed ? m_data.size() : position;
}
