// Gives each distinct font, number format, style and string of a workbook its index in the file.
#pragma once

#include <bookwright/resource.h>

#include <unordered_map>

#include "bookwright/save/shared_strings.h"

namespace Ledgerloom {

/// Each lookup finds an equal entry or adds one; a table that is full throws SaveFailed.
class ResMap {
public:
    ResMap();

    std::uint16_t fontIndex(const Font& font);
    /// Also stores the indexes of the style's font and format in the style.
    std::uint16_t styleIndex(Style& style);
    /// The index of a style like `style`, but with another font.
    std::uint16_t styleIndex(Style style, const Font& font);

    /// Puts a workbook's default style in place of the built-in one. No lookup may follow.
    void replaceDefaultStyle(Style& style);

    [[nodiscard]] const Resource& resource() const { return resource_; }
    [[nodiscard]] SharedStrings& strings() { return strings_; }
    [[nodiscard]] const SharedStrings& strings() const { return strings_; }

private:
    // Style::hashCode() and Font::hashCode() collide too often to index thousands of entries.
    struct Hash {
        std::size_t operator()(const Font& font) const;
        std::size_t operator()(const Style* style) const;
    };
    struct SameStyle {
        bool operator()(const Style* a, const Style* b) const { return a->equals(*b); }
    };
    void numberFormatOf(Style& style);
    std::uint16_t findOrAddStyle(const Style& style);

    Resource resource_;
    SharedStrings strings_;
    std::unordered_map<Font, std::uint16_t, Hash> fonts_;
    std::unordered_map<std::u16string, std::uint16_t> formats_;
    std::unordered_map<const Style*, std::uint16_t, Hash, SameStyle> styles_;
    /// By address: most cells share a few style objects, which need no second look.
    std::unordered_map<const Style*, std::uint16_t> indexByAddress_;
    int nextFormatId_;
};

}  // namespace Ledgerloom
