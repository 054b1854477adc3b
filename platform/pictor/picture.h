// A picture of an image file as the PDF writer takes it: the raster and what the file says about
// it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/pictor/raster.h"

namespace tabulon::platform {

/// CIE XYZ of a white or black point.
using Tristimulus = std::array<float, 3>;

inline constexpr Tristimulus kWhiteD50{0.9642F, 1.0F, 0.8249F};

struct Picture {
    Raster raster;
    /// The samples of an Rgb raster are L*, a* and b*, each scaled to the full range of the bits,
    /// a* and b* offset so that the middle value is 0.
    bool lab = false;
    Tristimulus whitePoint = kWhiteD50;
    /// The one colour that is transparent, a value for each component at the depth of the
    /// samples; for gray and palette pictures only the first counts.
    std::optional<std::array<unsigned, 4>> keyColour;
    /// The embedded ICC profile; empty when there is none.
    Bytes iccProfile;
    /// The file stores the samples LZW-coded.
    bool lzwCoded = false;
};

}  // namespace tabulon::platform
