// Uncompressed Windows bitmaps of 1, 4, 8 and 24 bits.
#pragma once

#include "platform/pictor/raster.h"

namespace tabulon::platform {

/// A device-independent bitmap, as files and metafiles hold it.
struct Dib {
    Bytes info;  ///< the 40-byte header and the colour table
    Bytes bits;  ///< rows from the bottom, each padded to four bytes
};

/// Alpha is laid on white.
Dib toDib(const Raster& raster);
/// 32 bits a pixel, with alpha multiplied into the colours.
Dib toPremultipliedDib(const Raster& raster);

Raster readBmp(ByteView file);
Bytes writeBmp(const Raster& raster);

/// Stores a resolution in the bytes of a BMP file, in whole pixels per metre.
void setBmpResolution(Bytes& file, Resolution resolution);

}  // namespace tabulon::platform
