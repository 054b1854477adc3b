// The pixels that a narrow cut of a picture shows, as a picture of their own.
#pragma once

#include <optional>

#include "gridcast/input/geometry.h"

namespace gridcast {

/// Readers cut a picture by whole pixels, or smooth its pixels across the cut, so that a cut which
/// leaves only a few of them across or down shows the colours beside it. For such a cut: an image
/// of what it shows, placed in `cut`; otherwise, or where the pixels cannot be read, nothing.
std::optional<platform::ImgTD> thinCutOf(const platform::ImgTD& image, const RectTD& box,
                                         const RectTD& cut);

}  // namespace gridcast
