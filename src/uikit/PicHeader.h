#pragma once

#include "PictureClaim.h"

// The claim of a Softimage PIC file: its width and height, and how many of those pixels its
// packets hold, raw or in runs, walked row by row as the decoder walks them.
namespace PicHeader {

std::optional<PictureClaim> claim(QByteArrayView bytes);

} // namespace PicHeader
