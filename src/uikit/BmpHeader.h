#pragma once

#include "PictureClaim.h"

// The claim of a BMP file's header: rows of pixels, each padded to four bytes, from the place
// the header names; run-length data (4 and 8 bits) is walked.
namespace BmpHeader {

std::optional<PictureClaim> claim(QByteArrayView bytes);

} // namespace BmpHeader
