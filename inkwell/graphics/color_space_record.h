// A colour space as the document keeps it, and how the caller's description becomes one.
#pragma once

#include <string>
#include <tuple>

#include <inkwell/color.h>

#include "inkwell/graphics/reals.h"

namespace inkwell {

/// The parameters of CalGray, CalRGB and Lab. Those that have their default value are empty.
struct CalParams {
    Reals whitePoint, blackPoint, gamma, matrix, range;

    auto operator<=>(const CalParams&) const = default;

    /// Lab under D50, with a* and b* from -128 to 127.
    static CalParams labD50();

    /// Writes the dictionary as a value.
    void write(TokenWriter& tokens) const;
};

/// Members that the kind does not use stay empty.
struct ColorSpaceRecord {
    ColorSpaceKind kind = PL_CS_DEVICE_GRAY;

    /// The base of a Pattern space or the alternate of a Separation: a handle, or else a device
    /// space, or else PL_CS_NONE.
    int underlyingHandle = 0;
    ColorSpaceKind underlyingKind = PL_CS_NONE;

    std::string colorant;  ///< UTF-8, not yet escaped.
    int tintFunction = 0;
    Reals fullTint;  ///< In the alternate space; four values, of which the first few count.

    CalParams calibration;
    unsigned profile = 0;

    // Set when the record is added.
    int components = 0;
    ObjectRef object;
    bool used = false;

    auto identity() const {
        return std::tie(kind, underlyingHandle, underlyingKind, colorant, tintFunction, calibration,
                        profile);
    }

    /// Checks all that can be checked without looking up a handle.
    static ColorSpaceRecord FromApiRecord(const PL_ColorSpaceTD& space, PrecisionLevel precision);
};

}  // namespace inkwell
