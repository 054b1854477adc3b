// The frames of widgets: background and border, in each border style and appearance state.
#pragma once

#include <memory>

#include "inkwell/forms/appearance_canvas.h"
#include "inkwell/forms/property_bag.h"

namespace inkwell {

/// What a frame is drawn from.
struct FieldFrameProps {
    PL_FieldTypeE type = PL_FIELD_GROUP;
    PF_RectangleTD box;
    At_BorderTD border;
    PF_ColorTD background;   ///< None for no background.
    PF_ColorTD borderColor;  ///< None for no border.
    PF_AP_State state = PF_AP_State::NormalOn;
    std::optional<PL_ButtonStyleE> buttonStyle;
    PF_FontTD font;

    explicit FieldFrameProps(const FieldPropertyBag& bag);
};

class FrameDrawer {
public:
    explicit FrameDrawer(FieldFrameProps props) : props_(std::move(props)) {}
    virtual ~FrameDrawer() = default;

    virtual void Draw(AppearanceCanvas& canvas) const = 0;

    /// What the border takes from each side.
    virtual float BorderWidth() const { return props_.border.width; }
    Area box() const {
        return {props_.box.x1, props_.box.y1, props_.box.width(), props_.box.height()};
    }
    /// The box inside the border.
    Area InnerRect() const;
    /// Inside the border by the border's own width, whatever the style.
    Area InsetByBorder() const;
    /// How wide a line of text may be.
    float TextWidthLimit() const { return InnerRect().w - 4 * BorderWidth(); }

    bool IsOnState() const { return isOnState(props_.state); }

protected:
    void FillBackground(AppearanceCanvas& canvas) const;
    void SetBevelLightColour(AppearanceCanvas& canvas, PaintSide side) const;
    void SetBevelShadowColour(AppearanceCanvas& canvas, PaintSide side) const;
    /// Whether a pressed appearance is drawn with a darker background.
    bool IsPressed() const;

    FieldFrameProps props_;
};

/// The drawer for the widget's border style; a round one for a radio button of the circle style.
/// An unknown border style is drawn solid.
std::unique_ptr<FrameDrawer> CreateFrameDrawer(const FieldFrameProps& props);

/// The colour made darker by `amount` in its own space, and kept within 0 to 1.
PF_ColorTD darker(const PF_ColorTD& color, float amount);

}  // namespace inkwell
