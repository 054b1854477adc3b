// Tolerant orders of records.
#include "inkwell/interactive/record_comparisons.h"

#include <algorithm>

namespace inkwell {
namespace {

/// -1 if a is below b by more than the tolerance, 1 if above, else 0.
int compareWithin(float a, float b, PrecisionLevel precision) {
    // Both tests are strict, so a difference of exactly the tolerance counts as equal: with a
    // tolerance of 0.5, 1.0 against 2.0 gives -1, but 1.0 against 1.5 gives 0.
    if (FloatGreaterWithin(b, a, precision, false)) return -1;
    if (FloatGreaterWithin(a, b, precision, false)) return 1;
    return 0;
}

/// Dash lengths compare exactly, and a list comes before those that it begins.
int compareDashes(const std::vector<float>& a, const std::vector<float>& b) {
    const auto order = std::lexicographical_compare_three_way(
        a.begin(), a.end(), b.begin(), b.end(), std::compare_partial_order_fallback);
    // Floats have only a partial order; lists that meet a NaN before any difference are unordered,
    // which is neither test's case and gives 0.
    if (std::is_lt(order)) return -1;
    return std::is_gt(order) ? 1 : 0;
}

}  // namespace

bool FloatGreaterWithin(float a, float b, PrecisionLevel precision, bool inclusive) {
    const float tolerance = precision.tolerance();
    if (!inclusive) return a - b > tolerance;
    // Together the two tests mean a - b > -T. With T = 0.5, 1.0 passes against 1.25 but not
    // against 1.5. The first test also lets equal values pass when T is 0, where the second one
    // fails.
    return a - b >= tolerance || std::abs(a - b) < tolerance;
}

bool FloatLessWithin(float a, float b, PrecisionLevel precision, bool inclusive) {
    // Swapping the operands keeps the treatment of the tolerance the same in both directions.
    return FloatGreaterWithin(b, a, precision, inclusive);
}

bool ColorLess(const PF_ColorTD& a, const PF_ColorTD& b, PrecisionLevel precision) {
    if (a.mode != b.mode) return a.mode < b.mode;
    // The modes are equal by now, so the count of `a` holds for `b` too.
    const auto counted = a.counted();
    for (std::size_t component = 0; component < counted.size(); ++component) {
        if (const int order =
                compareWithin(a.components[component], b.components[component], precision))
            return order < 0;
    }
    return false;
}

bool StrokeLess(const StrokeStyle& a, const StrokeStyle& b, PrecisionLevel precision) {
    if (a.type != b.type) return a.type < b.type;
    // Here and below, a nonzero order settles the matter, and 0 hands over to the next field.
    if (const int order = compareWithin(a.width, b.width, precision)) return order < 0;
    // ColorLess alone cannot tell equal from greater, so compareBy asks it in both directions.
    if (const int order = compareBy(a.color, b.color, precision, ColorLess)) return order < 0;
    if (const int order = compareDashes(a.dash.lengths, b.dash.lengths)) return order < 0;
    return compareWithin(a.dash.phase, b.dash.phase, precision) < 0;
}

bool FontLess(const PF_FontTD& a, const PF_FontTD& b, PrecisionLevel precision) {
    if (a.faceName != b.faceName) return a.faceName < b.faceName;
    if (a.style != b.style) return a.style < b.style;
    if (a.weight != b.weight) return a.weight < b.weight;
    if (const int order = compareWithin(a.size, b.size, precision)) return order < 0;
    if (const int order = compareBy(a.color, b.color, precision, ColorLess)) return order < 0;
    // Only the decorations that are turned on take part.
    const std::pair<int, const StrokeStyle PF_FontTD::*> decorations[] = {
        {PL_FONT_STRIKE_THROUGH, &PF_FontTD::strikeThrough},
        {PL_FONT_UNDERLINE, &PF_FontTD::underline},
        {PL_FONT_OVERLINE, &PF_FontTD::overline},
    };
    for (const auto& [bit, stroke] : decorations) {
        // The styles were found equal above, so the bits of `a` speak for both fonts.
        if (!a.has(bit)) continue;
        if (const int order = compareBy(a.*stroke, b.*stroke, precision, StrokeLess))
            return order < 0;
    }
    // Nothing differed beyond the tolerance, so neither font comes first, which is what
    // equalWithin takes as equal.
    return false;
}

bool BorderLess(const At_BorderTD& a, const At_BorderTD& b, PrecisionLevel precision) {
    if (a.style != b.style) return a.style < b.style;
    if (const int order = compareWithin(a.width, b.width, precision)) return order < 0;
    if (const int order = compareDashes(a.dash.lengths, b.dash.lengths)) return order < 0;
    // The phase comes last, so its sign is the answer, and an equal phase gives false.
    return compareWithin(a.dash.phase, b.dash.phase, precision) < 0;
}

}  // namespace inkwell
