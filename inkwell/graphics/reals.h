// Lists of real numbers, on their way from the caller's records into dictionaries.
#pragma once

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "inkwell/core/error.h"
#include "inkwell/core/precision.h"
#include "inkwell/core/token_writer.h"

namespace inkwell {

/// Empty for a value that is absent.
using Reals = std::vector<float>;

/// A copy of the values; one that readers cannot hold, NaN and the infinities among them, gives
/// `refusal`. The values are written when the document closes, so they are checked now.
inline Reals writableReals(std::span<const float> values, PL_ERROR refusal) {
    if (!std::ranges::all_of(values, IsWritableReal)) throw WriteError(refusal);
    return {values.begin(), values.end()};
}

/// The caller's six values, or the identity if none were given.
inline Reals matrixOrIdentity(bool given, std::span<const float, 6> values, PL_ERROR refusal) {
    return given ? writableReals(values, refusal) : Reals{1, 0, 0, 1, 0, 0};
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
