// Lists of real numbers, on their way from the caller's records into dictionaries.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

#include "inkwell/core/error.h"
#include "inkwell/core/token_writer.h"

namespace inkwell {

/// Empty for a value that is absent.
using Reals = std::vector<float>;

/// A copy of the values; NaN or an infinity among them gives `refusal`.
inline Reals finiteReals(std::span<const float> values, PL_ERROR refusal) {
    if (!std::ranges::all_of(values, [](float value) { return std::isfinite(value); }))
        throw WriteError(refusal);
    return {values.begin(), values.end()};
}

/// The caller's six values, or the identity if none were given.
inline Reals matrixOrIdentity(bool given, std::span<const float, 6> values, PL_ERROR refusal) {
    return given ? finiteReals(values, refusal) : Reals{1, 0, 0, 1, 0, 0};
}

inline void writeIfSet(Dictionary& dictionary, std::string_view key, const Reals& values) {
    if (!values.empty()) dictionary.reals(key, values);
}

/// /Matrix, unless all its values are 0.
inline void WriteMatrixEntry(Dictionary& dictionary, const Reals& m) {
    if (std::ranges::any_of(m, [](float value) { return value != 0; }))
        dictionary.matrix("Matrix", {m[0], m[1], m[2], m[3], m[4], m[5]});
}

}  // namespace inkwell
