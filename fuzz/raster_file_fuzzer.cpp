// Feeds arbitrary bytes to the readers of BMP, PNG and JPEG files.
#include "platform/pictor/raster_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tabulon::platform;
    constexpr std::size_t kMaxWrittenPixels = 1 << 16;
    for (const RasterFormat format : {RasterFormat::Bmp, RasterFormat::Png, RasterFormat::Jpeg}) {
        try {
            const Raster raster = readRaster({data, size}, format);
            if (raster.pixelCount() <= kMaxWrittenPixels) writeRaster(raster, RasterFormat::Png);
        } catch (const RasterError&) {
            // A refusal with a reason is a good answer.
        }
    }
    return 0;
}
