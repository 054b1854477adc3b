// Backgrounds and borders of widgets.
#include "inkwell/forms/frame_drawers.h"

#include <algorithm>
#include <initializer_list>

namespace inkwell {
namespace {

// Paints the background and border of a widget's appearance, in shades that depend on the border
// style and on whether the button is held down. CreateFrameDrawer picks a drawer from the
// properties read out of a bag, and its Draw fills the background first so that the border lies on
// top of it. The drawers share the colour choices of the base class, while InnerRect and
// InsetByBorder tell how much room the frame leaves for content. The drawing takes the box to
// start at 0, 0, as PF_WCommDataTD::of makes it, so that w and h also serve as its right and top
// edges.
constexpr float kPressedShade = 0.25F;
constexpr float kInsetLight = 0.5F, kInsetShadow = 0.75F;
constexpr float kCos45 = 0.7071F;

bool isDown(PF_AP_State state) {
    return state == PF_AP_State::DownOn || state == PF_AP_State::DownOff;
}

/// A dashed border without lengths of its own has the default dash of ISO 32000-1, table 166,
/// as a reader that draws the border from /BS would.
DashPattern borderDash(const At_BorderTD& border) {
    if (!border.dash.lengths.empty()) return border.dash;
    // A single length of 3 gives 3 units on and 3 off, starting at phase 0.
    return {{3}, 0};
}

class FlatFrameDrawer : public FrameDrawer {
public:
    using FrameDrawer::FrameDrawer;

    void Draw(AppearanceCanvas& canvas) const override {
        FillBackground(canvas);
        // Without a border colour nothing is stroked, whatever the width, but InnerRect still
        // takes that width off the box.
        if (props_.borderColor.mode == PL_CS_NONE) return;
        canvas.SetColor(props_.borderColor, PaintSide::Stroke);
        canvas.SetLineWidth(props_.border.width);
        if (props_.border.style == PL_BORDER_DASHED) canvas.SetDash(borderDash(props_.border));
        canvas.AppendInsetRect(box(), props_.border.width);
        canvas.Paint(PL_OP_s);
    }
};

class BevelFrameDrawer : public FrameDrawer {
public:
    using FrameDrawer::FrameDrawer;

    // The outer line and the shaded band inside it are each one border width thick, so content has
    // to start two widths in.
    float BorderWidth() const override { return 2 * props_.border.width; }

    void Draw(AppearanceCanvas& canvas) const override {
        FillBackground(canvas);
        if (props_.borderColor.mode == PL_CS_NONE) return;
        const auto [x, y, w, h] = box();
        const float b = props_.border.width;
        SetBevelLightColour(canvas, PaintSide::Fill);
        // The left and top edges as one L-shaped band from b to 2b inside the box. With a width of
        // 1 in a box of 100 by 20, its top part lies between y = 18 and y = 19.
        polygon(canvas, {{x + b, y + b},
                         {x + b, h - b},
                         {w - b, h - b},
                         {w - 2 * b, h - 2 * b},
                         {x + 2 * b, h - 2 * b},
                         {x + 2 * b, y + 2 * b}});
        SetBevelShadowColour(canvas, PaintSide::Fill);
        // The right and bottom edges. Both bands share their slanted ends at the bottom left and
        // top right corners, so they meet there without a gap or an overlap.
        polygon(canvas, {{w - b, h - b},
                         {w - b, y + b},
                         {x + b, y + b},
                         {x + 2 * b, y + 2 * b},
                         {w - 2 * b, y + 2 * b},
                         {w - 2 * b, h - 2 * b}});
        // The outline comes after the bands because they have set fill colours only; it needs its
        // own stroke colour and width.
        canvas.SetColor(props_.borderColor, PaintSide::Stroke);
        canvas.SetLineWidth(b);
        canvas.AppendInsetRect(box(), b);
        canvas.Paint(PL_OP_s);
    }

private:
    static void polygon(AppearanceCanvas& canvas, std::initializer_list<PL_PointTD> points) {
        bool first = true;
        for (const PL_PointTD& point : points) {
            if (first)
                canvas.MoveTo(point.x, point.y);
            else
                canvas.LineTo(point.x, point.y);
            first = false;
        }
        // Filling closes an open path by itself, so the first point need not be repeated at the
        // end.
        canvas.Paint(PL_OP_f);
    }
};

class UnderlineFrameDrawer : public FrameDrawer {
public:
    using FrameDrawer::FrameDrawer;

