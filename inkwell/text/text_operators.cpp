// Writing the text state and the text position.
#include "inkwell/text/text_operators.h"

#include <cmath>

namespace inkwell {
namespace {

/// The value as the content stream holds it once written.
double asWritten(double value, PrecisionLevel precision) {
    // With three decimals, 1.23456 is scaled to 1234.56, rounded to 1235 and comes back as 1.235.
    const double scale = std::pow(10.0, precision.decimals());
    return std::round(value * scale) / scale;
}

// Leaves out e and f, because a Td can make up for a different translation but not for a different
// scale, turn or slant.
bool sameLinearPart(const CmTD& a, const CmTD& b, PrecisionLevel precision) {
    const auto near = [&](double x, double y) { return std::abs(x - y) <= precision.tolerance(); };
    return near(a.a, b.a) && near(a.b, b.b) && near(a.c, b.c) && near(a.d, b.d);
}

}  // namespace

WrittenTextState WrittenTextState::initial(ContentKind kind) {
    WrittenTextState state;
    // Forms and patterns start with empty values, so the first use of each parameter is written
    // even when it equals the default.
    if (kind == ContentKind::Form || kind == ContentKind::Pattern) return state;
    state.charSpacing = state.wordSpacing = state.leading = state.rise = state.renderMode = 0.0F;
    state.scaling = 100.0F;
    return state;
}

void TextOperators::noteTextObject() {
    const ContentContext* context = core_.content.CurrentContext();
    // The state is reset before the callers compare against it; otherwise a font or position from
    // the previous text object would wrongly count as written.
    if (context && context->state != ContentState::TextObject) written_.textObjectBegan();
}

void TextOperators::SetFontIfChanged(FontEntry& font, float size) {
    noteTextObject();
    const PrecisionLevel precision = core_.options.precision;
    if (written_.font == &font && precision.equal(written_.fontSize, size)) return;
    const NamedFont named = fonts_.use(font);
    core_.content.emit(PL_OP_Tf, [&] {
        core_.tokens.WriteName(named.name);
        core_.tokens.WriteReal(size);
    });
    written_.font = &font;
    written_.fontSize = size;
}

void TextOperators::set(PL_OperatorE op, std::optional<float>& written, float value) {
    if (written && core_.options.precision.equal(*written, value)) return;
    // The render mode is kept as a float like the others, but its operand is written as an
    // integer.
    if (op == PL_OP_Tr)
        core_.content.emitWithInteger(op, static_cast<int>(value));
    else
        core_.content.emit(op, {value});
    written = value;
}

void TextOperators::WritePendingTextMatrix(const CmTD& matrix) {
    noteTextObject();
    const PrecisionLevel precision = core_.options.precision;
    CmTD& line = written_.lineMatrix;
    const auto inverse = line.inverse();
    // Td moves from the start of the last line, in that line's text space; a move that readers
    // cannot hold, though both places can be held, is written as the whole matrix.
    double tx = 0, ty = 0;
    if (inverse) {
        const tabulon::Point move = {matrix.e - line.e, matrix.f - line.f};
        // Only the linear part of the inverse applies to a move. If the line matrix scales by 2, a
        // move of 10 in x gives a tx of 5.
        tx = asWritten(move.x * inverse->a + move.y * inverse->c, precision);
        ty = asWritten(move.x * inverse->b + move.y * inverse->d, precision);
    }
    if (inverse && sameLinearPart(matrix, line, precision) &&
        AreWritableReals({static_cast<float>(tx), static_cast<float>(ty)})) {
        // Once glyphs have been shown, even a zero move must be written, since it brings the text
        // matrix back to the line start.
        if (written_.atLineStart && tx == 0 && ty == 0) return;
        core_.content.emit(PL_OP_Td, {static_cast<float>(tx), static_cast<float>(ty)});
        // The line matrix follows the rounded move that readers see, so rounding errors do not add
        // up over many lines.
        line = CmTD::translation(tx, ty) * line;
    } else {
        core_.content.emit(PL_OP_Tm, [&] { core_.tokens.WriteMatrix(matrix); });
        line = {asWritten(matrix.a, precision), asWritten(matrix.b, precision),
                asWritten(matrix.c, precision), asWritten(matrix.d, precision),
                asWritten(matrix.e, precision), asWritten(matrix.f, precision)};
    }
    written_.atLineStart = true;
}

}  // namespace inkwell
