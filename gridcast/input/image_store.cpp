// Writes the images of a document to temporary files, each recurring image once.
#include "gridcast/input/image_store.h"

#include <system_error>

#include "platform/pictor/imgfold.h"
#include "platform/pictor/jpeg_file.h"

namespace gridcast {

using namespace tabulon;
using platform::ImageType;
using platform::RasterFormat;

namespace {

TemporaryFile WriteImageData(std::string_view extension, ByteView data) {
    TemporaryFile file = MakeTempImageName(extension);
    try {
        writeFile(file.path(), data);
    } catch (const std::system_error& error) {
        FailPictureWrite(error.code());
    }
    return file;
}

std::optional<TemporaryFile> WriteConverted(const std::optional<Bytes>& converted,
                                            RasterFormat to) {
    if (!converted) return std::nullopt;
    return WriteImageData(to == RasterFormat::Png ? ".png" : ".jpg", *converted);
}

std::optional<TemporaryFile> ConvertImage(ByteView source, RasterFormat from, RasterFormat to,
                                          int rotation) {
    return WriteConverted(platform::Imgfold_ConvertBytes(source, from, to, rotation), to);
}

std::optional<TemporaryFile> writeEncoded(const platform::ImgTD& image) {
    try {
        return WriteImageData(".png", image.file());
    } catch (const platform::RasterError&) {
        return std::nullopt;
    }
}

std::optional<TemporaryFile> writePlaceableFile(const platform::ImgTD& image, int rotation) {
    // Pixels with alpha come as the page shows them.
    if (image.raster && image.type == ImageType::Png) return writeEncoded(image);
    // Raster data is converted where it lies, not by way of a file of its own.
    if (image.raster) {
        return WriteConverted(platform::Imgfold_ConvertRaster(*image.raster, RasterFormat::Png,
                                                              normalizeDegrees(-rotation)),
                              RasterFormat::Png);
    }
    const ByteView data = *image.data;
    if (image.type == ImageType::Png) return WriteImageData(".png", data);
    if (image.type == ImageType::Bmp) {
        return ConvertImage(data, RasterFormat::Bmp, RasterFormat::Png,
                            normalizeDegrees(-rotation));
    }
    // Spreadsheets do not show a JPEG file without a JFIF segment. Readers that honour an Exif
    // turn would show it otherwise than the page.
    if (platform::hasJfifSegment(data)) {
        const std::optional<Bytes> upright = platform::withoutExifTurn(data);
        return WriteImageData(".jpeg", upright ? ByteView(*upright) : data);
    }
    return ConvertImage(data, RasterFormat::Jpeg, RasterFormat::Jpeg, 0);
}

}  // namespace

std::optional<ImageItem> ImageStore::WriteImageFile(const platform::ImgTD& image,
                                                    const ImagePlacement& placement) {
    if (auto cached = cachedItem(image, placement)) return cached;
    if (!image.hasPicture()) return std::nullopt;
    auto file = writePlaceableFile(image, placement.rotation);
    if (!file) return std::nullopt;

    ImageItem item{files_.keep(std::move(*file)), kindOf(image), placement.box};
    if (isReusable(image, placement)) imageCache_.emplace(image.imageId, item);
    return item;
}

std::optional<ImageItem> ImageStore::WriteImageFileWhenNeeded(const platform::ImgTD& image,
                                                              const ImagePlacement& placement) {
    if (auto cached = cachedItem(image, placement)) return cached;
    // Pixels are always encoded, and a file of JFIF or PNG is written as it is; a conversion may
    // fail, and the picture must then be left out at once.
    const bool written =
        image.raster || (image.data && !image.data->empty() &&
                         (image.type == ImageType::Png || (image.type == ImageType::Jpeg &&
                                                           platform::hasJfifSegment(*image.data))));
    if (!written) return WriteImageFile(image, placement);
    ImageItem item{{}, kindOf(image), placement.box};
    item.writeFile = [this, image, placement] {
        const std::optional<ImageItem> file = WriteImageFile(image, placement);
        return file ? file->path : std::string();
    };
    return item;
}

bool ImageStore::isReusable(const platform::ImgTD& image, const ImagePlacement& placement) {
    // A turned copy must not stand in for the upright image.
    return image.imageId > 0 && placement.rotation == 0;
}

ImageKind ImageStore::kindOf(const platform::ImgTD& image) {
    return image.type == ImageType::Jpeg ? ImageKind::Jpeg : ImageKind::Png;
}

std::optional<ImageItem> ImageStore::cachedItem(const platform::ImgTD& image,
                                                const ImagePlacement& placement) const {
    const auto cached = imageCache_.find(image.imageId);
    if (!isReusable(image, placement) || cached == imageCache_.end()) return std::nullopt;
    return ImageItem{cached->second.path, cached->second.kind, placement.box};
}

}  // namespace gridcast
