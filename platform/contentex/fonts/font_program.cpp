// Encodings, names and advances of embedded fonts.
#include "platform/contentex/fonts/font_program.h"

#include <freetype/freetype.h>
#include <freetype/ftadvanc.h>

#include <array>
#include <utility>

#include "common/unicode.h"
#include "platform/cmap/glyph_names.h"

namespace tabulon::platform {
namespace {

const CObj& programStream(const CObj& descriptor) {
    for (const char* key : {"FontFile", "FontFile2", "FontFile3"})
        if (descriptor[key].isStream()) return descriptor[key];
    return CObj::null();
}

FontProgram::GlyphId lookUp(FT_Face face, FT_Encoding encoding, FT_ULong code) {
    if (face == nullptr || FT_Select_Charmap(face, encoding) != 0) return 0;
    return FT_Get_Char_Index(face, code);
}

}  // namespace

FontProgram::FontProgram(const CObj& descriptor)
    : stream_(&programStream(descriptor)), library_(nullptr, FT_Done_FreeType) {}

FT_Face FontProgram::face() {
    if (std::exchange(loaded_, true) || stream_->isNull()) return face_;
    data_ = resourceData(*stream_);
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return nullptr;
    library_.reset(library);
    if (FT_New_Memory_Face(library, data_.data(), std::ssize(data_), 0, &face_) != 0)
        face_ = nullptr;
    return face_;
}

FontProgram::GlyphId FontProgram::glyphOfCode(std::uint8_t code) {
    constexpr FT_ULong kSymbolPage = 0xF000;
    if (const GlyphId glyph = lookUp(face(), FT_ENCODING_MS_SYMBOL, kSymbolPage + code))
        return glyph;
    for (const FT_Encoding encoding :
         {FT_ENCODING_ADOBE_CUSTOM, FT_ENCODING_ADOBE_EXPERT, FT_ENCODING_ADOBE_STANDARD,
          FT_ENCODING_ADOBE_LATIN_1, FT_ENCODING_MS_SYMBOL, FT_ENCODING_APPLE_ROMAN})
        if (const GlyphId glyph = lookUp(face(), encoding, code)) return glyph;
    return 0;
}

FontProgram::GlyphId FontProgram::glyphOfCharacter(char16_t character) {
    return lookUp(face(), FT_ENCODING_UNICODE, character);
}

/// The Microsoft maps of a font program whose codes are those of the East Asian code pages.
constexpr std::array<std::pair<FT_Encoding, unsigned>, 4> kDoubleByteMaps = {{
    {FT_ENCODING_SJIS, 932},
    {FT_ENCODING_PRC, 936},
    {FT_ENCODING_BIG5, 950},
    {FT_ENCODING_WANSUNG, 949},
}};

unsigned FontProgram::doubleByteCodePage() {
    constexpr FT_UShort kMicrosoft = 3;
    if (face() == nullptr) return 0;
    for (FT_Int i = 0; i < face_->num_charmaps; ++i) {
        const FT_CharMap map = face_->charmaps[i];
        if (map->platform_id != kMicrosoft) continue;
        for (const auto& [encoding, codePage] : kDoubleByteMaps)
            if (map->encoding == encoding) return codePage;
    }
    return 0;
}

FontProgram::GlyphId FontProgram::glyphOfDoubleByteCode(std::uint16_t code) {
    for (const auto& [encoding, codePage] : kDoubleByteMaps)
        if (codePage == doubleByteCodePage()) return lookUp(face(), encoding, code);
    return 0;
}

FontProgram::GlyphId FontProgram::glyphOfName(std::string_view name) {
    return face() == nullptr ? 0 : FT_Get_Name_Index(face_, std::string(name).c_str());
}

FontProgram::GlyphId FontProgram::glyphNamedFor(char16_t character) {
    if (face() == nullptr || !FT_HAS_GLYPH_NAMES(face_)) return 0;
    if (!namedGlyphs_) {
        namedGlyphs_.emplace();
        // The first glyph of a name is the one that readers find by it.
        for (FT_Long glyph = face_->num_glyphs - 1; glyph > 0; --glyph) {
            const std::u16string text = unicodeOfGlyphName(nameOf(static_cast<GlyphId>(glyph)));
            if (text.size() == 1) (*namedGlyphs_)[text[0]] = static_cast<GlyphId>(glyph);
        }
    }
    const auto named = namedGlyphs_->find(character);
    return named == namedGlyphs_->end() ? 0 : named->second;
}

std::string FontProgram::nameOf(GlyphId glyph) {
    std::array<char, 128> name{};
    if (glyph == 0 || face() == nullptr ||
        FT_Get_Glyph_Name(face_, glyph, name.data(), name.size()) != 0)
        return {};
    return name.data();
}

void FontProgram::indexCharacters() {
    constexpr FT_ULong kLastCodePoint = 0x10FFFF;
    characters_.emplace();
    if (FT_Select_Charmap(face_, FT_ENCODING_UNICODE) != 0) return;
    FT_UInt glyph = 0;
    // Where characters share a glyph, the lowest is the plain one.
    for (FT_ULong character = FT_Get_Next_Char(face_, u' ' - 1, &glyph);
         glyph != 0 && character <= kLastCodePoint;
         character = FT_Get_Next_Char(face_, character, &glyph))
        characters_->emplace(glyph, character);
}

std::u16string FontProgram::textOf(GlyphId glyph) {
    if (glyph == 0 || face() == nullptr) return {};
    if (!characters_) indexCharacters();
    const auto known = characters_->find(glyph);
    if (known == characters_->end()) return unicodeOfGlyphName(nameOf(glyph));
    std::u16string text;
    appendCodePoint(text, known->second);
    return text;
}

std::optional<double> FontProgram::advanceOf(GlyphId glyph) {
    FT_Fixed advance = 0;
    if (glyph == 0 || face() == nullptr || face_->units_per_EM == 0 ||
        FT_Get_Advance(face_, glyph, FT_LOAD_NO_SCALE, &advance) != 0)
        return std::nullopt;
    return static_cast<double>(advance) / face_->units_per_EM;
}

}  // namespace tabulon::platform
