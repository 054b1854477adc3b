// One edge of a cell.
#pragma once

#include <bookwright/palette.h>
#include <tabulon/export.h>

namespace Ledgerloom {

class TABULON_API Border {
public:
    enum LineStyle : int {
        NoLine,
        Thin,
        Medium,
        Dashed,
        Dotted,
        Thick,
        Double,
        Hair,
        MediumDashed,
        DashDot,
        MediumDashDot,
        DashDotDot,
        MediumDashDotDot,
        SlantedDashDot,
    };

    Border() = default;
    Border(int color, int lineStyle) : color_(color), lineStyle_(lineStyle) {}
    [[nodiscard]] Border clone() const { return *this; }

    /// A palette index.
    [[nodiscard]] int get_Color() const { return color_; }
    void set_Color(int color) { color_ = color; }
    [[nodiscard]] int get_LineStyle() const { return lineStyle_; }
    /// Throws ArgOutOfRange for an unknown style. A line of colour 0 gets the automatic colour.
    void set_LineStyle(int lineStyle);

    bool operator==(const Border&) const = default;
    [[nodiscard]] bool equals(const Border& other) const { return *this == other; }
    [[nodiscard]] int hashCode() const { return lineStyle_ << 24 | color_; }

private:
    int color_ = Palette::ctDefault;
    int lineStyle_ = NoLine;
};

}  // namespace Ledgerloom
