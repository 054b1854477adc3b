// The drawing layer: the workbook's drawing group with its pictures, and each sheet's shapes.
#pragma once

#include <bookwright/workbook.h>

#include <map>

#include "bookwright/base/fields.h"

namespace Ledgerloom {

/// The shapes of one sheet, with the group that holds them.
struct Drawing {
    int number;        ///< from 1, among the sheets that have shapes
    int firstShapeId;  ///< the group's; the shapes follow in order
    int shapeCount;    ///< with the group

    [[nodiscard]] int lastShapeId() const { return firstShapeId + shapeCount - 1; }
};

/// By sheet index.
using Drawings = std::map<int, Drawing>;

/// Gives every sheet with shapes its own range of shape ids.
Drawings numberDrawings(Workbook& book);

/// Reads and numbers the pictures, which must happen before any sheet's drawing is written.
void writeMsoDrawingGroup(LLOutputStream& out, Workbook& book, const Drawings& drawings);

void writeMsoDrawing(Bytes& out, const Worksheet& sheet, const Drawing& drawing);

}  // namespace Ledgerloom
