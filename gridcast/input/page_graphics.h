// What the paths of a page have become: rules, boxes and line art.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "gridcast/input/clipped_path.h"
#include "gridcast/input/graphic_shape.h"
#include "gridcast/input/shape_group.h"

namespace gridcast {

/// A path that drew nothing but diagonals, and the diagonals that it drew.
struct DiagonalStroke {
    ClippedPath path;
    std::vector<DiagonalRule> rules;
};

class PageGraphics : public RulesAndBoxes {
public:
    /// The paths that are no ruling, one list per picture.
    std::vector<std::vector<ClippedPath>> pictures;
    /// The lone filled rectangles after merging, ordered by colour. Set by FlushShapeGroups.
    std::vector<FillBox> filledShapes;
    /// Paths that drew nothing but diagonals: across a cell of a table, or the line of a chart.
    std::vector<DiagonalStroke> diagonalStrokes;

    void addLineArt(ClippedPath path, bool startsPicture);
    void AddFilledShape(const FillBox& shape);
    /// At the end of a page: gives each merged rectangle its fill box and edge rules.
    void FlushShapeGroups(PageSize page);
    void Reset();

private:
    std::map<std::uint32_t, ShapeGroup> shapeGroups_;  ///< By 24-bit colour.
};

}  // namespace gridcast
