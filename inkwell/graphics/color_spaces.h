// The document's colour spaces (ISO 32000-1, 8.6).
#pragma once

#include "inkwell/graphics/color_profiles.h"
#include "inkwell/graphics/color_space_record.h"
#include "inkwell/graphics/functions.h"

namespace inkwell {

class ColorSpaces {
public:
    ColorSpaces(DocumentCore& core, const Conformance& conformance, ColorProfiles& profiles,
                Functions& functions)
        : core_(core), conformance_(conformance), profiles_(profiles), functions_(functions) {}

    /// The handle of this space or of an equal one.
    int AddColorSpace(ColorSpaceRecord record);

    const ColorSpaceRecord& GetColorSpace(int handle) const { return records_.at(handle); }

    /// Has the space written by WriteUsedColorSpaces, so that it may be referred to.
    ColorSpaceRef UseColorSpace(int handle);
    ColorSpaceRef LoadAndUseColorSpace(ColorSpaceRecord record) {
        return UseColorSpace(AddColorSpace(std::move(record)));
    }

    /// cs or CS; any other operator only marks the space as used.
    void SetColorSpace(int handle, PL_OperatorE op);
    void SetDefaultColorSpace(PL_DefaultColorTypeE type, int handle);

    /// Comes before Functions::WriteFunctions, since it may add a tint function.
    void WriteUsedColorSpaces();

private:
    int countComponents(const ColorSpaceRecord& record) const;
    int underlyingComponents(const ColorSpaceRecord& record) const;
    void writeColorSpace(const ColorSpaceRecord& record);
    void writeUnderlying(const ColorSpaceRecord& record);
    FunctionEntry linearTint(const ColorSpaceRecord& separation) const;
    bool isLab(const ColorSpaceRecord& record) const;

    DocumentCore& core_;
    const Conformance& conformance_;
    ColorProfiles& profiles_;
    Functions& functions_;
    SharingTable<ColorSpaceRecord, PL_ERR_EMPTY_COLOR_SPACE> records_;
};

}  // namespace inkwell
