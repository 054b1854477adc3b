// One page as the reader leaves it for the composer.
#pragma once

#include <vector>

#include "gridcast/input/image_item.h"
#include "gridcast/input/page_graphics.h"
#include "gridcast/input/run_list.h"
#include "gridcast/input/table_region.h"

namespace gridcast {

/// A picture region with what was found inside it.
struct PageRegion {
    RegionRect rect;
    std::vector<ClippedPath> paths;
    std::vector<platform::TxtTD> texts;
};

struct PageModel {
    int number = 0;  ///< From 1.
    PageSize size;   ///< In whole points.
    RunList runs;
    PageGraphics graphics;
    std::vector<ImageItem> images;
    /// Where the images lie that were left unwritten, since no sheet is to show them.
    std::vector<RectTD> unshownImages;
    std::vector<PageRegion> regions;
};

}  // namespace gridcast
