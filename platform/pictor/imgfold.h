// Converts one image file into another.
#pragma once

#include <optional>
#include <string>

#include "platform/pictor/raster_file.h"

namespace tabulon::platform {

/// Writes the picture of `source` to `destination`, turned clockwise by `rotation` degrees (a
/// multiple of 90). A JPEG is always written as JFIF; one that only lacks that segment keeps its
/// compressed data where it is not turned. Answers 0 on success; never throws.
int Imgfold_Convert(const std::string& source, RasterFormat sourceFormat,
                    const std::string& destination, RasterFormat destinationFormat, int rotation);

/// The same conversion from one file's bytes to another's; nothing on failure. Never throws.
std::optional<Bytes> Imgfold_ConvertBytes(ByteView source, RasterFormat sourceFormat,
                                          RasterFormat destinationFormat, int rotation);

/// The file of pixels that are at hand, turned as above; nothing on failure. Never throws.
std::optional<Bytes> Imgfold_ConvertRaster(const Raster& source, RasterFormat destinationFormat,
                                           int rotation);

}  // namespace tabulon::platform
