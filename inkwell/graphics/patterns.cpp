// Making patterns, painting with them and writing them.
#include "inkwell/graphics/patterns.h"

namespace inkwell {
namespace {

// Accepts negative steps, but refuses one that the current precision rounds to 0, since the cell
// could not be repeated at such a distance.
bool isValid(const PL_Pattern1TD& pattern, PrecisionLevel precision) {
    const auto isLength = [&](float value) {
        return std::isfinite(value) && !precision.isZero(value);
    };
    const auto box = PF_RectangleTD::FromApiRectangle(pattern.box);
    return (pattern.paintType == PL_PATTERN_COLORED || pattern.paintType == PL_PATTERN_UNCOLORED) &&
           pattern.tilingType >= PL_TILING_CONSTANT_SPACING &&
           pattern.tilingType <= PL_TILING_FASTER &&
           std::ranges::all_of(std::array{pattern.xStep, pattern.yStep, box.width(), box.height()},
                               isLength);
}

}  // namespace

// Equal shading and matrix give the handle made before, as PatternEntry::identity compares just
// these two. A new entry only reserves its object number; WritePatterns writes the dictionary.
int Patterns::CreatePattern2(const PL_Pattern2TD& description) {
    return entries_.findOrAdd(
        {.shading = shadings_.MarkShadingUsed(description.shading),
         .matrix = matrixOrIdentity(description.matrixGiven, description.matrix,
                                    PL_ERR_INVALID_PARAMETER)},
        [this](PatternEntry& added) { added.object = core_.objects.NewObjectNumber(); });
}

// The captured content belongs to cells_, and the caller's record merely points to it. No other
// field is read yet, so those may still change until EndPattern1.
void Patterns::BgnPattern1(PL_Pattern1TD& description) {
    description.capture = &cells_.begin(ContentKind::Pattern);
}

int Patterns::EndPattern1(PL_Pattern1TD& description) {
    // Null if the pattern was never begun or has already been ended.
    if (!description.capture) throw WriteError(PL_ERR_EMPTY_POINTER);
    // A content opened inside the cell must be closed first. The capture is kept here, so the
    // caller can do that and end the pattern again.
    if (description.capture != core_.content.CurrentContext()) throw WriteError(PL_ERR_CALL_ORDER);
    description.capture = nullptr;
    // The cell is taken off the writer before the description is checked, so a refused pattern
    // still returns drawing to the outer content.
    const auto cell = cells_.end();
    if (!isValid(description, core_.options.precision)) throw WriteError(PL_ERR_INVALID_PARAMETER);
    const ObjectRef object =
        core_.objects.add(ObjectKind::Direct, [&] { writeTilingPattern(description, *cell); });
    // Not findOrAdd: tiling entries have neither shading nor matrix, so their identities are all
    // equal and different cells would share one handle.
    return entries_.add(
        {.uncolored = description.paintType == PL_PATTERN_UNCOLORED, .object = object});
}

void Patterns::writeTilingPattern(const PL_Pattern1TD& description, const ContentContext& cell) {
    auto dictionary = core_.tokens.dictionary();
    dictionary.name("Type", "Pattern");
    cell.resources.WriteResources(dictionary.key("Resources"));
    dictionary.integer("PatternType", 1);
    dictionary.integer("PaintType", description.paintType);
    dictionary.integer("TilingType", description.tilingType);
    dictionary.rectangle("BBox", PF_RectangleTD::FromApiRectangle(description.box));
    dictionary.real("XStep", description.xStep);
    dictionary.real("YStep", description.yStep);
    WriteMatrixEntry(dictionary, matrixOrIdentity(description.matrixGiven, description.matrix,
                                                  PL_ERR_INVALID_PARAMETER));
    core_.streams.WriteStream(dictionary, cell.bytes);
}

void Patterns::SetPattern(int handle, PL_OperatorE op, const PL_ColorTD* color) {
    if (op != PL_OP_scn && op != PL_OP_SCN) throw WriteError(PL_ERR_COLOR_MODE);
    PatternEntry& pattern = entries_.at(handle);
    // The cell of an uncoloured pattern sets no colours itself, so the caller has to supply one. A
    // coloured pattern ignores `color`.
    if (pattern.uncolored && !color) throw WriteError(PL_ERR_EMPTY_COLOR);
    ContentContext* context = core_.content.CurrentContext();
    if (!context) return;
    const PF_ColorTD tint = pattern.uncolored ? PF_ColorTD::FromApiColor(*color) : PF_ColorTD();
    const PaintSide side = op == PL_OP_scn ? PaintSide::Fill : PaintSide::Stroke;
    // Must come before the operands are counted and emitted: scn takes a pattern name only in a
    // Pattern space, and the base of that space decides the number of operands.
    selectPatternSpace(side, pattern, tint.mode);

    Paint& paint = core_.content.graphicsState()->paint(side);
    // With a DeviceRGB base and handle 7 this gives three operands, as in "1 0 0 /PAT7 scn"; a
    // coloured pattern has just the name.
    const std::size_t count = pattern.uncolored ? paint.space.components : 0;
    const auto operands = std::span(tint.components).first(count);
    if (paint.pattern == handle &&
        core_.options.precision.equal(operands, std::span(paint.components).first(count)))
        return;

    const std::string name = "PAT" + std::to_string(handle);
    core_.content.emit(op, [&] {
        for (const float operand : operands) core_.tokens.WriteReal(operand);
        core_.tokens.WriteName(name);
    });
    // Each content that names the pattern needs it in its own resources, or a reader could not
    // resolve the name.
    context->resources.patterns.add(name, pattern.object);
    pattern.used = true;
    paint.pattern = handle;
    paint.components = tint.components;
}

/// A pattern can only be set in a Pattern space, and an uncoloured one only if that has a base.
void Patterns::selectPatternSpace(PaintSide side, const PatternEntry& pattern,
                                  ColorSpaceKind colorMode) {
    const ColorSpaceRef& current = core_.content.graphicsState()->paint(side).space;
    // A coloured pattern can stay in any Pattern space. An uncoloured one needs a base, which
    // shows as a component count above 0.
    if (current.kind == PL_CS_PATTERN && (!pattern.uncolored || current.components > 0)) return;
    if (pattern.uncolored && !isDeviceColorSpace(colorMode)) throw WriteError(PL_ERR_COLOR_MODE);
    core_.colors.emitColorSpace(
        colorSpaces_.LoadAndUseColorSpace({.kind = PL_CS_PATTERN, .underlyingKind = colorMode}),
        side);
}

void Patterns::WritePatterns() {
    for (const PatternEntry& pattern : entries_) {
        // Tiling patterns have no shading and were written by EndPattern1, so they are passed over
        // here.
        if (!pattern.shading || !pattern.used) continue;
        core_.objects.write(ObjectKind::GraphicsState, pattern.object, [&] {
            auto dictionary = core_.tokens.dictionary();
            dictionary.name("Type", "Pattern");
            dictionary.integer("PatternType", 2);
            dictionary.reference("Shading", pattern.shading);
            WriteMatrixEntry(dictionary, pattern.matrix);
        });
    }
}

}  // namespace inkwell
