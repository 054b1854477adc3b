// File-to-file image conversion.
#include "platform/pictor/imgfold.h"

#include "common/file.h"
#include "platform/pictor/raster_conversion.h"

namespace tabulon::platform {

std::optional<Bytes> Imgfold_ConvertBytes(ByteView source, RasterFormat sourceFormat,
                                          RasterFormat destinationFormat, int rotation) {
    constexpr int kQuarterTurn = 90;
    if (rotation % kQuarterTurn != 0) return std::nullopt;
    try {
        const Raster turned = oriented(readRaster(source, sourceFormat),
                                       Orientation::clockwise(rotation / kQuarterTurn));
        return writeRaster(turned, destinationFormat);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

int Imgfold_Convert(const std::string& source, RasterFormat sourceFormat,
                    const std::string& destination, RasterFormat destinationFormat, int rotation) {
    constexpr int kFailed = 1;
    try {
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
