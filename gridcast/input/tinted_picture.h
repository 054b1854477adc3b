// A translucent fill or stroke laid into the pixels of the picture that it lies over.
#pragma once

#include "gridcast/input/image_item.h"
#include "gridcast/input/temp_files.h"

namespace gridcast {

/// Whether `path` is a translucent rectangle filled, or straight lines stroked, that `TintPicture`
/// can lay into a picture.
bool isPictureTint(const platform::GraphicGroupTD& path);

/// Blends `tint`, which lies wholly over `picture`, into the picture's own pixels, in a file of its
/// own; false, leaving the picture alone, where that cannot be done: a picture with transparent
/// pixels, or too large once its pixels are made fine enough for the tint's edges.
bool TintPicture(ImageItem& picture, const platform::GraphicGroupTD& tint, TempFileList& files);

}  // namespace gridcast
