#pragma once

#include "PictureClaim.h"

// The claim of a JPEG file's frame header: its blocks of 8 x 8 samples, each of which the
// Huffman-coded data gives one code of at least a bit.
namespace JpegHeader {

std::optional<PictureClaim> claim(QByteArrayView bytes);

} // namespace JpegHeader
