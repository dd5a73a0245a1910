#pragma once

#include "PictureClaim.h"

// The claim of a PBM, PGM or PPM file's header: its samples, as bits or bytes in the binary
// kinds and as at least a digit each in the text kinds.
namespace PnmHeader {

std::optional<PictureClaim> claim(QByteArrayView bytes);

} // namespace PnmHeader
