// File-to-file image conversion.
#include "platform/pictor/imgfold.h"

#include "common/file.h"
#include "platform/pictor/jpeg_file.h"
#include "platform/pictor/raster_conversion.h"

namespace tabulon::platform {

namespace {

// Picture files are converted by decoding to a raster, turning it and encoding it again. The input
// is a file, its bytes or a raster at hand; the file version wraps the byte version, which first
// tries to keep a JPEG's compressed data. Standard exceptions end at the three entry points, which
// answer with an empty result or 1.
constexpr int kQuarterTurn = 90;

Bytes turnedFile(Raster raster, RasterFormat format, int rotation) {
    return writeRaster(oriented(std::move(raster), Orientation::clockwise(rotation / kQuarterTurn)),
                       format);
}

/// Whether the pixels are written as they are, as the raster data of a file would hold them.
bool hasFileColours(const Raster& raster) {
    constexpr int kByte = 8;
    // CMYK pixels and samples deeper than a byte have to pass through toRgb before they are
    // written.
    return raster.model != ColourModel::Cmyk && raster.bitsPerComponent <= kByte;
}

}  // namespace

std::optional<Bytes> Imgfold_ConvertBytes(ByteView source, RasterFormat sourceFormat,
                                          RasterFormat destinationFormat, int rotation) {
    if (rotation % kQuarterTurn != 0) return std::nullopt;
    try {
        // An upright JPEG that only lacks its JFIF segment keeps its compressed data.
        const bool sameJpeg = sourceFormat == RasterFormat::Jpeg &&
                              destinationFormat == RasterFormat::Jpeg && rotation % 360 == 0;
        // Nothing comes back for a file that already has the segment or whose colours it would
        // change; such a file is decoded and encoded anew.
        if (auto jfif = sameJpeg ? withJfifSegment(source) : std::nullopt) return jfif;
        return turnedFile(readRaster(source, sourceFormat), destinationFormat, rotation);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<Bytes> Imgfold_ConvertRaster(const Raster& source, RasterFormat destinationFormat,
                                           int rotation) {
    if (rotation % kQuarterTurn != 0) return std::nullopt;
    try {
        if (!hasFileColours(source)) return turnedFile(toRgb(source), destinationFormat, rotation);
        // Upright pixels are written where they lie.
        if (rotation == 0) return writeRaster(source, destinationFormat);
        return turnedFile(source, destinationFormat, rotation);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

int Imgfold_Convert(const std::string& source, RasterFormat sourceFormat,
                    const std::string& destination, RasterFormat destinationFormat, int rotation) {
    constexpr int kFailed = 1;
    try {
        // The mapping is a temporary that lives to the end of this statement, so the view into it
        // holds during the conversion and the source is released before writeFile runs.
        const std::optional<Bytes> file = Imgfold_ConvertBytes(
            MappedFile(source).bytes(), sourceFormat, destinationFormat, rotation);
        if (!file) return kFailed;
        writeFile(destination, *file);
        return 0;
    } catch (const std::exception&) {
        return kFailed;
    }
}

}  // namespace tabulon::platform
