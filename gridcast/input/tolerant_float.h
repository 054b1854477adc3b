// Comparison of page coordinates within a hundredth of a point.
#pragma once

#include <cmath>

namespace gridcast::TolerantFloat {

inline constexpr float kEpsilon = 0.01F;

inline bool Equal(float a, float b) {
    return std::fabs(a - b) <= kEpsilon;
}
inline bool Less(float a, float b) {
    return a - b < -kEpsilon;
}
inline bool Greater(float a, float b) {
    return a - b > kEpsilon;
}
inline bool AtMost(float a, float b) {
    return !Greater(a, b);
}
inline bool AtLeast(float a, float b) {
    return !Less(a, b);
}
inline bool Between(float value, float low, float high) {
    return AtLeast(value, low) && AtMost(value, high);
}
inline bool StrictlyBetween(float value, float low, float high) {
    return Greater(value, low) && Less(value, high);
}

/// A tie keeps the first argument.
inline float Min(float p, float q) {
    return Greater(p, q) ? q : p;
}
/// A tie keeps the second argument.
inline float Max(float p, float q) {
    return Greater(p, q) ? p : q;
}

inline float SnapToZero(float x) {
    return std::fabs(x) < kEpsilon ? 0.0F : x;
}

}  // namespace gridcast::TolerantFloat
