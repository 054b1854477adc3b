// Cuts a page into horizontal bands at its text lines and ruling lines.
#pragma once

#include <span>
#include <vector>

#include "gridcast/layout/sheet_frame.h"

namespace gridcast {

/// A text line or a rule group, by its number.
struct PageItem {
    enum class Kind { TextLine, RuleGroup };

    Kind kind;
    int number;
    float key;  ///< The y by which it is ordered.
};

/// From the top of the page down, then the vertical lines. Lines without text are left out.
using PositionMap = std::vector<PageItem>;

/// Marks the lines that lie on the last of the shapes that is nearly as wide as the page.
void MarkBoxedLines(std::span<TextLine> lines, std::span<const FillBox> filledShapes,
                    float pageWidth);

/// Orders the page's items, and attaches to each line the rule groups next to it.
PositionMap BuildItemMap(PageItems& page);

struct BandLimits {
    int pageNumber = 0;
    const TableRegion* region = nullptr;  ///< Bands outside its area are left out.
    bool continuesRegion = false;         ///< So are those in its heading and footing zones.
};

std::vector<RowBand> BuildRows(const PositionMap& items, const PageItems& page,
                               std::span<const FillBox> fillBoxes, const BandLimits& limits);

}  // namespace gridcast
