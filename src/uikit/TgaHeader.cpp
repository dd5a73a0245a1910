#include "TgaHeader.h"

#include <QtEndian>

namespace {

constexpr qsizetype HeaderSize = 18;

bool isPixelDepth(int bits)
{
    return bits == 8 || bits == 15 || bits == 16 || bits == 24 || bits == 32;
}

} // namespace

std::optional<TgaHeader> TgaHeader::of(const QByteArray &bytes)
{
    if (bytes.size() < HeaderSize)
        return std::nullopt;
    const auto *header = reinterpret_cast<const uchar *>(bytes.constData());
    const int idLength = header[0];
    const int colourMapType = header[1];
    const int imageType = header[2];
    const int colourMapLength = qFromLittleEndian<quint16>(header + 5);
    const int colourMapBits = header[7];
    const int pixelBits = header[16];
    TgaHeader tga;
    tga.width = qFromLittleEndian<quint16>(header + 12);
    tga.height = qFromLittleEndian<quint16>(header + 14);
    // The kinds of picture that stb_image takes for a TGA: colour-mapped with a colour map and
    // indices of 8 or 16 bits, or true colour or grey without one; raw or run-length.
    const bool mapped = colourMapType == 1;
    if (colourMapType > 1 || tga.width < 1 || tga.height < 1 || !isPixelDepth(pixelBits))
        return std::nullopt;
    if (mapped) {
        if ((imageType != 1 && imageType != 9) || !isPixelDepth(colourMapBits)
            || (pixelBits != 8 && pixelBits != 16))
            return std::nullopt;
    } else if (imageType != 2 && imageType != 3 && imageType != 10 && imageType != 11) {
        return std::nullopt;
    }
    const int colourMapBytes = mapped ? colourMapLength * ((colourMapBits + 7) / 8) : 0;
    tga.m_dataStart = HeaderSize + idLength + colourMapBytes;
    tga.m_bytesPerPixel = (pixelBits + 7) / 8;
    tga.m_runLength = imageType >= 9;
    return tga;
}

qint64 TgaHeader::leastFileSize() const
{
    const qint64 pixels = qint64(width) * height;
    const qint64 data
        = m_runLength ? (pixels + 127) / 128 * (1 + m_bytesPerPixel) : pixels * m_bytesPerPixel;
    return m_dataStart + data;
}
