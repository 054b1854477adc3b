// Validating the caller's description of a colour space.
#include "inkwell/graphics/color_space_record.h"

#include "inkwell/core/arguments.h"
#include "inkwell/core/text_value.h"

namespace inkwell {
namespace {

using Values = std::span<const float>;

// Turns a caller's PL_ColorSpaceTD into the ColorSpaceRecord that the document keeps, or throws
// the code of the parameter at fault. FromApiRecord picks the path by kind: calibrated spaces go
// through CalibrationReader, Pattern and Separation through setUnderlying, and the rest need
// little more than their kind. A calibration value equal to its default is stored as an empty
// list, which CalParams::write then leaves out. Handles are only copied here;
// ColorSpaces::AddColorSpace looks up the underlying space and the profile.
constexpr std::array<float, 3> kDefaultBlackPoint = {0, 0, 0};
constexpr std::array<float, 3> kDefaultGamma = {1, 1, 1};
constexpr std::array<float, 9> kDefaultMatrix = {1, 0, 0, 0, 1, 0, 0, 0, 1};
constexpr std::array<float, 4> kDefaultLabRange = {-100, 100, -100, 100};

/// Each operation gives the parameter as it is to be stored, or throws that parameter's code.
class CalibrationReader {
public:
    explicit CalibrationReader(PrecisionLevel precision) : precision_(precision) {}

    Reals whitePoint(Values xyz) const {
        // X and Z have to exceed the tolerance, not just zero, and a NaN fails that test too.
        if (!isPositive(xyz[0]) || !precision_.equal(xyz[1], 1) || !isPositive(xyz[2]))
            throw WriteError(PL_ERR_WHITE_POINT);
        Reals point = writableReals(xyz, PL_ERR_WHITE_POINT);
        point[1] = 1;  // Readers insist on exactly this.
        return point;
    }

    Reals blackPoint(Values xyz) const {
        if (std::ranges::any_of(xyz, [this](float value) { return isNegative(value); }))
            throw WriteError(PL_ERR_BLACK_POINT);
        return unlessDefault(xyz, kDefaultBlackPoint, PL_ERR_BLACK_POINT);
    }

    Reals gamma(Values gammas) const {
        if (!std::ranges::all_of(gammas, [this](float value) { return isPositive(value); }))
            throw WriteError(PL_ERR_GAMMA);
        // CalGray passes one gamma and CalRGB three, so the defaults are cut to the same length
        // before they are compared.
        return unlessDefault(gammas, Values(kDefaultGamma).first(gammas.size()), PL_ERR_GAMMA);
    }

    Reals matrix(Values values) const {
        return unlessDefault(values, kDefaultMatrix, PL_ERR_INVALID_PARAMETER);
    }

    Reals range(Values ab) const {
        // The order is least a*, greatest a*, least b*, greatest b*. Equal ends pass: {-100, 100,
        // 50, 50} gives differences of 200 and 0.
        if (isNegative(ab[1] - ab[0]) || isNegative(ab[3] - ab[2])) throw WriteError(PL_ERR_RANGE);
        return unlessDefault(ab, kDefaultLabRange, PL_ERR_RANGE);
    }

private:
    bool isPositive(float value) const { return value > precision_.tolerance(); }
    // A value below zero by less than the tolerance does not count as negative. The first test
    // keeps 0 itself from counting when the tolerance is 0.
    bool isNegative(float value) const { return value < 0 && -value >= precision_.tolerance(); }

    Reals unlessDefault(Values values, Values defaults, PL_ERROR refusal) const {
        // Values within the precision of the default become the same empty list as the default
        // itself, so such spaces compare as equal.
        return precision_.equal(values, defaults) ? Reals() : writableReals(values, refusal);
    }

    PrecisionLevel precision_;
};

CalParams readCalibration(const PL_ColorSpaceTD& space, const CalibrationReader& read) {
    if (space.kind == PL_CS_CAL_GRAY) {
        const auto& gray = space.calGray;
        return {read.whitePoint(gray.whitePoint), read.blackPoint(gray.blackPoint),
                read.gamma({&gray.gamma, 1})};
    }
    if (space.kind == PL_CS_CAL_RGB) {
        const auto& rgb = space.calRGB;
        return {read.whitePoint(rgb.whitePoint), read.blackPoint(rgb.blackPoint),
                read.gamma(rgb.gamma), read.matrix(rgb.matrix)};
    }
    // With this flag the caller's own white point, black point and range are ignored.
    if (space.lab.useD50 == 1) return CalParams::labD50();
    return {.whitePoint = read.whitePoint(space.lab.whitePoint),
            .blackPoint = read.blackPoint(space.lab.blackPoint),
            .range = read.range(space.lab.range)};
}

/// A family with parameters cannot be named by its kind alone.
void setUnderlying(ColorSpaceRecord& record, ColorSpaceKind kind, int handle) {
    // A positive handle wins over the kind. A kind without a family name leaves a Pattern with no
    // base, but a Separation must have an alternate and is refused.
    if (handle > 0)
        record.underlyingHandle = handle;
    else if (isDeviceColorSpace(kind))
        record.underlyingKind = kind;
    else if (record.kind == PL_CS_SEPARATION || !colorFamilyName(kind).empty())
        throw WriteError(PL_ERR_COLOR_SPACE_NOT_ALLOWED);
}

void readSeparation(const PL_ColorSpaceTD::Separation& separation, ColorSpaceRecord& record) {
    record.colorant = Utf8Text(&required(separation.colorant));
    setUnderlying(record, separation.alternateKind, separation.alternateHandle);
    // 0 means that there is no tint function, and ColorSpaces then makes a linear one from
    // fullTint.
    record.tintFunction = std::max(separation.tintFunction, 0);
    // All four values are kept, since how many count is known only once an alternate given by
    // handle has been looked up.
    record.fullTint.assign(std::begin(separation.alternateColor),
                           std::end(separation.alternateColor));
}

}  // namespace

CalParams CalParams::labD50() {
    return {.whitePoint = {0.9642F, 1, 0.8249F}, .range = {-128, 127, -128, 127}};
}

void CalParams::write(TokenWriter& tokens) const {
    auto dictionary = tokens.dictionary();
    dictionary.reals("WhitePoint", whitePoint);
    writeIfSet(dictionary, "BlackPoint", blackPoint);
    // CalGray takes a single number here and CalRGB an array of three; an empty list is left out.
    if (gamma.size() == 1)
        dictionary.real("Gamma", gamma.front());
    else
        writeIfSet(dictionary, "Gamma", gamma);
    writeIfSet(dictionary, "Matrix", matrix);
    writeIfSet(dictionary, "Range", range);
}

ColorSpaceRecord ColorSpaceRecord::FromApiRecord(const PL_ColorSpaceTD& space,
                                                 PrecisionLevel precision) {
    ColorSpaceRecord record{.kind = space.kind};
    switch (space.kind) {
    case PL_CS_PATTERN:
        setUnderlying(record, space.pattern.baseKind, space.pattern.baseHandle);
        break;
    case PL_CS_SEPARATION: readSeparation(space.separation, record); break;
    case PL_CS_CAL_GRAY:
    case PL_CS_CAL_RGB:
    case PL_CS_LAB:
        record.calibration = readCalibration(space, CalibrationReader(precision));
        break;
    case PL_CS_ICC_BASED: record.profile = space.iccBased.profile; break;
    default:
        if (!isDeviceColorSpace(space.kind)) throw WriteError(PL_ERR_COLOR_SPACE_UNSUPPORTED);
    }
    return record;
}

}  // namespace inkwell