    void Draw(AppearanceCanvas& canvas) const override {
        FillBackground(canvas);
        if (props_.borderColor.mode == PL_CS_NONE) return;
        const auto [x, y, w, h] = box();
        const float b = props_.border.width;
        canvas.SetColor(props_.borderColor, PaintSide::Stroke);
        canvas.SetLineWidth(b);
        // A stroke spreads evenly to both sides of its path, so half the width up keeps the whole
        // line inside the box: a width of 2 is drawn at y = 1 and covers 0 to 2.
        canvas.MoveTo(x, y + b / 2);
        canvas.LineTo(w, y + b / 2);
        canvas.Paint(PL_OP_s);
    }
};

/// A radio button of the circle style: a round frame, and a dot when it is on.
class RoundButtonFrameDrawer : public FrameDrawer {
public:
    using FrameDrawer::FrameDrawer;

    void Draw(AppearanceCanvas& canvas) const override {
        const auto [x, y, w, h] = box();
        const float b = props_.border.width;
        // The smaller side sets the diameter, so the button stays a circle, centred in a box that
        // is not square.
        const float d = std::min(w, h);
        const PL_BorderStyleE style = props_.border.style;
        const bool beveled = style == PL_BORDER_BEVELED || style == PL_BORDER_INSET;
        const CmTD centre = CmTD::translation(w / 2, h / 2);
        // Each part is drawn between a save and a restore, so that its shifted origin, and a dash
        // set for the border, do not carry over to the next part.
        const auto circle = [&](const CmTD& matrix, auto&& draw) {
            canvas.SaveState();
            canvas.ConcatMatrix(matrix);
            draw();
            canvas.RestoreState();
        };
        // This test must stay outside FillBackground, which returns without setting a colour when
        // there is none; the circle would then be filled with whatever colour was current.
        if (props_.background.mode != PL_CS_NONE) {
            circle(centre, [&] {
                // Only sets the colour here, darkened if pressed: for a round radio button
                // FillBackground leaves the shape to its caller.
                FillBackground(canvas);
                canvas.Circle(d / 2);
                canvas.Paint(PL_OP_f);
            });
        }
        if (props_.borderColor.mode != PL_CS_NONE) {
            circle(centre, [&] {
                canvas.SetColor(props_.borderColor, PaintSide::Stroke);
                canvas.SetLineWidth(b);
                if (style == PL_BORDER_DASHED) canvas.SetDash(borderDash(props_.border));
                // The radius is half a width short of the edge so that the stroke ends on it. With
                // d = 20 and b = 2 the path has radius 9 and the ring covers 8 to 10.
                canvas.Circle((d - b) / 2);
                canvas.Paint(PL_OP_S);
            });
        }
        if (beveled) {
            // Turned by 45 degrees, so that the light and shadow halves meet on a diagonal, like
            // the corners of the rectangular bevel.
            const CmTD turned{kCos45, kCos45, -kCos45, kCos45, w / 2, h / 2};
            circle(turned, [&] {
                canvas.SetLineWidth(b);
                SetBevelLightColour(canvas, PaintSide::Stroke);
                // This arc lies directly inside the border ring: with d = 20 and b = 2 its radius
                // is 7 and it covers 6 to 8.
                canvas.HalfCircle((d - 3 * b) / 2);
                canvas.Paint(PL_OP_S);
                SetBevelShadowColour(canvas, PaintSide::Stroke);
                canvas.HalfCircle(-(d - 3 * b) / 2);
                canvas.Paint(PL_OP_S);
            });
        }
        if (IsOnState()) {
            circle(centre, [&] {
                PF_ColorTD dot = props_.font.color;
                // Zero in device gray is black, so the dot is visible even when the font has no
                // colour.
                if (dot.mode == PL_CS_NONE) dot = {PL_CS_DEVICE_GRAY, {}};
                canvas.SetColor(dot, PaintSide::Fill);
                // The dot has half the radius of what the frame leaves free. With d = 20 and b = 2
                // that is 3 inside a bevel and 4 without one.
                canvas.Circle(beveled ? (d - 4 * b) / 4 : (d - 2 * b) / 4);
                canvas.Paint(PL_OP_f);
            });
        }
    }
};

}  // namespace

// The keys and value types must match those set by FieldPropertyBag exactly, since a mismatch
// silently gives the default. The button style has no default: it stays empty for widgets other
// than radio buttons and check boxes.
FieldFrameProps::FieldFrameProps(const FieldPropertyBag& bag)
    : type(bag.get("field_type", PL_FIELD_GROUP)),
      box(bag.get("box", PF_RectangleTD())),
      border(bag.get("border_style", At_BorderTD())),
      background(bag.get("background_color", PF_ColorTD())),
      borderColor(bag.get("box_color", PF_ColorTD())),
      state(bag.get("ap_state", PF_AP_State::NormalOn)),
      buttonStyle(bag.get<PL_ButtonStyleE>("btnStyle")),
      font(bag.get("text_font", PF_FontTD())) {}

// Uses the virtual BorderWidth, so a bevel counts double. A box of 100 by 20 with a width of 1
// gives 98 by 18 for a flat frame and 96 by 16 for a bevelled one.
Area FrameDrawer::InnerRect() const {
    const float b = BorderWidth();
    const Area outer = box();
    return {outer.x + b, outer.y + b, outer.w - 2 * b, outer.h - 2 * b};
}

Area FrameDrawer::InsetByBorder() const {
    const float b = props_.border.width;
    const Area outer = box();
    return {outer.x + b, outer.y + b, outer.w - 2 * b, outer.h - 2 * b};
}

PF_ColorTD darker(const PF_ColorTD& color, float amount) {
    PF_ColorTD shade = color;
    const auto clamp = [](float value) { return std::clamp(value, 0.0F, 1.0F); };
    // CMYK grows darker with more ink, so only black is raised; in the other modes lower
    // components are darker. With an amount of 0.25, a gray of 1 becomes 0.75 and a black of 0.9
    // is held at 1.
    if (color.mode == PL_CS_DEVICE_CMYK) {
        shade.components[3] = clamp(color.components[3] + amount);
    } else {
        for (float& component : shade.components) component = clamp(component - amount);
    }
    return shade;
}

// A rectangular underlined widget and a bevelled one keep their background when pressed; the
// bevelled one shows the press by swapping its edge colours instead.
bool FrameDrawer::IsPressed() const {
    if (!isDown(props_.state)) return false;
    const PL_BorderStyleE style = props_.border.style;
    const bool roundUnderline = props_.type == PL_FIELD_RADIO_BUTTON &&
                                props_.buttonStyle == PL_BUTTON_CIRCLE &&
                                style == PL_BORDER_UNDERLINE;
    return style == PL_BORDER_SOLID || style == PL_BORDER_DASHED || style == PL_BORDER_INSET ||
           roundUnderline;
}

void FrameDrawer::FillBackground(AppearanceCanvas& canvas) const {
    if (props_.background.mode == PL_CS_NONE) return;
    canvas.SetColor(IsPressed() ? darker(props_.background, kPressedShade) : props_.background,
                    PaintSide::Fill);
    // The round drawer paints its own shape.
    if (props_.type == PL_FIELD_RADIO_BUTTON && props_.buttonStyle == PL_BUTTON_CIRCLE) return;
    canvas.AppendRect(box());
    canvas.Paint(PL_OP_f);
}

// Colours the left and top edges in the rectangular frame. A pressed bevel takes here the shade
// that SetBevelShadowColour uses when it is up, and the reverse, which makes it look pushed in.
// Other styles leave the current colour as it is.
void FrameDrawer::SetBevelLightColour(AppearanceCanvas& canvas, PaintSide side) const {
    const bool down = isDown(props_.state);
    switch (props_.border.style) {
    case PL_BORDER_BEVELED:
        if (down)
            canvas.SetColor(darker(props_.background, kPressedShade), side);
        else
            canvas.SetGray(1, side);
        break;
    case PL_BORDER_INSET: canvas.SetGray(down ? 0 : kInsetLight, side); break;
    default: break;
    }
}

void FrameDrawer::SetBevelShadowColour(AppearanceCanvas& canvas, PaintSide side) const {
    const bool down = isDown(props_.state);
    switch (props_.border.style) {
    case PL_BORDER_BEVELED:
        if (down)
            canvas.SetGray(1, side);
        else
            canvas.SetColor(darker(props_.background, kPressedShade), side);
        break;
    case PL_BORDER_INSET: canvas.SetGray(down ? 1 : kInsetShadow, side); break;
    default: break;
    }
}

std::unique_ptr<FrameDrawer> CreateFrameDrawer(const FieldFrameProps& props) {
    // Tested before the border style because the round drawer handles the styles itself. A check
    // box of the circle style still gets a rectangular frame.
    if (props.type == PL_FIELD_RADIO_BUTTON && props.buttonStyle == PL_BUTTON_CIRCLE)
        return std::make_unique<RoundButtonFrameDrawer>(props);
    switch (props.border.style) {
    case PL_BORDER_BEVELED:
    case PL_BORDER_INSET: return std::make_unique<BevelFrameDrawer>(props);
    case PL_BORDER_UNDERLINE: return std::make_unique<UnderlineFrameDrawer>(props);
    // /BS gives an unknown style as solid, so the appearance draws it solid too.
    default: return std::make_unique<FlatFrameDrawer>(props);
    }
}

}  // namespace inkwell
