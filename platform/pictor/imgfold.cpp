// File-to-file image conversion.
#include "platform/pictor/imgfold.h"

#include "common/file.h"
#include "platform/pictor/raster_conversion.h"

namespace tabulon::platform {

int Imgfold_Convert(const std::string& source, RasterFormat sourceFormat,
                    const std::string& destination, RasterFormat destinationFormat, int rotation) {
    constexpr int kFailed = 1;
    constexpr int kQuarterTurn = 90;
    if (rotation % kQuarterTurn != 0) return kFailed;
    try {
        const Raster turned = oriented(readRaster(MappedFile(source).bytes(), sourceFormat),
                                       Orientation::clockwise(rotation / kQuarterTurn));
        writeFile(destination, writeRaster(turned, destinationFormat));
        return 0;
    } catch (const std::exception&) {
        return kFailed;
    }
}

}  // namespace tabulon::platform
