// PNG, JPEG, TIFF, GIF and JPEG 2000 files as the PDF writer takes them: every frame, prepared
// as an image, a stencil mask and a soft mask.
#include <algorithm>
#include <sstream>

#include "platform/pictor/raster_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr unsigned kMostFrames = 4;
    std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
    qlgs::GS_Graphic graphic(input, 72);
    if (!graphic.Loaded || !graphic.isRaster) return 0;
    qlgs::GS_RasterImage& image = *graphic.image;
    for (unsigned frame = 0; frame < std::min(image.frameCount(), kMostFrames); ++frame) {
        try {
            image.selectFrame(frame);
        } catch (const tabulon::platform::RasterError&) {
            continue;
        }
        for (const auto& [alpha, mask] : {std::pair{false, false}, {true, false}, {false, true}}) {
            image.setAlphaOpt(alpha);
            image.setMaskOpt(mask);
            image.gl_setDownsample(std::max(1, image.Columns() / 2), std::max(1, image.Rows() / 2),
                                   mask ? qlgs::kSampleNearest : qlgs::kSampleAverage);
            image.prepare();
        }
    }
    return 0;
}
