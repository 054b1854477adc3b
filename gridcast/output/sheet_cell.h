// One cell of the sheet model, in page coordinates.
#pragma once

#include <sheetbridge/sheet_records.h>

#include "gridcast/layout/sheet_frame.h"
#include "gridcast/output/boundary.h"

namespace gridcast {

struct SheetCell : CellFrame {
    Boundary left;
    Boundary right;
    Span ink;        ///< Of its text, along the row.
    Span inkHeight;  ///< From the top of its first line to the foot of its last.
    int lineCount = 0;
    bool figure = false;  ///< See isFigure.
    ILLCpp::CLLHorzAlignment alignment = ILLCpp::CLLHorzAlignment::General;
    std::optional<ContentColor> fill;
    std::optional<ContentColor> fallingDiagonal;
    std::optional<ContentColor> risingDiagonal;

    /// The model's rows that it covers.
    std::size_t firstRow = 0;
    std::size_t lastRow = 0;
    /// The cell above that has taken this one in; null while it stands for itself.
    SheetCell* joinedTo = nullptr;

    Span extent() const { return {left.x, right.x}; }
    bool hasText() const { return !text.empty(); }
    bool isWalled() const { return HasBorder(BorderSide::Left) || HasBorder(BorderSide::Right); }
    /// Bounded on both sides by something firmer than its own text.
    bool isConfined() const { return !left.isLoose() && !right.isLoose(); }
    bool isDecorated() const {
        return fill ||
               std::ranges::any_of(borders, [](const auto& side) { return side.has_value(); });
    }
    /// Whether the sheet would look different without it.
    bool shows() const { return joinedTo == nullptr && (hasText() || isDecorated()); }
};

}  // namespace gridcast
