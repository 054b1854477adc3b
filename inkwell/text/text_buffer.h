// Text that has been shown but not yet written: pieces on one line that share one state.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "inkwell/text/font_store.h"

namespace inkwell {

/// Glyph widths and the numbers of a TJ array are thousandths of the font size.
inline constexpr double kGlyphUnitsPerEm = 1000;
inline constexpr float kFullScaling = 100;

struct TextParameters {
    float charSpacing = 0;
    float wordSpacing = 0;
    float scaling = kFullScaling;
    float leading = 0;
    float rise = 0;
    int renderMode = 0;

    bool equals(const TextParameters& other, PrecisionLevel precision) const;
};

struct TextRunState {
    PF_FontTD font;
    FontNameRecord* record = nullptr;  ///< Null until the font has been selected.
    PL_TxtWrtModeE mode = PL_WRITE_HORIZONTAL;
    CmTD matrix;
    TextParameters parameters;

    /// The direction in which text advances, in text space.
    tabulon::Point direction() const;

    /// The factor of an advance: horizontal scaling has no say in a column of upright glyphs.
    double advanceScale(bool upright) const {
        return upright ? 1.0 : parameters.scaling / kFullScaling;
    }

    /// The length in text space of a thousandth of the font size.
    double glyphUnit(bool upright) const {
        return font.shownSize() * advanceScale(upright) / kGlyphUnitsPerEm;
    }

    bool equals(const TextRunState& other, PrecisionLevel precision) const;
};

/// Lengths are in thousandths of the font size.
struct ShownUnit {
    const GlyphChoice* choice = nullptr;
    int offset = 0;  ///< The gap before it.
    int advance = 0;
    /// A UTF-16 unit, a whole character beyond the basic plane, or a glyph index.
    char32_t unit = 0;
    bool space = false;    ///< Word spacing applies.
    bool upright = false;  ///< A vertical glyph.

    FontEntry& entry() const { return upright ? *choice->vertical : *choice->horizontal; }
};

/// The text that shown units, or characters beyond the basic plane, stand for, where that is not
/// the unit itself.
using TextMap = std::map<char32_t, std::u16string>;

/// The text of one call.
struct TextRun {
    std::vector<ShownUnit> units;
    TextMap textMap;
    double length = 0;  ///< In text space, without offsets.
};

struct TextBuffer {
    TextRunState state;
    tabulon::Point start;
    TextRun text;  ///< `length` includes the offsets.

    bool empty() const { return text.units.empty(); }
    tabulon::Point end() const { return start + state.direction() * text.length; }

    /// The offset at which text at `pen` can join the buffer; empty if it cannot.
    std::optional<int> CanAppend(const TextRunState& requested, const TextRun& run,
                                 tabulon::Point pen, PrecisionLevel precision) const;

    /// Starts the buffer afresh with `run`.
    void CommitTextBuffer(const TextRunState& requested, tabulon::Point pen, TextRun& run);

    /// `run` is not empty.
    void append(TextRun& run, int offset);

    void clear();
};

}  // namespace inkwell
