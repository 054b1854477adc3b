// A font as the interpreter needs it: codes in, text and advances out.
#pragma once

#include <memory>

#include "platform/contentex/fonts/cmap_store.h"
#include "platform/contentex/fonts/font_traits.h"

namespace tabulon::platform {

/// Widths in font dictionaries are thousandths of the font size.
inline constexpr double kGlyphUnit = 0.001;

struct Glyph {
    /// Every blank is one U+0020. Empty when the font says that it adds no text.
    std::u16string text;
    /// Along the writing direction, for a font size of 1.
    double advance = 0;
    /// Word spacing applies to it.
    bool isWordBreak = false;
    /// The font does not tell its text, which is a guess or U+FFFD.
    bool isUncertain = false;
};

/// Each glyph is worked out when it is first shown.
class Font {
public:
    virtual ~Font() = default;

    /// Never fails: what a damaged dictionary lacks is guessed. `index` is its table index.
    static std::unique_ptr<Font> load(const CObj& dictionary, int index, CMapStore& cmaps);

    /// Takes one code from the front of `codes`, which is not empty.
    virtual const Glyph& takeGlyph(ByteView& codes) = 0;

    const FontTraits& traits() const { return traits_; }
    /// How large the glyphs are for a font size of 1. Only Type 3 fonts have their own scale.
    double scale() const { return scale_; }

protected:
    explicit Font(FontTraits traits) : traits_(std::move(traits)) {}

    FontTraits traits_;
    double scale_ = 1;
};

}  // namespace tabulon::platform
