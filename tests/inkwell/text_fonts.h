// Font requests for the text tests.
#pragma once

#include <algorithm>
#include <string_view>

#include <inkwell/fonts.h>

namespace inkwell::test {

inline PL_FontTD fontNamed(std::u16string_view name, float size, int style = 0, int weight = 400) {
    PL_FontTD font{};
    std::copy_n(name.begin(), std::min<std::size_t>(name.size(), PL_FACE_NAME_SIZE - 1),
                font.faceName);
    font.style = style;
    font.weight = weight;
    font.size = size;
    font.color = {PL_CS_DEVICE_GRAY, 0, 0, 0, 0};
    for (PL_StrokeStyleTD* stroke : {&font.strikeThrough, &font.underline, &font.overline})
        *stroke = {PL_STROKE_SINGLE, 0, font.color};
    return font;
}

}  // namespace inkwell::test
