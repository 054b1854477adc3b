// Draws one widget's appearance: its frame, a push button's caption and icon laid out inside it,
// and its text.
#pragma once

#include <set>
#include <string>

#include "inkwell/forms/frame_drawers.h"
#include "inkwell/forms/text_drawers.h"

namespace inkwell {

/// The fonts whose Latin-1 widths have been measured, once for each in a document.
using MeasuredFonts = std::set<std::u16string>;

/// Draws the appearance that the bag describes into the current content.
void GenerateAppearance(const FieldPropertyBag& bag, AppearanceCanvas& canvas,
                        MeasuredFonts& measured);

/// Where a push button's caption and icon go inside `group`.
struct ButtonLayout {
    Area caption;
    Area icon;
};
ButtonLayout arrangeButton(PL_IconTextPosE position, const Area& group,
                           std::pair<float, float> captionSize);

}  // namespace inkwell
