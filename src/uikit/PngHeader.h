#pragma once

#include "PictureClaim.h"

// The claim of a PNG file's header: its rows, each a filter byte and its samples, compressed at
// most as far as deflate compresses anything.
namespace PngHeader {

std::optional<PictureClaim> claim(QByteArrayView bytes);

} // namespace PngHeader
