// How exactly a document writes and compares real numbers.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <span>
#include <string>

namespace inkwell {

/// Levels 1 to 5 are a number of decimals; level 0 is six decimals and exact comparison.
class PrecisionLevel {
public:
    static constexpr int kFinest = 5;

    constexpr explicit PrecisionLevel(int level) : level_(std::clamp(level, 0, kFinest)) {}

    constexpr int decimals() const { return level_ == 0 ? 6 : level_; }
    constexpr float tolerance() const { return kTolerances[static_cast<std::size_t>(level_)]; }

    bool equal(float a, float b) const { return std::abs(a - b) <= tolerance(); }
    bool isZero(float value) const { return equal(value, 0); }
    bool equal(std::span<const float> a, std::span<const float> b) const {
        return std::ranges::equal(a, b, [this](float x, float y) { return equal(x, y); });
    }

private:
    static constexpr std::array<float, kFinest + 1> kTolerances = {0,      0.1F,    0.01F,
                                                                   0.001F, 0.0001F, 0.00001F};

    int level_;
};

/// For values that scale others, such as the linear part of a matrix.
inline constexpr PrecisionLevel kFullPrecision{0};

/// Whether FormatReal writes the value: readers hold integers of 32 bits (ISO 32000-1, annex C),
/// and values from 2^31 on have no fraction, so they would be written as larger integers. NaN is
/// no number at all.
inline bool IsWritableReal(float value) {
    constexpr float kLargestMagnitude = 2147483648.0F;
    return std::abs(value) < kLargestMagnitude;
}

/// For values that are stored now and written later, so that a value that readers cannot hold is
/// refused by the call that gives it.
inline bool AreWritableReals(std::initializer_list<float> values) {
    return std::ranges::all_of(values, IsWritableReal);
}

/// Refuses, with PL_ERR_INVALID_PARAMETER, values that AreWritableReals does not pass.
void RequireWritableReals(std::initializer_list<float> values);

/// Appends the PDF text of a real, without trailing zeros. NaN and values of 2^31 or more in
/// magnitude, infinities included, are refused with PL_ERR_INVALID_PARAMETER.
void FormatReal(std::string& out, float value, PrecisionLevel precision, bool space = false);

}  // namespace inkwell
