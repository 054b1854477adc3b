// The choice of reader and writer by file format.
#include "platform/pictor/raster_file.h"

#include "platform/pictor/bmp_file.h"
#include "platform/pictor/jpeg_file.h"
#include "platform/pictor/png_file.h"

namespace tabulon::platform {

// Hands pictures to the reader or writer that their format names, and passes the quality on to the
// JPEG writer alone.
Raster readRaster(ByteView file, RasterFormat format) {
    switch (format) {
    case RasterFormat::Bmp: return readBmp(file);
    case RasterFormat::Png: return readPng(file);
    case RasterFormat::Jpeg: return readJpeg(file);
    }
    // Reached when `format` holds a number without an enumerator, such as 1 cast from an integer.
    throw RasterError("unknown picture format");
}

Bytes writeRaster(const Raster& raster, RasterFormat format, int jpegQuality) {
    switch (format) {
    case RasterFormat::Bmp: return writeBmp(raster);
    case RasterFormat::Png: return writePng(raster);
    case RasterFormat::Jpeg: return writeJpeg(raster, jpegQuality);
    }
    throw RasterError("unknown picture format");
}

}  // namespace tabulon::platform
