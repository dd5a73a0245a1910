#pragma once

#include <QByteArrayView>

// Reads a picture file's header and data fields in order, for the checks of what a header
// claims. A read past the end gives zeros and marks the reader as run out, so that a check reads
// on as the decoders do and then asks once whether the bytes were there.
class HeaderBytes
{
public:
    // From the byte at from on; a place past the end has nothing left.
    explicit HeaderBytes(QByteArrayView bytes, qint64 from = 0);

    quint8 u8();
    quint16 le16();
    quint32 le32();
    quint16 be16();
    quint32 be32();
    // Skips count bytes, or all that are left when fewer are.
    void skip(qint64 count);

    // Whether every read so far found its bytes.
    bool ranOut() const { return m_ranOut; }
    bool atEnd() const { return m_position >= m_bytes.size(); }
    qsizetype position() const { return m_position; }
    qint64 remaining() const { return m_bytes.size() - m_position; }

private:
    QByteArrayView m_bytes;
    qsizetype m_position = 0;
    bool m_ranOut = false;
};
