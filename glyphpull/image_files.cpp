// Naming, recoding and writing images.
#include "glyphpull/image_files.h"

#include <filesystem>
#include <set>

#include "common/temporary_file.h"
#include "glyphpull/extract_error.h"
#include "platform/pictor/bmp_file.h"

namespace glyphpull {
namespace {

constexpr int kJpegQuality = 80;

/// The first file has no number.
std::string fileName(const std::string& baseName, int number, ImageType type) {
    const char* ending = type == ImageType::Jpeg  ? ".jpg"
                         : type == ImageType::Png ? ".png"
                                                  : ".bmp";
    return baseName + (number < 2 ? "" : std::to_string(number)) + ending;
}

std::optional<Raster> tryToRead(const ImgTD& image) {
    try {
        return image.pixels();
    } catch (const RasterError&) {
        return std::nullopt;
    }
}

/// The image's file with the resolution in it; nothing when the image cannot be read.
std::optional<Bytes> RecodeImage(const ImgTD& image, Resolution resolution) {
    if (image.type == ImageType::Bmp) {
        try {
            Bytes file = image.file();
            setBmpResolution(file, resolution);
            return file;
        } catch (const RasterError&) {
            return std::nullopt;
        }
    }
    std::optional<Raster> raster = tryToRead(image);
    if (!raster) return std::nullopt;
    raster->resolution = resolution;
    try {
        return writeRaster(*raster, formatOf(image.type), kJpegQuality);
    } catch (const RasterError&) {
    }
    // Its own file, where it has one; a picture too large for its file is passed over.
    try {
        return image.file();
    } catch (const RasterError&) {
        return std::nullopt;
    }
}

void store(const std::string& path, ByteView contents) {
    try {
        ReplacementFile file(path);
        file.write(contents);
        file.commit();
    } catch (const std::system_error&) {
        throw ExtractError(EXTRACT_CANNOT_WRITE_IMAGE);
    }
}

}  // namespace

void writeImageFiles(const SourceDocument& document, PageRange range, const std::string& baseName,
                     int dotsPerInch) {
    const Resolution resolution{static_cast<double>(dotsPerInch), static_cast<double>(dotsPerInch)};
    int number = 1;
    // Placements of one picture follow one another, each with a file of its own, which is made
    // once; a picture that cannot be read is tried once.
    int lastId = 0;
    std::optional<Bytes> lastFile;
    std::set<int> unreadable;
    document.readPages(range, PageMode::Everything, [&](const ContentRecord& record) {
        if (record.kind != ContentKind::Image) return;
        const int id = record.image.imageId;
        if (id > 0 && unreadable.contains(id)) return;
        if (id <= 0 || id != lastId) {
            lastId = 0;
            lastFile = RecodeImage(record.image, resolution);
            if (!lastFile && id > 0) unreadable.insert(id);
            if (!lastFile) return;
            lastId = id;
        }
        store(fileName(baseName, number++, record.image.type), *lastFile);
    });
}

int countExistingImageFiles(const SourceDocument& document, PageRange range,
                            const std::string& baseName) {
    int number = 1;
    int existing = 0;
    document.readPages(range, PageMode::Everything, [&](const ContentRecord& record) {
        if (record.kind != ContentKind::Image) return;
        std::error_code unknown;
        if (std::filesystem::exists(fileName(baseName, number++, record.image.type), unknown))
            ++existing;
    });
    return existing;
}

}  // namespace glyphpull
