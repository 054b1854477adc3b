// The colour operators.
#include "inkwell/core/color_writer.h"

#include <algorithm>

#include "inkwell/core/error.h"

namespace inkwell {
namespace {

// Turns colour settings into operators and leaves out those that the graphics state already holds.
// Device colours go through a table that ties each operator to a space and a side, while sc and SC
// work on whatever space the state has recorded. Both routes read and update the Paint records, so
// an operator written without its record would make later comparisons wrong. SetColor and
// WriteColorOperator consult the conformance check if one is set; emitDeviceColor, emitColorSpace
// and emitPaint do not.
struct DeviceOperator {
    PL_OperatorE op;
    ColorSpaceKind space;
    PaintSide side;
};

// operatorFor dereferences its search result unchecked, so each device space needs a row for both
// sides.
constexpr DeviceOperator kDeviceOperators[] = {
    {PL_OP_g, PL_CS_DEVICE_GRAY, PaintSide::Fill}, {PL_OP_G, PL_CS_DEVICE_GRAY, PaintSide::Stroke},
    {PL_OP_rg, PL_CS_DEVICE_RGB, PaintSide::Fill}, {PL_OP_RG, PL_CS_DEVICE_RGB, PaintSide::Stroke},
    {PL_OP_k, PL_CS_DEVICE_CMYK, PaintSide::Fill}, {PL_OP_K, PL_CS_DEVICE_CMYK, PaintSide::Stroke},
};

const DeviceOperator& operatorFor(ColorSpaceKind mode, PaintSide side) {
    // Other kinds fall back to gray: a Separation colour for fills yields g.
    const ColorSpaceKind space = isDeviceColorSpace(mode) ? mode : PL_CS_DEVICE_GRAY;
    return *std::ranges::find_if(kDeviceOperators, [&](const DeviceOperator& row) {
        return row.space == space && row.side == side;
    });
}

PL_OperatorE bySide(PaintSide side, PL_OperatorE fill, PL_OperatorE stroke) {
    return side == PaintSide::Fill ? fill : stroke;
}

}  // namespace

void ColorWriter::SetColor(PL_OperatorE op, const std::array<float, 4>& components) {
    if (op == PL_OP_sc || op == PL_OP_SC) {
        setColorInCurrentSpace(op, components);
        return;
    }
    const auto* device = std::ranges::find(kDeviceOperators, op, &DeviceOperator::op);
    if (device == std::end(kDeviceOperators)) throw WriteError(PL_ERR_COLOR_MODE);
    // The check precedes the test for a current content, so a forbidden operator throws even where
    // nothing would be written.
    if (check_) check_->CheckSetColor(op, device->space);
    emitDeviceColor({device->space, components}, device->side);
}

void ColorWriter::WriteColorOperator(const PF_ColorTD& color, PaintSide side) {
    SetColor(operatorFor(color.mode, side).op, color.components);
}

void ColorWriter::emitDeviceColor(const PF_ColorTD& color, PaintSide side) {
    GraphicsState* state = content_.graphicsState();
    if (!state) return;
    const DeviceOperator& device = operatorFor(color.mode, side);
    const PF_ColorTD wanted = {device.space, color.components};
    Paint& paint = state->paint(side);
    // Stored components mean nothing while the paint is inherited, and a non-zero handle marks a
    // space selected by name. In both cases the operator is written even if the numbers match.
    const bool holdsDeviceColor = !paint.inherited && paint.space.handle == 0;
    if (holdsDeviceColor &&
        !wanted.Differs({paint.space.kind, paint.components}, options_.precision))
        return;
    content_.emit(device.op, wanted.counted());
    // Replacing the whole record also clears pattern and inherited. It follows the write, so a
    // refused operand leaves the old record.
    paint = {{device.space, ColorFamilyComponents(device.space), 0, {}}, wanted.components};
}

void ColorWriter::emitColorSpace(const ColorSpaceRef& space, PaintSide side) {
    GraphicsState* state = content_.graphicsState();
    if (!state || state->paint(side).space.handle == space.handle) return;
    content_.emitWithName(bySide(side, PL_OP_cs, PL_OP_CS),
                          content_.requireContext().resources.addColorSpace(space));
    state->paint(side) = {space};
}

void ColorWriter::setColorInCurrentSpace(PL_OperatorE op, const std::array<float, 4>& components) {
    GraphicsState* state = content_.graphicsState();
    if (!state) return;
    const PaintSide side = op == PL_OP_sc ? PaintSide::Fill : PaintSide::Stroke;
    Paint& paint = state->paint(side);
    const ColorSpaceKind kind = paint.space.kind;
    if (kind == PL_CS_PATTERN) throw WriteError(PL_ERR_COLOR_MODE);
    if (check_) check_->CheckSetColor(op, kind);
    if (paint.inherited) {
        // The placing content may be in any space; the caller can only mean the initial one.
        emitDeviceColor({kind, components}, side);
        return;
    }
    emitComponents(side, components);
}

// Needs a current content, which both callers have made sure of.
void ColorWriter::emitComponents(PaintSide side, const std::array<float, 4>& components) {
    Paint& paint = content_.graphicsState()->paint(side);
    const ColorSpaceKind kind = paint.space.kind;
    // ISO 32000-1, table 74: these two families take only scn and SCN.
    const bool named = kind == PL_CS_SEPARATION || kind == PL_CS_ICC_BASED;
    const PL_OperatorE op =
        named ? bySide(side, PL_OP_scn, PL_OP_SCN) : bySide(side, PL_OP_sc, PL_OP_SC);
    // The array holds four values and at least one is written: a count of 0 gives 1, 3 stays 3,
    // and 6 gives 4.
    const auto count = std::clamp<std::size_t>(static_cast<std::size_t>(paint.space.components), 1,
                                               components.size());
    content_.emit(op, std::span(components).first(count));
    paint.components = components;
}

void ColorWriter::emitPaint(const Paint& paint, PaintSide side) {
    GraphicsState* state = content_.graphicsState();
    if (!state || paint.inherited || paint.pattern != 0) return;
    if (paint.space.handle == 0) {
        emitDeviceColor({paint.space.kind, paint.components}, side);
        return;
    }
    const Paint& current = state->paint(side);
    const bool held = !current.inherited && current.pattern == 0 &&
                      current.space.handle == paint.space.handle &&
                      current.components == paint.components;
    if (held) return;
    // Selecting a space resets the colour, and emitComponents takes its operand count from the
    // space recorded here, so this comes first.
    emitColorSpace(paint.space, side);
    emitComponents(side, paint.components);
}

}  // namespace inkwell
