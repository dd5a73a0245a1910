#pragma once

// Small picture files made byte by byte, for tests of the picture reader: sound ones, and ones
// whose headers claim what their data does not hold.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>

#include <algorithm>
#include <array>

namespace PictureBytes {

// A picture of coloured stripes and a gradient, which no format holds in a few bytes.
inline QImage stripes(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(x * 255 / width, (x + y) % 7 * 36, y % 2 ? 200 : 20));
    }
    return picture;
}

// The picture as Qt writes it in the format; compression as QImageWriter takes it.
inline QByteArray written(const QImage &picture, const char *format, int compression = 0)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setCompression(compression);
    writer.write(picture);
    return bytes;
}

inline QByteArray le16(int value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian<quint16>(quint16(value), bytes.data());
    return bytes;
}
inline QByteArray le32(qint64 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<quint32>(quint32(value), bytes.data());
    return bytes;
}
inline QByteArray be16(int value)
{
    QByteArray bytes(2, '\0');
    qToBigEndian<quint16>(quint16(value), bytes.data());
    return bytes;
}
inline QByteArray be32(qint64 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian<quint32>(quint32(value), bytes.data());
    return bytes;
}

// A TGA header, top row first, followed by the bytes given; with a 24-bit colour map of that
// many entries.
inline QByteArray tga(int type,
                      int width,
                      int height,
                      int bits,
                      const QByteArray &after = {},
                      int colourMapEntries = 0)
{
    QByteArray bytes(18, '\0');
    bytes[1] = char(colourMapEntries > 0 ? 1 : 0);
    bytes[2] = char(type);
    qToLittleEndian<quint16>(quint16(colourMapEntries), bytes.data() + 5);
    bytes[7] = char(colourMapEntries > 0 ? 24 : 0);
    qToLittleEndian<quint16>(quint16(width), bytes.data() + 12);
    qToLittleEndian<quint16>(quint16(height), bytes.data() + 14);
    bytes[16] = char(bits);
    bytes[17] = 0x20;
    return bytes + after;
}

// A BMP with an information header of 40 bytes and, for 8 bits or fewer, a grey palette, then
// the pixel data given; a negative height stores the top row first.
inline QByteArray bmp(int width, int height, int bits, int compression, const QByteArray &data)
{
    QByteArray palette;
    for (int i = 0; bits <= 8 && i < (1 << bits); ++i) {
        const char grey = char(i * 255 / ((1 << bits) - 1));
        palette += QByteArray(3, grey) + '\0';
    }
    const qint64 offset = 14 + 40 + palette.size();
    return "BM" + le32(offset + data.size()) + le32(0) + le32(offset) + le32(40) + le32(width)
        + le32(height) + le16(1) + le16(bits) + le32(compression) + le32(data.size()) + le32(2835)
        + le32(2835) + le32(0) + le32(0) + palette + data;
}

// A GIF whose screen and one frame have the size given, with four colours: black, red, green
// and blue. Its LZW data holds each index as a code of its own, starting the table afresh
// before it grows, so that every code keeps three bits.
inline QByteArray
gif(int width, int height, const QByteArray &indices, const QByteArray &before = {})
{
    QByteArray bytes = "GIF89a" + le16(width) + le16(height) + QByteArray("\x81\0\0", 3)
        + QByteArray("\0\0\0\xFF\0\0\0\xFF\0\0\0\xFF", 12) + before + ',' + le16(0) + le16(0)
        + le16(width) + le16(height) + '\0' + '\2';
    constexpr int Clear = 4, End = 5;
    QByteArray data;
    quint32 bits = 0;
    int count = 0;
    const auto put = [&](int code) {
        bits |= quint32(code) << count;
        for (count += 3; count >= 8; count -= 8, bits >>= 8)
            data += char(bits & 0xFF);
    };
    for (qsizetype i = 0; i < indices.size(); ++i) {
        if (i % 2 == 0)
            put(Clear);
        put(indices.at(i));
    }
    put(End);
    if (count > 0)
        data += char(bits & 0xFF);
    for (qsizetype i = 0; i < data.size(); i += 255)
        bytes += char(std::min<qsizetype>(255, data.size() - i)) + data.mid(i, 255);
    return bytes + '\0' + ';';
}

