// Type 0 fonts: codes of one to four bytes, through a CMap to the CIDs of a descendant font.
#pragma once

#include <unordered_map>

#include "platform/contentex/fonts/font.h"
#include "platform/contentex/fonts/font_program.h"
#include "platform/contentex/fonts/glyph_text.h"

namespace tabulon::platform {

class CompositeFont final : public Font {
public:
    CompositeFont(const CObj& dictionary, CMapStore& cmaps);

    const Glyph& takeGlyph(ByteView& codes) override;

private:
    void readAdvances(const CObj& list, std::size_t numbersPerGlyph, double unit);
    FontProgram::GlyphId glyphOfCid(std::uint32_t cid);
    std::u16string derivedText(CharacterCode code, std::uint32_t cid);
    std::u16string guessText(std::uint32_t cid);

    const CObj& dictionary_;
    const CObj& descendant_;
    std::shared_ptr<const CMap> encoding_;
    /// The codes of the predefined Unicode CMaps are their own text.
    bool codesAreUtf16_ = false;
    CidSystemInfo collection_;
    CMapStore& cmaps_;
    FontProgram program_;
    std::optional<Bytes> cidToGlyph_;
    std::optional<bool> hasStandardOrder_;
    RangeMap<double> advances_;
    double defaultAdvance_ = 1;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
};

}  // namespace tabulon::platform
