#pragma once

#include "PictureClaim.h"

// The claim of an XBM file: the width and height of its two "#define" lines, and how many of
// those pixels the hexadecimal bytes of its data hold, eight a byte and each row whole bytes.
namespace XbmHeader {

std::optional<PictureClaim> claim(QByteArrayView bytes);

} // namespace XbmHeader
