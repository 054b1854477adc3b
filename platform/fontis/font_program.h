// A font program in the form that a PDF file embeds.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qlf {

/// Glyph 0 is the mark for a missing character.
using GlyphId = std::uint16_t;

struct FontProgram {
    std::string data;

    /// Of a Type 1 program: the clear text, the encrypted part and the trailer. Otherwise 0.
    std::array<std::size_t, 3> lengths{};

    /// All that it has outlines for: those asked for, their components and glyph 0.
    std::vector<GlyphId> glyphs;
};

}  // namespace qlf
