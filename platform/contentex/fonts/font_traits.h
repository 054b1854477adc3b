// What a font's name and descriptor tell about it.
#pragma once

#include "platform/contentex/pdf_values.h"
#include "platform/contentex/records.h"

namespace tabulon::platform {

struct FontTraits {
    /// Its place in the document's font table.
    int index = -1;
    FontTableEntry entry;
    std::u16string family;
    std::uint8_t style = 0;
    std::string_view language = kLanguageEnglish;
    bool vertical = false;
    /// The standard font that it is another name for, such as "Helvetica-Bold" for "Arial,Bold";
    /// empty when there is none.
    std::string standardName;

    /// Producers split one face into several subsets, often in the middle of a word.
    bool looksLike(const FontTraits& other) const {
        return index == other.index ||
               (!entry.name.empty() && entry.name == other.entry.name && style == other.style &&
                entry.flags == other.entry.flags && vertical == other.vertical);
    }

    /// The standard text font that is closest, for widths that nothing else gives.
    std::string substituteName() const;
};

FontTraits readFontTraits(const CObj& font, const CObj& descriptor);

}  // namespace tabulon::platform
