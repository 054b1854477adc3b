// The one way in which field appearances draw: the document's content operators, with a running
// text position that is saved and restored with the graphics state.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "inkwell/core/document_core.h"
#include "inkwell/graphics/form_xobjects.h"
#include "inkwell/text/text_writer.h"

namespace inkwell {

/// A rectangle by its corner and size, as the drawers divide a widget.
struct Area {
    float x = 0, y = 0, w = 0, h = 0;
};

class AppearanceCanvas {
public:
    AppearanceCanvas(DocumentCore& core, TextWriter& text, FormXObjects& forms)
        : core_(core), text_(text), forms_(forms) {}

    void ConcatMatrix(const CmTD& matrix) { core_.content.EmitConcatMatrix(matrix); }
    void SetLineWidth(float width) { core_.paths.SetLineWidthOp(width); }
    void SetDash(const DashPattern& dash) { core_.paths.EmitDashPattern(dash); }
    void BeginMarkedContent(std::string_view tag) { core_.content.EmitBeginMarkedContent(tag); }
    void EndMarkedContent() { core_.content.EmitEndMarkedContent(); }

    // Paths
    void MoveTo(float x, float y) { core_.paths.EmitPathOperator(PL_OP_m, {x, y}); }
    void LineTo(float x, float y) { core_.paths.EmitPathOperator(PL_OP_l, {x, y}); }
    void CurveTo(float x1, float y1, float x2, float y2, float x3, float y3) {
        core_.paths.EmitPathOperator(PL_OP_c, {x1, y1, x2, y2, x3, y3});
    }
    void AppendRect(const Area& area) {
        core_.paths.EmitPathOperator(PL_OP_re, {area.x, area.y, area.w, area.h});
    }
    /// The rectangle that a line of this width strokes inside `area`.
    void AppendInsetRect(const Area& area, float lineWidth);
    /// A circle around the origin.
    void Circle(float radius);
    /// Its upper half, or its lower one for a negative radius.
    void HalfCircle(float radius);
    void Paint(PL_OperatorE op) { core_.paths.PaintPath(op); }
    /// Clips to the pending path.
    void Clip() { core_.paths.PathClip({}, PL_OP_W); }

    // Colours, in the colour's own device space
    void SetColor(const PF_ColorTD& color, PaintSide side) {
        core_.colors.WriteColorOperator(color, side);
    }
    void SetGray(float gray, PaintSide side) {
        core_.colors.SetColor(side == PaintSide::Fill ? PL_OP_g : PL_OP_G, {gray, 0, 0, 0});
    }

    // Text
    void SelectFont(const PF_FontTD& font) { text_.SelectFont(font, FontUse::NamedResource); }
    void SetTextParameter(PL_OperatorE parameter, float value) {
        text_.SetTextParameter(parameter, value);
    }
    void ShowText(std::u16string_view text) { text_.ShowTextUnicode(text); }
    /// 0 for text that cannot be measured.
    float MeasureText(std::u16string_view text);
    /// Moves the start of the next text by so much.
    void MoveText(float dx, float dy);
    /// Gives the selected font the Latin-1 characters, so that readers that edit the field find
    /// their widths and glyphs.
    void MeasureLatin1Range();

    // States: "q" and "Q", with the text position
    void SaveState();
    void RestoreState();

    // Icons
    void PutForm(unsigned form, const Area& area) {
        forms_.PutForm(static_cast<int>(form), area.x, area.y, area.w, area.h);
    }
    /// Nothing for a handle that names no form.
    std::optional<PF_RectangleTD> FormBox(unsigned form) const;

private:
    DocumentCore& core_;
    TextWriter& text_;
    FormXObjects& forms_;
    float x_ = 0, y_ = 0;
    std::vector<std::pair<float, float>> saved_;
};

}  // namespace inkwell
