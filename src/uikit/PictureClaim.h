#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

// What a picture file's header claims and how much of it the file's bytes can hold. Decoders
// allocate the picture the header claims and make up what the data lacks, which for a few lying
// bytes costs seconds and hundreds of megabytes; the picture reader asks this first, so that such
// a file is refused in milliseconds, with why. Each format's header check makes one.
struct PictureClaim
{
    // The claim of the header the bytes begin with; none when no header check knows them.
    static std::optional<PictureClaim> of(QByteArrayView bytes);

    // Whether each side lies between 1 and 2^24 pixels: the decoders refuse a larger picture on
    // its header alone, and the checks' sums stay within 64 bits.
    bool hasReadableSize() const;
    // Why the bytes cannot hold the picture; empty when they can.
    QString shortfall(qint64 fileBytes) const;

    const char *format = "";
    // None when the file ends before the header says.
    qint64 width = 0;
    qint64 height = 0;
    // The least size of a file with this header: its header and, for data not walked, the
    // fewest bytes its format stores that many pixels in.
    qint64 leastBytes = 0;
    // For run-length and LZW data, walked packet by packet as the decoders walk it without
    // decoding a pixel: what the data is, and how many of the claimed pixels it holds.
    const char *walked = nullptr;
    qint64 heldPixels = 0;
};
