/*
 * Finds which format's header check knows the bytes and judges whether the file can hold what that
 * header claims. `of` tries the checks in a fixed order and takes the first claim;
 * `hasReadableSize` bounds each side for the checks; `shortfall` turns a claim into the reason a
 * file is refused, or nothing.
 */
#include "PictureClaim.h"

#include "BmpHeader.h"
#include "GifHeader.h"
#include "HdrHeader.h"
#include "JpegHeader.h"
#include "PicHeader.h"
#include "PngHeader.h"
#include "PnmHeader.h"
#include "PsdHeader.h"
#include "TgaHeader.h"
#include "TiffHeader.h"
#include "XbmHeader.h"

std::optional<PictureClaim> PictureClaim::of(QByteArrayView bytes)
{
    // TGA last: it alone has no signature.
    using Check = std::optional<PictureClaim> (*)(QByteArrayView);
    // The first check that returns a claim wins, so a check placed earlier takes any bytes that
    // two checks would both accept.
    static constexpr Check checks[] = {
        &PngHeader::claim, &JpegHeader::claim, &GifHeader::claim,
        &BmpHeader::claim, &TiffHeader::claim, &PsdHeader::claim,
        &HdrHeader::claim, &PnmHeader::claim,  &XbmHeader::claim,
        &PicHeader::claim, &TgaHeader::claim,
    };
    for (const Check check : checks) {
        if (std::optional<PictureClaim> claim = check(bytes))
            return claim;
    }
    return std::nullopt;
}

bool PictureClaim::hasReadableSize() const
{
    // This is 16,777,216, so width times height stays below 2^48.
    constexpr qint64 MaxSide = qint64(1) << 24;
    return width >= 1 && width <= MaxSide && height >= 1 && height <= MaxSide;
}

QString PictureClaim::shortfall(qint64 fileBytes) const
{
    // A header cut before the picture's size still says where its data lies.
    const QString claim = width > 0
        ? QStringLiteral("Its %1 header claims a picture of %2 x %3 pixels")
              .arg(QLatin1String(format))
              .arg(width)
              .arg(height)
        : QStringLiteral("Its %1 header claims a picture").arg(QLatin1String(format));
    // A file too short for its header is named first, before any walked data is weighed.
    if (fileBytes < leastBytes) {
        return QStringLiteral("%1, which takes at least %2 bytes, but the file holds %3.")
            .arg(claim)
            .arg(leastBytes)
            .arg(fileBytes);
    }
    // Only formats that walk their data set `walked`. For example, a PIC header of 100 x 50 whose
    // packets hold 30 rows gives 3000 held pixels against 5000, and so a reason.
    if (walked && heldPixels < width * height) {
        return QStringLiteral("%1, but its %2 hold %3 of them.")
            .arg(claim, QLatin1String(walked))
            .arg(heldPixels);
    }
    return {};
}
