// A distance, held in points and convertible to other units.
#pragma once

namespace Ledgerloom {

// Turns a value into points on construction and back into a requested unit on reading, so the unit
// it came in is not kept. Both directions take their factor from pointsPer(), which keeps them
// consistent. Neither checks a range, so negative values pass through.
class Length {
public:
    /// Unit codes. Any other code means inches.
    enum Unit : int { Centimeter, Millimeter, Inch, Point, Pica, Twip, ColumnUnit };

    static constexpr double LENGTH_UNIT_IN_MM = 25.4;
    static constexpr double LENGTH_UNIT_IN_PT = 72.0;
    static constexpr double LENGTH_UNIT_PC_PT = 12.0;
    static constexpr double LENGTH_UNIT_TWIP_PT = 0.05;
    // Millimetres per point, about 0.353; the factors below run the other way.
    static constexpr double LENGTH_UNIT_PT_MM = LENGTH_UNIT_IN_MM / LENGTH_UNIT_IN_PT;
    static constexpr double LENGTH_UNIT_PC_MM = LENGTH_UNIT_PC_PT * LENGTH_UNIT_PT_MM;

    // Points per unit.
    static constexpr double LENGTH_UNIT_PT = 1.0;
    static constexpr double LENGTH_UNIT_CM = LENGTH_UNIT_IN_PT * 10.0 / LENGTH_UNIT_IN_MM;
    static constexpr double LENGTH_UNIT_MM = LENGTH_UNIT_IN_PT / LENGTH_UNIT_IN_MM;
    static constexpr double LENGTH_UNIT_IN = LENGTH_UNIT_IN_PT;
    static constexpr double LENGTH_UNIT_PC = LENGTH_UNIT_PC_PT;
    static constexpr double LENGTH_UNIT_TWIP = LENGTH_UNIT_TWIP_PT;
    // Six points, the factor behind ColumnUnit: 10 units make 60 points.
    static constexpr double LENGTH_UNIT_EM = LENGTH_UNIT_PT * 6.0;

    constexpr Length() = default;
    constexpr Length(double value, int unit) : points_(value * pointsPer(unit)) {}

    // One inch read in picas is 72 / 12 = 6. No factor is zero, so the division is always defined.
    [[nodiscard]] constexpr double getValue(int unit) const { return points_ / pointsPer(unit); }
    [[nodiscard]] constexpr double points() const { return points_; }
    /// Exact comparison, without tolerance.
    [[nodiscard]] constexpr bool equals(const Length& other) const { return *this == other; }
    [[nodiscard]] constexpr Length clone() const { return *this; }

    // Rounding counts: equal distances entered in different units may compare unequal.
    constexpr bool operator==(const Length&) const = default;

private:
    static constexpr double pointsPer(int unit) {
        switch (unit) {
        case Centimeter: return LENGTH_UNIT_CM;
        case Millimeter: return LENGTH_UNIT_MM;
        case Point: return LENGTH_UNIT_PT;
        case Pica: return LENGTH_UNIT_PC;
        case Twip: return LENGTH_UNIT_TWIP;
        case ColumnUnit: return LENGTH_UNIT_EM;
        // Inch has no case of its own and relies on this branch.
        default: return LENGTH_UNIT_IN;
        }
    }

    double points_ = 0;
};

}  // namespace Ledgerloom
