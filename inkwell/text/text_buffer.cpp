// Joining shown text, and telling when it can be joined.
#include "inkwell/text/text_buffer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace inkwell {
namespace {

constexpr int kMostOffset = 0x7FFF;

/// How many float roundings a caller's position may carry: its start, widths and gaps added up.
constexpr double kCallerRoundings = 4;

}  // namespace

bool TextParameters::equals(const TextParameters& other, PrecisionLevel precision) const {
    return precision.equal(charSpacing, other.charSpacing) &&
           precision.equal(wordSpacing, other.wordSpacing) &&
           precision.equal(scaling, other.scaling) && precision.equal(leading, other.leading) &&
           precision.equal(rise, other.rise) && renderMode == other.renderMode;
}

tabulon::Point TextRunState::direction() const {
    switch (mode) {
    case PL_WRITE_DOWNWARD: return {0, -1};
    case PL_WRITE_UPWARD: return {0, 1};
    case PL_WRITE_HORIZONTAL: break;
    }
    return {1, 0};
}

bool TextRunState::equals(const TextRunState& other, PrecisionLevel precision) const {
    return record == other.record && mode == other.mode && matrix == other.matrix &&
           parameters.equals(other.parameters, precision) && !font.Differs(other.font, precision);
}

std::optional<int> TextBuffer::CanAppend(const TextRunState& requested, const TextRun& run,
                                         tabulon::Point pen, PrecisionLevel precision) const {
    if (empty() || run.units.empty() || !state.equals(requested, precision)) return std::nullopt;
    const tabulon::Point direction = state.direction();
    const tabulon::Point gap = pen - end();
    // Off the line: the part of the gap across the direction of writing.
    if (std::abs(gap.cross(direction)) > precision.tolerance()) return std::nullopt;
    const double size = state.font.shownSize();
    const bool scaled = !run.units.front().upright;
    const double scaling = state.parameters.scaling;
    if (size == 0 || (scaled && scaling == 0)) return std::nullopt;
    // Thousandths of the font size, then of the scaled width, each truncated. Callers place text
    // at float coordinates that they add up from float widths, a rounding each: a gap that lies
    // within those roundings of whole thousandths is whole, and does not lose one to truncation.
    const double thousandths = gap.dot(direction) * kGlyphUnitsPerEm / size;
    const double coordinate =
        std::max(std::abs(pen.dot(direction)), std::abs(end().dot(direction)));
    const double rounding = kCallerRoundings * coordinate * std::numeric_limits<float>::epsilon() *
                            kGlyphUnitsPerEm / size;
    const double whole = std::round(thousandths);
    double offset = std::abs(thousandths - whole) <= rounding ? whole : std::trunc(thousandths);
    if (scaled) offset = std::trunc(offset * kFullScaling / scaling);
    if (std::abs(offset) > kMostOffset) return std::nullopt;
    return static_cast<int>(offset);
}

void TextBuffer::CommitTextBuffer(const TextRunState& requested, tabulon::Point pen, TextRun& run) {
    state = requested;
    start = pen;
    text.units.swap(run.units);
    text.textMap.swap(run.textMap);
    text.length = run.length;
}

void TextBuffer::append(TextRun& run, int offset) {
    run.units.front().offset = offset;
    text.length += run.length + offset * state.glyphUnit(run.units.front().upright);
    text.units.insert(text.units.end(), run.units.begin(), run.units.end());
    for (auto& [unit, mapped] : run.textMap) text.textMap.try_emplace(unit, std::move(mapped));
}

void TextBuffer::clear() {
    text.units.clear();
    text.textMap.clear();
    text.length = 0;
}

}  // namespace inkwell
