// Lets all cells that look alike share one style.
#include "sheetbridge/style_cache.h"

#include <bit>

namespace ILLCpp {

// Numbers starts out zeroed, and a missing fill or font leaves its fields at zero. Cells that lack
// the same parts therefore have the same bytes there.
StyleCache::Look::Look(const CLLCell& cell) : numberFormat(numberFormatOf(cell)) {
    for (int side = 0; side < BorderSideCount; ++side) {
        numbers.hasBorder[side] = cell.borders[side].present;
        numbers.borderColors[side] = std::bit_cast<ColorBits>(cell.borders[side].color);
    }
    if (cell.fill) {
        numbers.hasFill = true;
        numbers.fillColor = std::bit_cast<ColorBits>(*cell.fill);
    }
    if (const CLLFontSpec* font = styleFontOf(cell)) {
        fontName = font->name;
        numbers.hasFont = true;
        numbers.fontColor = std::bit_cast<ColorBits>(font->color);
        numbers.fontSize = std::bit_cast<std::uint64_t>(font->size);
        numbers.bold = font->bold;
        numbers.italic = font->italic;
    }
    numbers.placement = {static_cast<std::uint16_t>(cell.horzAlignment),
                         static_cast<std::uint16_t>(cell.vertAlignment),
                         static_cast<std::uint16_t>(cell.textControl)};
}

std::size_t StyleCache::Hash::operator()(const Look& look) const {
    // Padding bytes could differ between equal looks and so split their hashes and comparisons. A
    // new field that brings in padding stops the build here.
    static_assert(std::has_unique_object_representations_v<Look::Numbers>, "hashed as bytes");
    const std::string_view bytes(reinterpret_cast<const char*>(&look.numbers), sizeof look.numbers);
    const std::hash<std::u16string_view> hashText;
    // The shift binds tighter than ^, so only the format's hash is shifted. Without it, a font
    // name and a format with the same text would cancel out.
    return std::hash<std::string_view>()(bytes) ^ hashText(look.fontName) ^
           hashText(look.numberFormat) << 1;
}

const std::shared_ptr<Ledgerloom::Style>& StyleCache::styleOf(const CLLCell& cell) {
    // A new look gets a null entry first. If the conversion throws, the entry stays null and the
    // next such cell tries again.
    auto& style = styles_[Look(cell)];
    if (!style) style = std::make_shared<Ledgerloom::Style>(mapper_.ConvertCellStyle(cell));
    return style;
}

}  // namespace ILLCpp
