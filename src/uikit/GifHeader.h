#pragma once

#include "PictureClaim.h"

// The claim of a GIF file's first picture, the one that is read: the pixels of its frame, held
// in LZW data that is walked code by code.
namespace GifHeader {

std::optional<PictureClaim> claim(QByteArrayView bytes);

} // namespace GifHeader
