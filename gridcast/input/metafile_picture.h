// Draws clipped images, line art and picture regions into metafiles.
#pragma once

#include <optional>
#include <span>

#include "gridcast/input/clipped_path.h"
#include "gridcast/input/image_item.h"
#include "gridcast/input/temp_files.h"

namespace gridcast {

/// What a clip leaves of an image is not seen when it is thinner than this, in points.
constexpr float kMinClippedImageSide = 0.5F;

struct EmfPictureJob {
    std::span<const ClippedPath> groups;
    std::span<const platform::TxtTD> texts;
};

/// Each of these is empty, and leaves no file, when a drawing call fails or nothing shows.
std::optional<PictureRecord> WriteEmfPicture(const EmfPictureJob& job, PageSize page,
                                             TempFileList& files);
std::optional<ImageItem> WriteClippedImage(const platform::ImgTD& image, const ClipList& clips,
                                           PageSize page, TempFileList& files);

}  // namespace gridcast
