#pragma once

#include <QByteArray>
#include <QString>

#include <QtEndian>

#include <span>

// Typed fields of the project file: single- and double-precision floats, booleans, 64-bit
// integers and strings with a one-byte length (at most 255 bytes of UTF-8). Big-endian by
// default; the little-endian order exists to read files written on little-endian machines.
enum class ByteOrder { BigEndian, LittleEndian };

// Writes fields into a growing buffer; the caller writes the buffer to disk in one piece.
class BinaryWriter
{
public:
    explicit BinaryWriter(ByteOrder order = ByteOrder::BigEndian);

    void writeSingle(double value);
    // The same bytes as writeSingle for each value, in one step: tables of thousands of rows.
    void writeSingles(std::span<const float> values);
    void writeDouble(double value);
    void writeBoolean(bool value);
    void writeInt64(qint64 value);
    // Writes at most 255 bytes; a longer text is cut at the last whole UTF-8 character that
    // fits. Returns false when the text had to be cut.
    bool writePString(const QString &text);

    const QByteArray &data() const { return m_data; }
    void reserve(qsizetype bytes) { m_data.reserve(bytes); }

private:
    template<typename T> void writeRaw(T value);

    QByteArray m_data;
    ByteOrder m_order;
};

// Reads fields from a buffer. Reading past the end never touches memory outside the buffer:
// it marks the reader as failed and gives 0, false or the empty text from then on.
class BinaryReader
{
public:
    explicit BinaryReader(QByteArrayView data, ByteOrder order = ByteOrder::BigEndian);

    float readSingle();
    double readDouble();
    bool readBoolean();
    quint64 readUInt64();
    // The text of a string field (textOfBytes).
    QString readPString();
    // The bytes of a string field as they stand, for a text stored in pieces that is decoded
    // once whole; they stay valid as long as the buffer.
    QByteArrayView readPStringBytes();

    bool failed() const { return m_failed; }
    bool atEnd() const { return m_position >= m_data.size(); }
    qsizetype position() const { return m_position; }
    qsizetype remaining() const { return m_data.size() - m_position; }
    void seek(qsizetype position);

private:
    template<typename T> T readRaw();
    bool take(qsizetype bytes);

    QByteArrayView m_data;
    qsizetype m_position = 0;
    ByteOrder m_order;
    bool m_failed = false;
};
