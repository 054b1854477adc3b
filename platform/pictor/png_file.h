// PNG files, over libpng.
#pragma once

#include <optional>

#include "platform/pictor/raster.h"

namespace tabulon::platform {

/// The size that the header chunk gives, without decoding the pixels.
struct PngHeader {
    int width = 0;
    int height = 0;
};

/// Empty when `file` does not start like a PNG file.
std::optional<PngHeader> readPngHeader(ByteView file);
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
