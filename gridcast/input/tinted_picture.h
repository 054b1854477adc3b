// A translucent fill laid into the pixels of the picture that it lies over.
#pragma once

#include "gridcast/input/image_item.h"
#include "gridcast/input/temp_files.h"

namespace gridcast {

/// Blends `fill`, a translucent rectangle that lies wholly over `picture`, into the picture's own
/// pixels, in a file of its own; false, leaving the picture alone, where that cannot be done
/// exactly: a picture with transparent pixels, or pixels too coarse for the fill's edges.
bool TintPicture(ImageItem& picture, const platform::GraphicGroupTD& fill, TempFileList& files);

}  // namespace gridcast
