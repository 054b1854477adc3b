// The parts of a worksheet in which a save leaves its results.
#pragma once

#include <bookwright/worksheet.h>

namespace Ledgerloom {

struct SheetInternals {
    static auto& rowProperties(Worksheet& sheet) { return sheet.rowProperties_; }
    static auto& colProperties(Worksheet& sheet) { return sheet.colProperties_; }
    static PageLayout& pageLayout(Worksheet& sheet) { return sheet.pageLayout_; }

    static void setShapeIds(Worksheet& sheet, int first, int count) {
        sheet.shapeNumber_ = count;
        sheet.maxShapeId_ = first + count;
    }
};

}  // namespace Ledgerloom
