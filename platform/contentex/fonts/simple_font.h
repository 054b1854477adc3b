// Fonts with one byte a glyph: Type 1, TrueType and Type 3.
#pragma once

#include <array>
#include <map>

#include "common/code_page.h"
#include "platform/contentex/fonts/font.h"
#include "platform/contentex/fonts/font_program.h"
#include "platform/contentex/fonts/glyph_text.h"

namespace tabulon::platform {

/// The procedures of Type 3 glyphs are never run: the text and its advances do not depend on them.
class SimpleFont final : public Font {
public:
    SimpleFont(const CObj& dictionary, CMapStore& cmaps);

    const Glyph& takeGlyph(ByteView& codes) override;

private:
    void readDifferences(const CObj& differences);
    void measureType3();

    std::string_view differenceName(std::uint8_t code) const;
    std::u16string textOfName(std::string_view name, std::uint8_t code);
    std::u16string encodedText(std::uint8_t code);
    std::u16string guessText(std::uint8_t code);
    double advanceOf(std::uint8_t code);
    double unlistedAdvanceOf(std::uint8_t code);
    const Glyph* takeDoubleByteGlyph(ByteView& codes);
    /// Whether the program has a glyph for the code alone: by its own map of single codes, by
    /// the glyph name that the encoding gives, or by its Unicode map or its glyph names for the
    /// character that the encoding reads.
    bool programHasSingle(std::uint8_t code);

    const CObj& dictionary_;
    CMapStore& cmaps_;
    FontProgram program_;
    std::string_view baseEncoding_;
    std::map<std::uint8_t, std::string_view> differences_;
    double widthUnit_ = kGlyphUnit;
    std::array<std::unique_ptr<Glyph>, 256> glyphs_;
    /// Of the codes of two bytes that the program's own character map has, by the first byte
    /// and the second; empty unless the program has such a map.
    std::optional<CodePage> doubleByteCodes_;
    std::map<std::uint16_t, std::optional<Glyph>> doubleByteGlyphs_;
};

}  // namespace tabulon::platform
