// The size of a page as it is shown, and the way there from its user space.
#pragma once

#include "platform/contentex/pdf_values.h"

namespace tabulon::platform {

struct PageFrame {
    /// (0, 0, width, height) in points.
    RectTD box;
    Matrix toPage;

    /// Applies the crop box, /Rotate and /UserUnit.
    static PageFrame of(const VELLUM::pageRecord& page);
};

}  // namespace tabulon::platform
