// GIF files, over giflib: every image of the file is a picture.
#pragma once

#include <vector>

#include "platform/pictor/picture.h"

namespace tabulon::platform {

/// Palette pictures of 8 bits, each of its own size, in rows from the top; the transparent index
/// is the key. Throws RasterError when `file` is no readable GIF file.
std::vector<Picture> readGifPictures(ByteView file);

}  // namespace tabulon::platform
