// Orders and equalities of the records that hold reals, within the tolerance of a precision level.
//
// Two records are equal when neither comes before the other. The orders are not strict weak
// orders (a tolerance is not transitive), so look records up by an index of their own, never by
// sorting or keying a map with these.
#pragma once

#include "inkwell/interactive/annotation_records.h"
#include "inkwell/text/font_records.h"

namespace inkwell {

/// a - b > T; or, `inclusive`, a is not below b by T or more.
bool FloatGreaterWithin(float a, float b, PrecisionLevel precision, bool inclusive);
bool FloatLessWithin(float a, float b, PrecisionLevel precision, bool inclusive);

/// By mode, then by the components that the mode counts.
bool ColorLess(const PF_ColorTD& a, const PF_ColorTD& b, PrecisionLevel precision);

/// By type, width, colour, dash lengths (exactly) and phase.
bool StrokeLess(const StrokeStyle& a, const StrokeStyle& b, PrecisionLevel precision);

/// By face, style, weight, size and colour, then the decorations that the style turns on.
bool FontLess(const PF_FontTD& a, const PF_FontTD& b, PrecisionLevel precision);

/// By style, width, dash lengths (exactly) and phase.
bool BorderLess(const At_BorderTD& a, const At_BorderTD& b, PrecisionLevel precision);

/// -1, 0 or 1 as `less` orders the two.
template <class Record, class Less>
int compareBy(const Record& a, const Record& b, PrecisionLevel precision, Less less) {
    if (less(a, b, precision)) return -1;
    return less(b, a, precision) ? 1 : 0;
}

template <class Record, class Less>
bool equalWithin(const Record& a, const Record& b, PrecisionLevel precision, Less less) {
    return compareBy(a, b, precision, less) == 0;
}

}  // namespace inkwell
