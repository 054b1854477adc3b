// Writes the images of a document to temporary files, each recurring image once.
#pragma once

#include <optional>
#include <unordered_map>

#include "common/bytes.h"
#include "gridcast/input/image_item.h"
#include "gridcast/input/image_placement.h"
#include "gridcast/input/temp_files.h"

namespace gridcast {

class ImageStore {
public:
    explicit ImageStore(TempFileList& files) : files_(files) {}

    /// As PNG or JFIF JPEG. Empty when the image cannot be written or converted.
    std::optional<ImageItem> WriteImageFile(const platform::ImgTD& image,
                                            const ImagePlacement& placement);
    /// The same, but for an image whose file can only fail to be written for want of room it
    /// leaves the file to be written when it is needed (ImageItem::writeFile).
    std::optional<ImageItem> WriteImageFileWhenNeeded(const platform::ImgTD& image,
                                                      const ImagePlacement& placement);
    /// A workbook removes the files of the images that it has read, so another one needs them
    /// written anew.
    void ForgetWrittenImages() { imageCache_.clear(); }

private:
    static bool isReusable(const platform::ImgTD& image, const ImagePlacement& placement);
    static ImageKind kindOf(const platform::ImgTD& image);
    std::optional<ImageItem> cachedItem(const platform::ImgTD& image,
                                        const ImagePlacement& placement) const;

    TempFileList& files_;
    std::unordered_map<int, ImageItem> imageCache_;  ///< By image id.
};

}  // namespace gridcast
