#pragma once

#include <QByteArray>

#include <optional>

// What the header of a TGA file claims, as the TGA readers here recognise one (a TGA file has
// no signature). The picture reader asks it how many bytes such a file holds at the least,
// so that a file too short for its claim is refused before a decoder allocates the whole
// picture and makes up the pixels that are not there.
struct TgaHeader
{
    // The header that the bytes begin with; none when they begin with no TGA header.
    static std::optional<TgaHeader> of(const QByteArray &bytes);

    // The header, the image ID, the colour map and the pixel data: width x height x bytes per
    // pixel, or for run-length data a packet of a header byte and one pixel for each 128 pixels.
    qint64 leastFileSize() const;

    int width = 0;
    int height = 0;

private:
    qint64 m_dataStart = 0;
    int m_bytesPerPixel = 0;
    bool m_runLength = false;
};
