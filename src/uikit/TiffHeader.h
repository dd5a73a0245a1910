#pragma once

#include "PictureClaim.h"

// The claim of a TIFF file's first directory: its strips or tiles, which must lie in the file,
// and which hold its samples raw, or compressed at most as far as their compression goes.
namespace TiffHeader {

std::optional<PictureClaim> claim(QByteArrayView bytes);

} // namespace TiffHeader
