#pragma once

#include "PictureClaim.h"

// The claim of a TGA file's header, as the TGA readers here recognise one (a TGA file has no
// signature): the header, the image ID, the colour map and the pixels, raw or in run-length
// packets, which are walked.
namespace TgaHeader {

std::optional<PictureClaim> claim(QByteArrayView bytes);

} // namespace TgaHeader
