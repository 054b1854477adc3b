// A picture of a page: a temporary file and the box where it shows.
#pragma once

#include <string>
#include <vector>

#include "gridcast/input/geometry.h"

namespace gridcast {

enum class ImageKind { Metafile, Png, Jpeg };

/// The file lives as long as the DocumentReader that the page came from.
struct ImageItem {
    std::string path;
    ImageKind kind = ImageKind::Metafile;
    RectTD box;
    /// Of the page item that it shows, or of the first of those that it draws: a picture stands
    /// above those with lower numbers.
    int groupNumber = 0;
    /// Of line art: the filled shapes that are boxes, or nearly, such as a bar with round corners.
    std::vector<RectTD> panels;
};

/// Line art or a picture region, drawn into a metafile.
using PictureRecord = ImageItem;

}  // namespace gridcast
