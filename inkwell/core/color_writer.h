// The colour operators. With no current content, they do nothing.
#pragma once

#include <array>

#include "inkwell/core/content_writer.h"

namespace inkwell {

/// The conformance rules on colour, as the core sees them.
class ColorCheck {
public:
    virtual ~ColorCheck() = default;

    /// Throws if `op` may not set a colour in a space of this kind.
    virtual void CheckSetColor(PL_OperatorE op, ColorSpaceKind space) const = 0;
};

class ColorWriter {
public:
    ColorWriter(ContentWriter& content, const DocumentOptions& options)
        : content_(content), options_(options) {}

    void setCheck(const ColorCheck& check) { check_ = &check; }

    /// One of g, G, rg, RG, k, K, sc and SC, after the conformance check; else PL_ERR_COLOR_MODE.
    void SetColor(PL_OperatorE op, const std::array<float, 4>& components);

    /// SetColor with the operator for the colour's mode; gray unless that is RGB or CMYK.
    void WriteColorOperator(const PF_ColorTD& color, PaintSide side);

    /// The same without the conformance check, for the writer's own resets.
    void emitDeviceColor(const PF_ColorTD& color, PaintSide side);

    /// cs or CS, unless the space is already selected. Also lists the resource.
    void emitColorSpace(const ColorSpaceRef& space, PaintSide side);

    /// Gives `side` a colour that the graphics state has held, in its own space; also without the
    /// check. A pattern, or a colour inherited from the placing content, is left as it is.
    void emitPaint(const Paint& paint, PaintSide side);

private:
    void setColorInCurrentSpace(PL_OperatorE op, const std::array<float, 4>& components);
    void emitComponents(PaintSide side, const std::array<float, 4>& components);

    ContentWriter& content_;
    const DocumentOptions& options_;
    const ColorCheck* check_ = nullptr;
};

}  // namespace inkwell
