// Turning decoded CMYK, YCbCr and YCCK pixels into RGB.
#pragma once

#include <pagewalker/filters.h>

namespace VELLUM {

// Converts 8-bit pixels in place and updates `image`; components after the colour ones are kept.
// Pixels of any other colour code stay as they are.
void convertToRgb(Bytes& pixels, ImageInfo& image);

}  // namespace VELLUM
