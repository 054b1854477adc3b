// Dealing out the codes of a Type1 font's planes.
#include "platform/fontis/type1_planes.h"

#include <algorithm>

#include "common/pdf_text_encoding.h"
#include "platform/cmap/glyph_names.h"

namespace qlf {
namespace {

// Gives glyphs of a name-keyed font one-byte codes spread over planes of 256. The constructor
// fills plane 0 first, then hands the remaining characters and glyphs codes from plane 1 on. Three
// maps record the result, from code to glyph, glyph to code and character to code, and the lookups
// read just these.
constexpr unsigned kPlaneSize = 256;
constexpr unsigned kCodeCount = kPlaneSize * kPlaneSize;
constexpr char16_t kSymbolArea = 0xF000;

// Either letter is enough to make a font non-symbolic.
bool lacksLatinLetters(const std::vector<std::string>& glyphNames) {
    return std::ranges::none_of(glyphNames,
                                [](const std::string& name) { return name == "A" || name == "a"; });
}

// Adds characters known from dingbat glyph names. `emplace` leaves a character that the charmap
// already covers untouched, and names that give no single UTF-16 unit are passed over.
void addDingbats(const std::vector<std::string>& glyphNames,
                 Type1Planes::GlyphsByCharacter& characters) {
    for (std::size_t glyph = 1; glyph < glyphNames.size(); ++glyph) {
        const std::u16string text = tabulon::platform::unicodeOfDingbatName(glyphNames[glyph]);
        if (text.size() == 1) characters.emplace(text[0], static_cast<GlyphId>(glyph));
    }
}

template <class Map>
std::optional<typename Map::mapped_type> lookUp(const Map& map, typename Map::key_type key) {
    const auto found = map.find(key);
    return found == map.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace

Type1Planes::Type1Planes(std::vector<std::string> glyphNames, GlyphsByCharacter characters,
                         const GlyphsByCharacter& builtInEncoding)
    : glyphNames_(std::move(glyphNames)),
      symbolic_(lacksLatinLetters(glyphNames_)),
      nextFree_(kPlaneSize) {
    if (symbolic_) addDingbats(glyphNames_, characters);
    // Must run before any free code is handed out: a glyph's first code is the one kept, and plane
    // 0 is preferred.
    fillFirstPlane(characters, builtInEncoding);

    // Characters that share a glyph get a code each, so that each is extracted as itself.
    for (const auto& [character, glyph] : characters) {
        if (characterCodes_.contains(character)) continue;
        if (const auto code = assignNextFree(glyph)) characterCodes_.emplace(character, *code);
    }
    // Glyphs that no character reaches still get a code, so they can be shown by glyph id. Glyph 0
    // is left out.
    for (std::size_t index = 1; index < glyphNames_.size(); ++index) {
        const auto glyph = static_cast<GlyphId>(index);
        if (!glyphCodes_.contains(glyph)) assignNextFree(glyph);
    }
}

void Type1Planes::fillFirstPlane(const GlyphsByCharacter& characters,
                                 const GlyphsByCharacter& builtIn) {
    if (symbolic_) {
        for (const auto& [code, glyph] : builtIn)
            if (code > 0 && code < kPlaneSize) assign({0, static_cast<std::uint8_t>(code)}, glyph);
    }
    for (const auto& [character, glyph] : characters) {
        if (symbolic_) {
            const std::optional<Type1Code> code = getType1GlyphIDCode(glyph);
            // If U+0020 and U+00A0 share the glyph at code 32, U+00A0 is not given that code. The
            // constructor then assigns it one in a later plane, so the two stay distinct.
            const bool isOtherSpace = code && code->code == ' ' && character != u' ';
            if (code && !isOtherSpace) characterCodes_.emplace(character, *code);
        } else if (const auto byte = tabulon::winAnsiEncoding().toByte(character)) {
            assign({0, *byte}, glyph);
            characterCodes_.emplace(character, Type1Code{0, *byte});
        }
    }
}

// `emplace` never overwrites: a code keeps its first glyph and a glyph its first code. A glyph may
// have several codes, and `glyphOf` resolves them all.
void Type1Planes::assign(Type1Code code, GlyphId glyph) {
    glyphs_.emplace(code, glyph);
    glyphCodes_.emplace(glyph, code);
}

// Starting at 256, the skip gives plane 1, code 1; after code 31 comes 33. Empty once plane 255 is
// used up.
std::optional<Type1Code> Type1Planes::assignNextFree(GlyphId glyph) {
    while (nextFree_ % kPlaneSize == 0 || nextFree_ % kPlaneSize == ' ') ++nextFree_;
    if (nextFree_ >= kCodeCount) return std::nullopt;
    const Type1Code code = {static_cast<std::uint8_t>(nextFree_ / kPlaneSize),
                            static_cast<std::uint8_t>(nextFree_ % kPlaneSize)};
    ++nextFree_;
    assign(code, glyph);
    return code;
}

std::optional<Type1Code> Type1Planes::getType1CharCode(char16_t character) const {
    if (const auto code = lookUp(characterCodes_, character)) return code;
    // Splits the character into area and low byte: U+F041 gives area 0xF000 and code 0x41, which
    // counts if plane 0 has a glyph there.
    const unsigned area = character - character % kPlaneSize;
    const Type1Code own = {0, static_cast<std::uint8_t>(character % kPlaneSize)};
    if (symbolic_ && (area == 0 || area == kSymbolArea) && glyphs_.contains(own)) return own;
    return std::nullopt;
}

std::optional<Type1Code> Type1Planes::getType1GlyphIDCode(GlyphId glyph) const {
    return lookUp(glyphCodes_, glyph);
}

GlyphId Type1Planes::glyphOf(Type1Code code) const {
    return lookUp(glyphs_, code).value_or(0);
}

}  // namespace qlf
