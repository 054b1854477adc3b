// Draws one widget's appearance: its frame, a push button's caption and icon laid out inside it,
// and its text.
#pragma once

#include "inkwell/forms/frame_drawers.h"
#include "inkwell/forms/text_drawers.h"

namespace inkwell {

/// Draws the appearance that the bag describes into the current content.
void GenerateAppearance(const FieldPropertyBag& bag, AppearanceCanvas& canvas);

/// Where a push button's caption and icon go inside `group`.
struct ButtonLayout {
    Area caption;
    Area icon;
};
ButtonLayout arrangeButton(PL_IconTextPosE position, const Area& group,
                           std::pair<float, float> captionSize);

}  // namespace inkwell
