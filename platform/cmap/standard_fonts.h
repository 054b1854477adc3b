// The 14 fonts that every PDF reader has: their names, encodings and widths.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tabulon::platform {

/// Taken from the metric files of the URW fonts, which were drawn to the same widths.
/// Widths are in thousandths of the font size.
class StandardFont {
public:
    /// By exact name, such as "Times-BoldItalic"; null for any other font. Each is read on first
    /// use; std::system_error tells that its file is missing. Safe to call from several threads.
    static const StandardFont* named(std::string_view name);

    /// The installed files of the font, without their endings ".afm" and ".t1".
    const std::string& fileStem() const { return fileStem_; }

    /// The character of a code in the font's own encoding, which is StandardEncoding for the
    /// twelve text fonts; 0 when there is none.
    char16_t character(std::uint8_t code) const { return characters_[code]; }

    std::optional<int> widthOfGlyph(std::string_view name) const;
    std::optional<int> widthOfCharacter(char16_t character) const;

private:
    StandardFont(std::string_view name, std::string_view file);

    std::string fileStem_;
    std::array<char16_t, 256> characters_{};
    std::unordered_map<std::string, int> glyphWidths_;
    std::unordered_map<char16_t, int> characterWidths_;
};

}  // namespace tabulon::platform
