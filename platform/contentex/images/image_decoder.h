// An image with its masks (ISO 32000-1, 8.9 and 11.6.5), as a picture.
#pragma once

#include <memory>

#include "platform/contentex/images/image_samples.h"
#include "platform/contentex/images/image_source.h"

namespace tabulon::platform {

struct DecodedImage {
    Raster raster;
    /// Some of its data, or its mask, could not be read.
    bool incomplete = false;
};

/// The samples of the mask read last, which the pictures that share it take again.
class MaskSamples {
public:
    /// Throws ContentError or RasterError.
    std::shared_ptr<const ImageSamples> read(const ImageSource& mask);

private:
    VELLUM::CObjRef reference_;
    std::shared_ptr<const ImageSamples> samples_;
};

/// As stored, whatever the source's orientation. Throws ContentError or RasterError.
DecodedImage decodeImage(const ImageSource& source, MaskSamples& masks);

/// The size that `decodeImage` gives, as far as the dictionaries tell it.
PixelSize keptSize(const ImageSource& source);

/// The image's own JPEG file, if any viewer would show that just as the PDF does.
std::optional<Bytes> plainJpegOf(const ImageSource& source);

/// A stencil of a few pixels that all paint, which is how some producers draw rules.
bool isSolidStencil(const ImageSource& source);

}  // namespace tabulon::platform
