// PNG files, over libpng.
#pragma once

#include "platform/pictor/raster.h"

namespace tabulon::platform {

/// Depth and palette are kept. Transparency of any kind becomes the alpha plane.
Raster readPng(ByteView file);
Bytes writePng(const Raster& raster);

}  // namespace tabulon::platform

#include "platform/pictor/picture.h"

namespace tabulon::platform {

/// Keeps a single transparent colour as the key, with its embedded profile. Transparency of
/// palette entries that is not all-or-nothing for exactly one entry becomes the alpha plane.
Picture readPngPicture(ByteView file);

}  // namespace tabulon::platform
