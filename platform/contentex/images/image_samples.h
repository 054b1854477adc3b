// The samples of an image, and their colours.
#pragma once

#include "platform/contentex/colour/colour_space.h"
#include "platform/contentex/images/image_source.h"

namespace tabulon::platform {

/// Rows from the top, each padded to whole bytes, with interleaved components.
struct ImageSamples {
    int width = 0;
    int height = 0;
    int bits = 8;
    int components = 1;
    /// The last component is opacity.
    bool hasAlpha = false;
    /// Part of the data was missing and has been filled in.
    bool incomplete = false;
    Bytes data;

    /// `components` holds unless the image's codec says otherwise. Throws ContentError or
    /// RasterError.
    static ImageSamples read(const ImageSource& source, std::size_t components);

    unsigned maximum() const { return (1U << bits) - 1; }
    std::size_t rowSize() const { return packedSize(std::size_t(width) * components, bits); }

    /// Calls `visit` with each pixel's row and the index of its first sample there.
    template <class Visit>
    void forEachPixel(Visit visit) const {
        for (int y = 0; y < height; ++y) {
            const ByteView row = ByteView(data).subspan(y * rowSize(), rowSize());
            for (int x = 0; x < width; ++x) visit(row, std::size_t(x) * components);
        }
    }
};

RgbColour toRgbColour(const ContentColor& colour);

/// The samples' colours under the image's /Decode array. Gray and RGB samples are kept as they
/// are, and so are those of one component, which get a palette.
Raster colourise(ImageSamples samples, const ColourSpace& space, std::vector<double> decode);

}  // namespace tabulon::platform
