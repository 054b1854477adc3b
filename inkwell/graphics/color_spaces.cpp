// Sharing, selecting and writing colour spaces.
#include "inkwell/graphics/color_spaces.h"

namespace inkwell {
namespace {

// Keeps the document's colour spaces under handles and writes those that have been used.
// AddColorSpace completes a record by resolving what it is built on, UseColorSpace marks it as
// used, and WriteUsedColorSpaces writes the marked records at the end. Object numbers are given
// out on adding, so content and other spaces can refer to a space before it is written. A space
// marked only after that last step would leave a reference to an object that does not exist.
constexpr int kCmykComponents = 4;

ColorSpaceKind deviceSpaceFor(PL_DefaultColorTypeE type) {
    switch (type) {
    case PL_DEFAULT_GRAY: return PL_CS_DEVICE_GRAY;
    case PL_DEFAULT_RGB: return PL_CS_DEVICE_RGB;
    case PL_DEFAULT_CMYK: return PL_CS_DEVICE_CMYK;
    }
    throw WriteError(PL_ERR_COLOR_SPACE_NOT_ALLOWED);
}

}  // namespace

int ColorSpaces::AddColorSpace(ColorSpaceRecord record) {
    return records_.findOrAdd(std::move(record), [this](ColorSpaceRecord& added) {
        if (added.underlyingHandle != 0) {
            const ColorSpaceKind underlying = GetColorSpace(added.underlyingHandle).kind;
            // A Pattern may lie over a Separation, but not the other way round, and neither over
            // its own kind. Chains therefore stay short and cannot form a loop.
            if (underlying == PL_CS_PATTERN || underlying == added.kind)
                throw WriteError(PL_ERR_COLOR_SPACE_NOT_ALLOWED);
        }
        if (added.kind == PL_CS_SEPARATION && added.tintFunction == 0) {
            // Cuts the four stored values to what the alternate takes: over DeviceRGB, {1, 0, 0,
            // 0} becomes {1, 0, 0}.
            added.fullTint =
                writableReals(std::span(added.fullTint).first(underlyingComponents(added)),
                              PL_ERR_INVALID_PARAMETER);
        }
        added.components = countComponents(added);
        // Device spaces are written by name wherever they occur, so they need no object.
        if (!isDeviceColorSpace(added.kind)) added.object = core_.objects.NewObjectNumber();
    });
}

int ColorSpaces::countComponents(const ColorSpaceRecord& record) const {
    // A Pattern has no components of its own; the count is that of the base, whose colour goes
    // with an uncoloured pattern.
    if (record.kind == PL_CS_PATTERN) return underlyingComponents(record);
    if (record.kind == PL_CS_ICC_BASED)
        return profiles_.requireUsable(record.profile).facts.components;
    return ColorFamilyComponents(record.kind);
}

int ColorSpaces::underlyingComponents(const ColorSpaceRecord& record) const {
    // The underlying space was added earlier, so its count is already set.
    return record.underlyingHandle != 0 ? GetColorSpace(record.underlyingHandle).components
                                        : ColorFamilyComponents(record.underlyingKind);
}

ColorSpaceRef ColorSpaces::UseColorSpace(int handle) {
    ColorSpaceRecord& record = records_.at(handle);
    record.used = true;
    // The base or alternate is marked as well, because writeUnderlying refers to its object, which
    // would otherwise never be written.
    if (record.underlyingHandle != 0) UseColorSpace(record.underlyingHandle);
    return {record.kind, record.components, handle, record.object};
}

void ColorSpaces::SetColorSpace(int handle, PL_OperatorE op) {
    // Checked before the space is marked, so that a refused one is not written on this call's
    // account.
    conformance_.CheckColorSpace(GetColorSpace(handle).kind);
    const ColorSpaceRef space = UseColorSpace(handle);
    if (op == PL_OP_cs) core_.colors.emitColorSpace(space, PaintSide::Fill);
    if (op == PL_OP_CS) core_.colors.emitColorSpace(space, PaintSide::Stroke);
}

void ColorSpaces::SetDefaultColorSpace(PL_DefaultColorTypeE type, int handle) {
    conformance_.pdfX.CheckPdfxDefaultColorSpace();
    const ColorSpaceRecord& record = GetColorSpace(handle);
    const ColorSpaceKind device = deviceSpaceFor(type);
    // The replacement must take as many components as the device space: a profile with three can
    // stand in for DeviceRGB, but not for DeviceCMYK. Lab has three too, yet PDF does not allow it
    // here.
    if (record.kind == PL_CS_LAB || record.kind == PL_CS_PATTERN ||
        record.components != ColorFamilyComponents(device))
        throw WriteError(PL_ERR_COLOR_SPACE_NOT_ALLOWED);
    ResourceSet& resources = core_.content.requireContext().resources;
    resources.setDefaultColorSpace(device, UseColorSpace(handle));
}

void ColorSpaces::WriteUsedColorSpaces() {
    for (const ColorSpaceRecord& record : records_) {
        if (record.used && record.object)
            core_.objects.write(ObjectKind::Direct, record.object,
                                [&] { writeColorSpace(record); });
    }
}

void ColorSpaces::writeColorSpace(const ColorSpaceRecord& record) {
    TokenWriter& tokens = core_.tokens;
    const auto array = tokens.array();
    tokens.WriteName(colorFamilyName(record.kind));
    switch (record.kind) {
    case PL_CS_PATTERN: writeUnderlying(record); break;
    case PL_CS_SEPARATION:
        tokens.WriteName(record.colorant);
        writeUnderlying(record);
        // Marking the function gets it written later by WriteFunctions, whether it is the caller's
        // or the linear one made here.
        tokens.WriteReference(functions_.MarkFunctionUsed(
            record.tintFunction != 0 ? record.tintFunction : functions_.add(linearTint(record))));
        break;
    case PL_CS_ICC_BASED: tokens.WriteReference(profiles_.embedProfile(record.profile)); break;
    default:
        tokens.WriteReference(
            core_.objects.add(ObjectKind::ColorSpace, [&] { record.calibration.write(tokens); }));
    }
}

void ColorSpaces::writeUnderlying(const ColorSpaceRecord& record) {
    ColorSpaceKind kind = record.underlyingKind;
    if (record.underlyingHandle != 0) {
        const ColorSpaceRecord& underlying = GetColorSpace(record.underlyingHandle);
        if (underlying.object) return core_.tokens.WriteReference(underlying.object);
        kind = underlying.kind;
    }
    // A Pattern without a base writes nothing more, which leaves an array with the family name
    // alone.
    if (kind != PL_CS_NONE) core_.tokens.WriteName(colorFamilyName(kind));
}

/// From the white of the paper to the colour of the full tint.
FunctionEntry ColorSpaces::linearTint(const ColorSpaceRecord& separation) const {
    FunctionEntry tint{.domain = {0, 1}, .c1 = separation.fullTint};
    if (separation.underlyingHandle != 0 && isLab(GetColorSpace(separation.underlyingHandle))) {
        // White in Lab is L* 100 with a* and b* at 0.
        tint.c0 = {100, 0, 0};
        tint.range = {0, 100, -128, 127, -128, 127};
        return tint;
    }
    // White is no ink in CMYK and full light in gray or RGB. For a full tint of {1, 0, 0}, c0 is
    // {1, 1, 1} and the range is 0 to 1 three times.
    tint.c0.assign(tint.c1.size(), tint.c1.size() == kCmykComponents ? 0 : 1);
    for (std::size_t i = 0; i < tint.c1.size(); ++i) tint.range.insert(tint.range.end(), {0, 1});
    return tint;
}

bool ColorSpaces::isLab(const ColorSpaceRecord& record) const {
    // A Lab profile has three components, as an RGB one does, so only its facts tell them apart.
    // Taken for RGB, its white would be {1, 1, 1}, which is almost black in Lab.
    return record.kind == PL_CS_LAB ||
           (record.kind == PL_CS_ICC_BASED &&
            profiles_.GetColorProfile(record.profile).facts.colorSpace == IccSignature::Lab);
}

}  // namespace inkwell
