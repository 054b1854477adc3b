// The properties of a widget's appearance, taken from its field.
#include "inkwell/forms/property_bag.h"

#include <cmath>
#include <numbers>

namespace inkwell {
namespace {

// Turns a field's record into the parameters its appearance is drawn from, and packs them under
// names into a property bag. PF_WCommDataTD::of comes first and settles the box and the font size;
// a From method then adds what its kind of field needs to the properties common to them all. The
// drawers look values up by the same names and types, so a key changed here has to change there
// too.
constexpr float kAutomaticScale = 0.86F;  // Of the smaller side, for a mark or a one-line box.
constexpr float kDefaultTextSize = 10.5F;

}  // namespace

PF_WCommDataTD PF_WCommDataTD::of(const PF_FieldTD& record) {
    PF_WCommDataTD params;
    params.type = record.type;
    params.font = record.font;
    params.border = record.border;
    params.characteristics = record.characteristics;
    params.fieldFlags = record.fieldFlags;

    // A turned widget draws in a box of its own, which the matrix turns onto the rectangle.
    const int rotation = normalRotation(record.characteristics.rotation);
    const float width = record.rectangle.width(), height = record.rectangle.height();
    // Quarter turns swap the sides: a rectangle of 100 by 20 turned by 90 degrees draws in a box
    // of 20 by 100.
    const bool sideways = rotation == 90 || rotation == 270;
    params.box = {0, 0, sideways ? height : width, sideways ? width : height};
    const float w = params.box.x2, h = params.box.y2;
    switch (rotation) {
    case 90: params.matrix = {0, 1, -1, 0, w, 0}; break;
    case 180: params.matrix = {-1, 0, 0, -1, w, h}; break;
    case 270: params.matrix = {0, -1, 1, 0, 0, h}; break;
    default: break;
    }

    // A size of 0 asks for an automatic one. It is chosen in the copy, so the record keeps its 0.
    if (params.font.size == 0) {
        const float smaller = std::min(std::abs(w), std::abs(h));
        switch (record.type) {
        case PL_FIELD_RADIO_BUTTON:
        case PL_FIELD_CHECK_BOX:
        // A check box of 20 by 20 gets 17.2, and a combo box 12 high and wider than that gets
        // 10.32.
        case PL_FIELD_COMBO_BOX: params.font.size = kAutomaticScale * smaller; break;
        case PL_FIELD_LIST_BOX:
            // A list box shows several rows, so its text does not grow with the box; it only
            // shrinks when the smaller side is below the default, as from 10 to 8.6.
            params.font.size =
                smaller >= kDefaultTextSize ? kDefaultTextSize : kAutomaticScale * smaller;
            break;
        default: params.font.size = kDefaultTextSize; break;
        }
    }
    return params;
}

FieldPropertyBag::FieldPropertyBag(const PF_WCommDataTD& params, PF_AP_State state) {
    set("field_type", params.type);
    set("box", params.box);
    set("text_font", params.font);
    set("border_style", params.border);
    set("background_color", params.characteristics.background);
    set("box_color", params.characteristics.borderColor);
    set("field_flag", params.fieldFlags);
    set("ap_state", state);
}

FieldPropertyBag FieldPropertyBag::FromTextField(const PF_WCommDataTD& params,
                                                 const TextFieldData& text, bool password) {
    // A text field is drawn in one state only, so the state is fixed here.
    FieldPropertyBag bag(params, PF_AP_State::NormalOn);
    bag.set("text_align", text.alignment);
    // A password's characters never reach the file, not even in the appearance.
    bag.set("text_value", password ? std::u16string(text.shown.size(), u'*') : text.shown);
    return bag;
}

FieldPropertyBag FieldPropertyBag::FromChoiceField(const PF_WCommDataTD& params,
                                                   const ChoiceData& choice) {
    FieldPropertyBag bag(params, PF_AP_State::NormalOn);
    bag.set("choice_item_value", choice.items);
    return bag;
}

FieldPropertyBag FieldPropertyBag::FromPushButton(const PF_WCommDataTD& params,
                                                  const PushButtonData& button, PF_AP_State state) {
    FieldPropertyBag bag(params, state);
    // A state other than these two takes the normal face.
    const PF_ButtonFaceTD& given = state == PF_AP_State::DownOn       ? button.down
                                   : state == PF_AP_State::RolloverOn ? button.rollover
                                                                      : button.normal;
    // A face left empty shows the normal one, rather than a blank button.
    const PF_ButtonFaceTD& face = given.caption.empty() && given.icon == 0 ? button.normal : given;
    // Set even when empty, because FieldTextStyle checks for the presence of this key.
    bag.set("PushBtnLayoutTD_value", face.caption);
    // The bag's variant holds no unsigned type, so the icon's handle travels as an int and
    // PushButtonLayout casts it back.
    bag.set("formIndex", static_cast<int>(face.icon));
    bag.set("iconFit", button.iconFit);
    bag.set("IconTextPos_Style", button.position);
    return bag;
}

FieldPropertyBag FieldPropertyBag::FromRadioCheckButton(const PF_WCommDataTD& params,
                                                        const ToggleData& toggle,
                                                        PF_AP_State state) {
    FieldPropertyBag bag(params, state);
    // Only this method sets the style, and its presence is what lets the drawers choose a round
    // frame or a mark.
    bag.set("btnStyle", toggle.style);
    return bag;
}

}  // namespace inkwell
