// Pictures from and to the bytes of image files.
#pragma once

#include "platform/pictor/raster.h"

namespace tabulon::platform {

enum class RasterFormat { Bmp = 0, Png = 2, Jpeg = 4 };

inline constexpr int kDefaultJpegQuality = 90;

/// Throws RasterError when `file` is not a readable picture of that format.
Raster readRaster(ByteView file, RasterFormat format);

/// A complete file, with the picture's resolution if it has one. What the format cannot hold is
/// converted: alpha is laid on white, and other colours become RGB. Throws RasterError.
Bytes writeRaster(const Raster& raster, RasterFormat format, int jpegQuality = kDefaultJpegQuality);

}  // namespace tabulon::platform
