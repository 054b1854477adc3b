// PNG files, over libpng.
#pragma once

#include "platform/pictor/raster.h"

namespace tabulon::platform {

/// Depth and palette are kept. Transparency of any kind becomes the alpha plane.
Raster readPng(ByteView file);
Bytes writePng(const Raster& raster);

}  // namespace tabulon::platform
