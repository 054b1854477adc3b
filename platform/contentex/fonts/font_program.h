// An embedded font program, asked through FreeType for what the font dictionary leaves open.
#pragma once

#include <memory>
#include <optional>
#include <unordered_map>

#include "platform/contentex/pdf_values.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace tabulon::platform {

/// It is loaded at the first question, which most fonts never ask. Without a readable program
/// every glyph is 0, the missing glyph, and nothing is known about it.
class FontProgram {
public:
    using GlyphId = unsigned;

    explicit FontProgram(const CObj& descriptor);

    /// By the program's own encoding.
    GlyphId glyphOfCode(std::uint8_t code);
    GlyphId glyphOfCharacter(char16_t character);
    /// The Windows code page of a Microsoft character map of the program whose codes are of
    /// one or two bytes, such as 936 for its map of PRC codes; 0 when it has none.
    unsigned doubleByteCodePage();
    /// By that map.
    GlyphId glyphOfDoubleByteCode(std::uint16_t code);
    GlyphId glyphOfName(std::string_view name);
    /// The glyph whose name in the program means the character, such as "eacute" for é.
    GlyphId glyphNamedFor(char16_t character);

    std::string nameOf(GlyphId glyph);
    /// By its Unicode character map or its name; empty when neither tells.
    std::u16string textOf(GlyphId glyph);
    /// For a font size of 1.
    std::optional<double> advanceOf(GlyphId glyph);

private:
    FT_FaceRec_* face();
    void indexCharacters();

    const CObj* stream_;
    bool loaded_ = false;
    Bytes data_;
    std::unique_ptr<FT_LibraryRec_, int (*)(FT_LibraryRec_*)> library_;
    FT_FaceRec_* face_ = nullptr;  ///< owned by the library
    std::optional<std::unordered_map<GlyphId, char32_t>> characters_;
    std::optional<std::unordered_map<char16_t, GlyphId>> namedGlyphs_;
};

}  // namespace tabulon::platform
