// The choice between the kinds of font.
#include "platform/contentex/fonts/font.h"

#include "platform/contentex/fonts/composite_font.h"
#include "platform/contentex/fonts/simple_font.h"

namespace tabulon::platform {

std::unique_ptr<Font> Font::load(const CObj& dictionary, int index, CMapStore& cmaps) {
    std::unique_ptr<Font> font;
    if (dictionary["Subtype"].isName("Type0") || !dictionary["DescendantFonts"].isNull())
        font = std::make_unique<CompositeFont>(dictionary, cmaps);
    else
        font = std::make_unique<SimpleFont>(dictionary, cmaps);
    font->traits_.index = index;
    return font;
}

}  // namespace tabulon::platform
