// Choosing a file format for each image, and keeping the files.
#include "platform/contentex/images/image_store.h"

#include <algorithm>

#include "common/md5.h"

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

/// Lays a constant opacity over the picture's own.
void fade(Raster& raster, float opacity) {
    constexpr float kOpaque = 255;
    const auto level =
        static_cast<std::uint8_t>(std::lround(std::clamp(opacity, 0.0F, 1.0F) * kOpaque));
    if (raster.alpha.empty()) {
        raster.alpha.assign(raster.pixelCount(), level);
        return;
    }
    for (std::uint8_t& alpha : raster.alpha)
        alpha = static_cast<std::uint8_t>((alpha * level + kOpaque / 2) / kOpaque);
}

/// Feeds a value of an inline image's dictionary to `digest`; false when it nests too deeply.
bool digestValue(MD5Context& digest, const CObj& value, int depth = 0) {
    constexpr int kMaxDepth = 8;
    const auto put = [&](std::string_view bytes) {
        const std::size_t size = bytes.size();
        MD5Update(digest, ByteView(reinterpret_cast<const std::uint8_t*>(&size), sizeof size));
        MD5Update(digest, ByteView(reinterpret_cast<const std::uint8_t*>(bytes.data()), size));
    };
    const auto putNumber = [&](auto number) {
        MD5Update(digest, ByteView(reinterpret_cast<const std::uint8_t*>(&number), sizeof number));
    };
    if (depth > kMaxDepth) return false;
    putNumber(static_cast<int>(value.kind()));
    switch (value.kind()) {
    case CObj::Kind::Boolean: putNumber(value.boolean()); break;
    case CObj::Kind::Integer: putNumber(value.longInteger()); break;
    case CObj::Kind::Real: putNumber(value.number()); break;
    case CObj::Kind::Name: put(value.name()); break;
    case CObj::Kind::String: put(value.string()); break;
    case CObj::Kind::Reference: putNumber(value.reference()); break;
    case CObj::Kind::Array:
        putNumber(value.size());
        return std::ranges::all_of(
            value.items(), [&](const CObj& item) { return digestValue(digest, item, depth + 1); });
    case CObj::Kind::Dictionary:
        putNumber(value.entries().size());
        return std::ranges::all_of(value.entries(), [&](const VELLUM::DictionaryEntry& entry) {
            put(entry.key);
            return digestValue(digest, entry.value, depth + 1);
        });
    default: break;
    }
    return true;
}

/// What tells one inline image from another: its dictionary, its data and where its names are
/// looked up. Empty when that cannot be told.
std::optional<ImageStore::InlineContent> inlineContentOf(const ImageSource& source) {
    MD5Context digest;
    MD5Init(digest);
    if (!digestValue(digest, source.object)) return std::nullopt;
    MD5Update(digest, *source.inlineData);
    return ImageStore::InlineContent{MD5Final(digest), source.resources.own, source.resources.page};
}

}  // namespace

int ImageStore::idOf(const ImageSource& source) {
    ImageKey key{.object = source.object.reference(),
                 .orientation = source.orientation,
                 .size = keptSize(source),
                 .opacity = source.opacity};
    if (source.inlineData) {
        const auto content = inlineContentOf(source);
        if (!content) return 0;
        key.content = *content;
    }
    if (source.isStencil()) {
        const ContentColor& colour = source.stencilColour;
        key.stencilColour = {colour.red, colour.green, colour.blue};
    }
    if (const auto& m = source.slant) key.slant = {m->a, m->b, m->c, m->d, m->e, m->f};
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
    if (source.isTranslucent()) fade(image.raster, source.opacity);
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
        if (auto jpeg =
                source.isUpright() && !source.isTranslucent() ? plainJpegOf(source) : std::nullopt)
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
