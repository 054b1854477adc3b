// What annotations and form fields show on a page (ISO 32000-1, 12.5 and 12.7).
#pragma once

#include "platform/contentex/pdf_values.h"

namespace tabulon::platform {

bool isShownAnnotation(const CObj& annotation);

/// The form that draws the annotation in its present state; null when it has none.
const CObj& appearanceOf(const CObj& annotation);

/// From the form's space, its own /Matrix applied, to the page's user space.
Matrix appearancePlacement(const CObj& annotation, const CObj& form);

/// A line of text in the page's user space, as wide as it would be in Helvetica.
struct Label {
    std::u16string text;
    Point origin;
    double size = 0;
    double width = 0;
};

/// The value of a text or choice field, or a free-text note, laid out in the annotation's box:
/// what a viewer makes up when the file brings no appearance. Empty for other annotations.
std::vector<Label> labelsOf(const CObj& annotation, const CObj& acroForm);

}  // namespace tabulon::platform
