// Drawing field appearances through the document's content operators.
#include "inkwell/forms/appearance_canvas.h"

namespace inkwell {
namespace {

// Turns the shapes, text moves and state changes of field appearances into content operators. The
// text position is accumulated in x_ and y_, and SaveState and RestoreState keep it in step with
// the graphics state, so the two have to be called in pairs.
constexpr float kCircleControl = 0.55227F;  // Bezier control distance of a quarter circle.

}  // namespace

void AppearanceCanvas::AppendInsetRect(const Area& area, float lineWidth) {
    Area inset = area;
    if (lineWidth > 0) {
        // A stroke extends half its width to each side of the path. An area of 100 by 20 at the
        // origin with a line of 2 gives 1, 1, 98, 18, whose stroke just reaches the area's edge.
        inset = {area.x + lineWidth / 2, area.y + lineWidth / 2, area.w - lineWidth,
                 area.h - lineWidth};
    }
    AppendRect(inset);
}

void AppearanceCanvas::Circle(float radius) {
    // Ends at (-r, 0), where the two lower curves take up the same path.
    HalfCircle(radius);
    const float r = radius, k = radius * kCircleControl;
    CurveTo(-r, -k, -k, -r, 0, -r);
    CurveTo(k, -r, r, -k, r, 0);
}

void AppearanceCanvas::HalfCircle(float radius) {
    // A negative radius negates k as well, which mirrors the whole arc through the origin.
    const float r = radius, k = radius * kCircleControl;
    MoveTo(r, 0);
    CurveTo(r, k, k, r, 0, r);
    CurveTo(-k, r, -r, k, -r, 0);
}

float AppearanceCanvas::MeasureText(std::u16string_view text) {
    try {
        return text_.GetStringWidth(text);
    } catch (const WriteError&) {
        return 0;
    }
}

void AppearanceCanvas::MoveText(float dx, float dy) {
    x_ += dx;
    y_ += dy;
    // The sums are passed on, so successive moves add up.
    text_.SetTextPosition(x_, y_);
}

void AppearanceCanvas::MeasureLatin1Range() {
    // The characters that can be typed: the controls from DEL to U+009F have no glyphs.
    constexpr char16_t kLastAscii = 0x7E, kFirstLatin1 = 0xA0, kLastLatin1 = 0xFF;
    std::u16string latin1;
    for (char16_t unit = u' '; unit <= kLastLatin1; ++unit)
        if (unit <= kLastAscii || unit >= kFirstLatin1) latin1 += unit;
    text_.IncludeCharacters(latin1);
}

void AppearanceCanvas::SaveState() {
    saved_.emplace_back(x_, y_);
    core_.content.PushState();
}

void AppearanceCanvas::RestoreState() {
    if (!saved_.empty()) {
        std::tie(x_, y_) = saved_.back();
        saved_.pop_back();
    }
    core_.content.PopState();
}

std::optional<PF_RectangleTD> AppearanceCanvas::FormBox(unsigned form) const {
    try {
        return forms_.GetFormInfo(static_cast<int>(form)).box;
    } catch (const WriteError&) {
        return std::nullopt;
    }
}

}  // namespace inkwell