// A Radiance HDR header for the size, followed by the data given.
inline QByteArray hdr(int width, int height, const QByteArray &data)
{
    return "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y " + QByteArray::number(height) + " +X "
        + QByteArray::number(width) + "\n" + data;
}

// A PSD of three 8-bit channels, raw (0) or run-length (1), followed by the data given (for
// run-length, after the rows' sizes, which are left at none).
inline QByteArray psd(int width, int height, int compression, const QByteArray &data)
{
    QByteArray bytes = "8BPS" + be16(1) + QByteArray(6, '\0') + be16(3) + be32(height) + be32(width)
        + be16(8) + be16(3) + be32(0) + be32(0) + be32(0) + be16(compression);
    if (compression == 1)
        bytes += QByteArray(height * 3 * 2, '\0');
    return bytes + data;
}

// A Softimage PIC file of one packet of 8-bit samples: its type (0 raw, 1 runs, 2 mixed runs)
// and the channels it holds (0x80 red, 0x40 green, 0x20 blue, 0x10 alpha).
inline QByteArray pic(int width, int height, int type, int channels, const QByteArray &data)
{
    return be32(0x5380F634) + QByteArray(84, '\0') + "PICT" + be16(width) + be16(height)
        + be32(0x3F800000) + be16(3) + be16(0) + QByteArray(1, '\0') + QByteArray(1, 8)
        + QByteArray(1, char(type)) + QByteArray(1, char(channels)) + data;
}

inline quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFF;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
    }
    return ~crc;
}

inline QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    return be32(data.size()) + type + data + be32(crc32(type + data));
}

// A PNG of 8-bit RGB rows whose data is the rows given (each a filter byte and its samples),
// compressed by zlib.
inline QByteArray png(int width, int height, const QByteArray &rows)
{
    return "\x89PNG\r\n\x1A\n"
        + pngChunk("IHDR", be32(width) + be32(height) + QByteArray("\x08\x02\0\0\0", 5))
        + pngChunk("IDAT", qCompress(rows).mid(4)) + pngChunk("IEND", {});
}

// A JPEG whose frame header claims the size given, with the data of the JPEG given.
inline QByteArray jpegClaiming(QByteArray jpeg, int width, int height)
{
    const qsizetype frame = jpeg.indexOf("\xFF\xC0");
    qToBigEndian<quint16>(quint16(height), jpeg.data() + frame + 5);
    qToBigEndian<quint16>(quint16(width), jpeg.data() + frame + 7);
    return jpeg;
}

// A little-endian TIFF of 8-bit grey pixels in one raw strip, whose byte count the directory
// gives as stripBytes, followed by the data given.
inline QByteArray tiff(int width, int height, qint64 stripBytes, const QByteArray &data)
{
    const std::array<std::array<qint64, 3>, 8> entries { {
        { 256, 4, width },
        { 257, 4, height },
        { 258, 3, 8 },
        { 259, 3, 1 },
        { 262, 3, 1 }, // black is zero
        { 273, 4, 8 + 2 + 8 * 12 + 4 }, // the strip, after the directory
        { 278, 4, height },
        { 279, 4, stripBytes },
    } };
    QByteArray bytes = QByteArray("II*\0", 4) + le32(8) + le16(int(entries.size()));
    for (const auto &[tag, type, value] : entries)
        bytes += le16(int(tag)) + le16(int(type)) + le32(1)
            + (type == 3 ? le16(int(value)) + le16(0) : le32(value));
    return bytes + le32(0) + data;
}

} // namespace PictureBytes
