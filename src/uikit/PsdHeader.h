#pragma once

#include "PictureClaim.h"

// The claim of a PSD file's header, as stb_image reads one: up to four channels of raw samples,
// or of PackBits data, which is walked.
namespace PsdHeader {

std::optional<PictureClaim> claim(QByteArrayView bytes);

} // namespace PsdHeader
