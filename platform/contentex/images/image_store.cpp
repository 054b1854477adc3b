// Choosing a file format for each image, and keeping the files.
#include "platform/contentex/images/image_store.h"

#include <algorithm>

#include "platform/contentex/images/image_decoder.h"

namespace tabulon::platform {
namespace {

/// Enough pixels for smooth edges and for the picture's own detail, within reason. Turning takes
/// the nearest pixel, so fewer than the picture's own would break its finest lines.
int sideOfSlanted(const Raster& raster) {
    constexpr double kSmallest = 256;
    constexpr double kLargest = 2048;
    return static_cast<int>(
        std::clamp(std::hypot(raster.width, raster.height), kSmallest, kLargest));
}

}  // namespace

int ImageStore::idOf(const ImageSource& source) {
    if (source.inlineData || source.slant) return 0;
    const ContentColor colour = source.isStencil() ? source.stencilColour : ContentColor{};
    // A mask can make the picture's size depend on its placement.
    const auto key = std::tuple(source.object.reference(), source.orientation, colour.red,
                                colour.green, colour.blue, keptSize(source));
    return ids_.emplace(key, static_cast<int>(ids_.size()) + 1).first->second;
}

ImageStore::ImageFile ImageStore::recode(const ImageSource& source) {
    DecodedImage image = decodeImage(source, masks_);
    pageBytes_ += image.raster.samples.size() + image.raster.alpha.size();
    if (source.slant) {
        const int side = sideOfSlanted(image.raster);
        image.raster = warped(image.raster, *source.slant, side, side);
        pageBytes_ += image.raster.samples.size();
    }
    // A photograph that only had to be turned would be many times larger without JPEG.
    const bool turnedPhotograph =
        !source.isUpright() && VELLUM::CFilter(source.object).last() == VELLUM::FilterKind::Dct;
    const ImageType type = !image.raster.alpha.empty() ? ImageType::Png
                           : turnedPhotograph          ? ImageType::Jpeg
                                                       : ImageType::Bmp;
    Raster turned = oriented(std::move(image.raster), source.orientation);
    std::string problem = image.incomplete ? "an image is damaged" : "";
    // Pixels go as they are: whoever needs a file of them writes the one it needs, and a picture
    // drawn into a metafile needs none.
    if (type != ImageType::Jpeg)
        return {.type = type,
                .raster = std::make_shared<Raster>(std::move(turned)),
                .problem = std::move(problem)};
    return {type, std::make_shared<Bytes>(writeRaster(turned, formatOf(type))), nullptr,
            std::move(problem)};
}

ImageStore::ImageFile ImageStore::makeFile(const ImageSource& source) {
    try {
        if (auto jpeg = source.isUpright() ? plainJpegOf(source) : std::nullopt)
            return {ImageType::Jpeg, std::make_shared<Bytes>(std::move(*jpeg))};
        return recode(source);
    } catch (const RasterError& error) {
        return {.problem = std::string("an image is left out: ") + error.what()};
    } catch (const ContentError& error) {
        return {.problem = error.what()};
    }
}

bool ImageStore::fill(const PlacedImage& image, ImgTD& record, std::string& problem) {
    const int id = idOf(image.source);
    const ImageFile* kept = files_.find(id);
    if (kept == nullptr && pageBytes_ > kMaxPageImageBytes) {
        problem = "the page's images are too large";
        return false;
    }
    const ImageFile file = kept != nullptr ? *kept : makeFile(image.source);
    if (kept == nullptr && id > 0) files_.insert(id, file, file.size());
    if (!file.problem.empty()) problem = file.problem;
    if (!file.data && !file.raster) return false;

    record = {.imageId = id,
              .type = file.type,
              .data = file.data,
              .raster = file.raster,
              .origin = {image.box.left, image.box.bottom},
              .matrix = {1, 1, 0, 0, image.box.width(), image.box.height()},
              .clipKeys = image.clipKeys,
              .groupNumber = image.groupNumber};
    return true;
}

}  // namespace tabulon::platform
