// TIFF files, over libtiff: every directory is a picture.
#pragma once

#include "platform/pictor/picture.h"

namespace tabulon::platform {

/// Throws RasterError when `file` is no readable TIFF file.
int countTiffPictures(ByteView file);

/// Gray, palette, RGB, CMYK and CIE L*a*b* keep their depth; associated alpha is divided out.
/// What libtiff can only give as RGBA becomes RGB of 8 bits with alpha.
Picture readTiffPicture(ByteView file, int index);

}  // namespace tabulon::platform
