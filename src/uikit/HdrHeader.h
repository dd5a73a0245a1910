#pragma once

#include "PictureClaim.h"

// The claim of a Radiance HDR file's header: four bytes a pixel, or scanlines of run-length
// data, which are walked as stb_image walks them.
namespace HdrHeader {

std::optional<PictureClaim> claim(QByteArrayView bytes);

} // namespace HdrHeader
