// One-byte codes for the glyphs of a face whose glyphs go by name.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/fontis/font_program.h"

namespace qlf {

/// Each plane is used as a font of its own.
struct Type1Code {
    std::uint8_t plane = 0;
    std::uint8_t code = 0;

    auto operator<=>(const Type1Code&) const = default;
};

/// Plane 0 is WinAnsiEncoding or, in a symbol font, the font's own encoding. The later planes hold
/// all other characters and glyphs; they leave out code 0, and 32, to which word spacing applies.
class Type1Planes {
public:
    using GlyphsByCharacter = std::map<char16_t, GlyphId>;

    /// `builtInEncoding` has bytes for keys.
    Type1Planes(std::vector<std::string> glyphNames, GlyphsByCharacter characters,
                const GlyphsByCharacter& builtInEncoding);

    bool isSymbolic() const { return symbolic_; }

    /// A symbol font also takes its own codes for characters, bare or from U+F000 up.
    std::optional<Type1Code> getType1CharCode(char16_t character) const;
    std::optional<Type1Code> getType1GlyphIDCode(GlyphId glyph) const;

    /// 0 for a code without a glyph.
    GlyphId glyphOf(Type1Code code) const;
    const std::string& getType1GlyphName(GlyphId glyph) const { return glyphNames_.at(glyph); }

private:
    void assign(Type1Code code, GlyphId glyph);
    std::optional<Type1Code> assignNextFree(GlyphId glyph);
    void fillFirstPlane(const GlyphsByCharacter& characters, const GlyphsByCharacter& builtIn);

    std::vector<std::string> glyphNames_;
    bool symbolic_;
    std::map<Type1Code, GlyphId> glyphs_;
    std::map<GlyphId, Type1Code> glyphCodes_;
    std::map<char16_t, Type1Code> characterCodes_;
    unsigned nextFree_;  ///< Plane and code as one number.
};

}  // namespace qlf
