// Where an image record puts its image on the page.
#pragma once

#include "gridcast/input/geometry.h"

namespace gridcast {

struct ImagePlacement {
    RectTD box;
    int rotation = 0;  ///< Degrees, 0..359.

    static ImagePlacement FromPlacement(const platform::ImgTD& image, int recordRotation);
    bool OverlapsPage(PageSize page) const;
};

}  // namespace gridcast
