// Comparisons and arithmetic of the shared records.
#include "inkwell/core/records.h"

#include <algorithm>
#include <cmath>

#include "inkwell/core/arguments.h"

namespace inkwell {
namespace {

// Looks up colour families and rendering intents, and compares, reorders and checks the shared
// colour, rectangle and dash records. Questions about a family go through familyOf, so a kind that
// the table lacks gives an empty name and no components instead of a failure. Comparing colours
// takes the number of components from the same table. Nothing here keeps state, so the calls need
// no order.
struct ColorFamily {
    ColorSpaceKind kind;
    std::string_view name;
    int components;
};

// The 0 for ICCBased is never handed out: ColorFamilyComponents answers with the profile's count
// instead.
constexpr ColorFamily kColorFamilies[] = {
    {PL_CS_DEVICE_RGB, "DeviceRGB", 3},   {PL_CS_DEVICE_GRAY, "DeviceGray", 1},
    {PL_CS_DEVICE_CMYK, "DeviceCMYK", 4}, {PL_CS_PATTERN, "Pattern", 0},
    {PL_CS_SEPARATION, "Separation", 1},  {PL_CS_CAL_GRAY, "CalGray", 1},
    {PL_CS_CAL_RGB, "CalRGB", 3},         {PL_CS_LAB, "Lab", 3},
    {PL_CS_ICC_BASED, "ICCBased", 0},
};

ColorFamily familyOf(ColorSpaceKind kind) {
    const auto* found = std::ranges::find(kColorFamilies, kind, &ColorFamily::kind);
    return found == std::end(kColorFamilies) ? ColorFamily{kind, {}, 0} : *found;
}

}  // namespace

int ColorFamilyComponents(ColorSpaceKind kind, int profileComponents) {
    return kind == PL_CS_ICC_BASED ? profileComponents : familyOf(kind).components;
}

std::string_view colorFamilyName(ColorSpaceKind kind) {
    return familyOf(kind).name;
}

bool isDeviceColorSpace(ColorSpaceKind kind) {
    return kind == PL_CS_DEVICE_GRAY || kind == PL_CS_DEVICE_RGB || kind == PL_CS_DEVICE_CMYK;
}

std::string_view renderingIntentName(PL_RenderingIntentE intent) {
    switch (intent) {
    case PL_INTENT_RELATIVE_COLORIMETRIC: return "RelativeColorimetric";
    case PL_INTENT_ABSOLUTE_COLORIMETRIC: return "AbsoluteColorimetric";
    case PL_INTENT_SATURATION: return "Saturation";
    case PL_INTENT_PERCEPTUAL: return "Perceptual";
    }
    return {};
}

// DeviceCMYK counts 4, which just fills the array, so a device family with more components would
// need a larger one.
std::span<const float> PF_ColorTD::counted() const {
    return std::span(components)
        .first(isDeviceColorSpace(mode) ? static_cast<std::size_t>(ColorFamilyComponents(mode))
                                        : 0);
}

bool PF_ColorTD::Differs(const PF_ColorTD& other, PrecisionLevel precision) const {
    // Two PL_CS_NONE colours both count no components and so compare equal. Two Separation colours
    // would too, whatever their values, if this test did not make them differ.
    const bool comparable = mode == PL_CS_NONE || isDeviceColorSpace(mode);
    return mode != other.mode || !comparable || !precision.equal(counted(), other.counted());
}

PF_RectangleTD PF_RectangleTD::normalized() const {
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// The lengths are copied, so the pattern does not depend on the caller's array afterwards.
DashPattern DashPattern::FromApiPattern(const PL_LinePatternTD& pattern) {
    const auto lengths = requiredArray(pattern.lengths, pattern.count);
    return {{lengths.begin(), lengths.end()}, pattern.phase};
}

bool DashPattern::isDrawable(PrecisionLevel precision) const {
    const auto writable = [](float value) { return std::isfinite(value) && IsWritableReal(value); };
    return writable(phase) &&
           std::ranges::all_of(lengths,
                               [&](float length) { return writable(length) && length >= 0; }) &&
           (lengths.empty() ||
            !std::ranges::all_of(lengths, [&](float length) { return precision.isZero(length); }));
}

// Lengths must match exactly, but phases may differ by up to 0.00001.
bool DashPattern::sameAs(const DashPattern& other) const {
    return lengths == other.lengths &&
           (lengths.empty() || PrecisionLevel(PrecisionLevel::kFinest).equal(phase, other.phase));
}

}  // namespace inkwell
