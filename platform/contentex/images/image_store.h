// The images of a document as files, each made once.
#pragma once

#include <array>
#include <map>

#include "common/md5.h"

#include "platform/contentex/bounded_cache.h"
#include "platform/contentex/images/image_decoder.h"
#include "platform/contentex/images/image_source.h"

namespace tabulon::platform {

class ImageStore {
public:
    /// Renews the allowance of decoded bytes, and lets the last mask go.
    void beginPage() {
        pageBytes_ = 0;
        masks_ = {};
    }

    /// False when the image cannot be decoded. Any loss is told in `problem`, which is left alone
    /// when there is none.
    bool fill(const PlacedImage& image, ImgTD& record, std::string& problem);

    /// An inline image has no object number: its bytes name it, within the resources that its
    /// colour space may be looked up in.
    struct InlineContent {
        MD5Hash digest{};
        const CObj* ownResources = nullptr;
        const CObj* pageResources = nullptr;

        auto operator<=>(const InlineContent&) const = default;
    };

private:
    /// Everything that makes two placements of an image need pictures of their own.
    struct ImageKey {
        VELLUM::CObjRef object;
        InlineContent content;
        Orientation orientation;
        std::array<float, 3> stencilColour{};
        /// A mask can make the picture's size depend on its placement.
        PixelSize size;
        std::optional<std::array<double, 6>> slant;
        float opacity = 1;

        auto operator<=>(const ImageKey&) const = default;
    };

    struct ImageFile {
        ImageType type = ImageType::Bmp;
        /// Both null when nothing could be made.
        std::shared_ptr<const Bytes> data;
        std::shared_ptr<const Raster> raster;
        std::string problem;

        std::size_t size() const {
            return data ? data->size() : raster ? raster->samples.size() + raster->alpha.size() : 0;
        }
    };

    int idOf(const ImageSource& source);
    ImageFile makeFile(const ImageSource& source);
    ImageFile recode(const ImageSource& source);

    std::map<ImageKey, int> ids_;
    BoundedCache<int, ImageFile> files_{kImageCacheBytes};
    MaskSamples masks_;
    std::size_t pageBytes_ = 0;
};

}  // namespace tabulon::platform
