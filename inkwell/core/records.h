// The small value records that every part of the writer passes around.
#pragma once

#include <array>
#include <compare>
#include <span>
#include <string_view>
#include <vector>

#include <inkwell/drawing.h>

#include "common/matrix.h"
#include "inkwell/core/precision.h"

namespace inkwell {

/// An indirect object; its generation is always 0. Number 0 means none.
struct ObjectRef {
    int number = 0;

    explicit operator bool() const { return number != 0; }
    auto operator<=>(const ObjectRef&) const = default;
};

/// The components of a colour in a family; `profileComponents` answers for ICCBased.
int ColorFamilyComponents(ColorSpaceKind kind, int profileComponents = 0);

/// The family's name in a PDF file; empty for a value that is no family.
std::string_view colorFamilyName(ColorSpaceKind kind);

bool isDeviceColorSpace(ColorSpaceKind kind);

/// The intent's name in a PDF file; empty for a value that is none.
std::string_view renderingIntentName(PL_RenderingIntentE intent);

struct PF_ColorTD {
    ColorSpaceKind mode = PL_CS_NONE;
    std::array<float, 4> components{};

    static PF_ColorTD FromApiColor(const PL_ColorTD& color) {
        return {color.mode, {color.c1, color.c2, color.c3, color.c4}};
    }

    /// The components that count: none unless the mode is a device space.
    std::span<const float> counted() const;

    /// Colours whose mode is neither a device space nor "none" always differ.
    bool Differs(const PF_ColorTD& other, PrecisionLevel precision) const;
};

struct PF_RectangleTD {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;

    static PF_RectangleTD FromApiRectangle(const PL_RectangleTD& r) {
        return {r.x1, r.y1, r.x2, r.y2};
    }

    float width() const { return x2 - x1; }
    float height() const { return y2 - y1; }
    std::array<float, 4> corners() const { return {x1, y1, x2, y2}; }
    bool equals(const PF_RectangleTD& other, PrecisionLevel precision) const {
        return precision.equal(corners(), other.corners());
    }
    bool isZero(PrecisionLevel precision) const { return equals({}, precision); }

    /// The same area with (x1, y1) as its lower left corner.
    PF_RectangleTD normalized() const;
};

using CmTD = tabulon::Matrix;

/// No lengths mean a solid line.
struct DashPattern {
    std::vector<float> lengths;
    float phase = 0;

    static DashPattern FromApiPattern(const PL_LinePatternTD& pattern);

    /// Solid patterns are the same whatever their phase.
    bool sameAs(const DashPattern& other) const;

    /// Whether readers can draw it (ISO 32000-1, 8.4.3.6): no length negative or infinite, not
    /// all of them zero, and a finite phase.
    bool isDrawable(PrecisionLevel precision) const;
};

}  // namespace inkwell
