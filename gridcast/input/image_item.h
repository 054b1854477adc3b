// A picture of a page: a temporary file and the box where it shows.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "gridcast/input/geometry.h"

namespace gridcast {

enum class ImageKind { Metafile, Png, Jpeg };

/// The shares of a picture's width and height that are cut off each side.
struct PictureCrop {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

/// The file lives as long as the DocumentReader that the page came from.
struct ImageItem {
    std::string path;
    ImageKind kind = ImageKind::Metafile;
    RectTD box;
    /// Of the page item that it shows, or of the first of those that it draws: a picture stands
    /// above those with lower numbers.
    int groupNumber = 0;
    /// The box shows what the crop leaves of the picture.
    PictureCrop crop;
    /// Shows what the crop leaves of the file turned by half a turn, such as a stamp on a slip
    /// that is printed upside down.
    bool halfTurned = false;
    /// Of line art: the filled shapes that are boxes, or nearly, such as a bar with round corners.
    std::vector<RectTD> panels;
    /// Of a picture that may be the page's background, which no sheet shows: writes its file, and
    /// gives the path, or an empty one when the picture cannot be written. The path is empty until
    /// then.
    std::function<std::string()> writeFile;
};

/// Writes the file of a picture that has none yet. False when it cannot be written.
inline bool writePendingFile(ImageItem& item) {
    if (!item.writeFile) return true;
    item.path = std::exchange(item.writeFile, nullptr)();
    return !item.path.empty();
}

/// Line art or a picture region, drawn into a metafile.
using PictureRecord = ImageItem;

}  // namespace gridcast
