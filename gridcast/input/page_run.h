// A run of text in one format, with the place where each of its characters ends.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "common/unicode.h"
#include "gridcast/input/counted_ptr.h"
#include "gridcast/input/geometry.h"

namespace gridcast {

enum class WritingMode { Horizontal, Vertical };

struct CharFormat {
    /// The output font index of a text that has no entry in the font table.
    static constexpr int kOwnFont = -1;

    CountedPtr<const std::u16string> fontName;  ///< Set only with kOwnFont.
    int outputFontIndex = kOwnFont;             ///< Into the font table's output names.
    float fontSize = 0;
    ContentColor textColour;
    float charSpacing = 0;
    float wordSpacing = 0;
    float hScale = 0;  ///< Percent.
    WritingMode writingMode = WritingMode::Horizontal;
    bool bold = false;
    bool italic = false;

    /// Whether the difference would show, so that runs in the two formats must stay two runs.
    bool DiffersFrom(const CharFormat& other) const;
};

/// "Start", "end" and positions are measured along the writing direction: x for a horizontal run,
/// y for a vertical one.
struct PageRun {
    FloatPoint origin;  ///< On the baseline; for a vertical run the top left corner.
    std::u16string text;
    std::vector<float> positions;  ///< Where each unit of the text ends; empty in a filler.
    float extent = 0;
    /// The letter spacing that alone held this character apart from the one before it.
    float spacedApart = 0;
    /// A space stood in that distance, letter-spaced as the characters are.
    bool afterSpace = false;
    CharFormat format;
    int angle = 0;      ///< Degrees clockwise, 0..359.
    int startMark = 0;  ///< Id of the vertical rule before the run; 0 for none.
    int endMark = 0;    ///< Id of the vertical rule after it.
    /// Different characters were drawn over each other, so the text is never read as a number.
    bool overprinted = false;
    /// Not seen on the page: drawn invisibly, or painted over by a later opaque fill.
    bool hidden = false;
    /// A rule stands between two of its digits, which may be one number or two: the text is never
    /// read as a number.
    bool notANumber = false;
    /// A rule cut the text before or after the run, so that side is no edge of the text's own.
    bool cutBefore = false;
    bool cutAfter = false;
    /// Where a character starts that kerning within one text moved close to the one before it;
    /// no two texts meet there.
    std::vector<float> kernedSeams;

    /// The run of a text record, without the blanks at its ends; its text is empty when nothing
    /// else is left. `turn` is added to the angle of the text matrix.
    static PageRun FromRecord(const platform::TxtTD& record, int turn = 0);
    /// Writes the run over the record that it was made from.
    void ToTextRecord(platform::TxtTD& record) const;

    /// Filler of small spaces about as wide as the gap that begins at `origin`.
    static PageRun MakeSpaces(FloatPoint origin, float width);
    static PageRun MakeLineBreak(FloatPoint origin);
    /// Spaces or a line break that the engine added, not the document.
    bool isFiller() const { return positions.empty(); }

    bool isVertical() const { return format.writingMode == WritingMode::Vertical; }
    float Start() const { return isVertical() ? origin.y : origin.x; }
    float End() const { return Start() + extent; }
    float CrossPosition() const { return isVertical() ? origin.x : origin.y; }
    float Length() const { return extent; }
    float FontSize() const { return format.fontSize; }
    float CharSpacing() const { return format.charSpacing; }
    /// Where unit k begins; 0 when there is no such unit.
    float PositionAt(std::size_t k) const {
        if (k == 0) return Start();
        return k < positions.size() ? positions[k - 1] : 0;
    }

    void setStart(float start) { (isVertical() ? origin.y : origin.x) = start; }
    void setCrossPosition(float cross) { (isVertical() ? origin.x : origin.y) = cross; }
    /// Turns the run about its origin; the positions follow.
    void setWritingMode(WritingMode mode);

    /// The index after the character that begins at unit k: a surrogate pair is never cut.
    // Defined here, since loops over every character of a page call it.
    std::size_t characterEnd(std::size_t k) const {
        return k + 1 < text.size() && tabulon::isHighSurrogate(text[k]) &&
                       tabulon::isLowSurrogate(text[k + 1])
                   ? k + 2
                   : k + 1;
    }
    /// Whether the text is a single character, which beyond the first plane takes two units.
    bool isOneCharacter() const { return !text.empty() && characterEnd(0) == text.size(); }
    /// The units [first, last) as a run of their own, without rule marks; it keeps the cuts at the
    /// ends that it keeps. Needs first < last.
    PageRun slice(std::size_t first, std::size_t last) const;
    /// Cuts the run down to the units [first, last); the marks and the cuts stay.
    void keepOnly(std::size_t first, std::size_t last);
    /// Removes the blanks at both ends. A run of blanks becomes empty.
    void trimBlanks();

    /// The widest gap after this run that is still no word space.
    float adjacencyGap(const PageRun& next) const;
    /// Whether the next run continues this one: same format, no word space between.
    bool IsAdjacent(const PageRun& next) const;
    /// Makes the next run part of this one, in this one's format.
    void Append(const PageRun& next);
};

/// Whether the seam between two runs has an East Asian wide character on either side.
bool meetAtWideCharacter(const PageRun& left, const PageRun& right);

/// The direction of a text matrix's baseline in whole degrees, -180..180.
int AngleDegrees(const platform::AffineMatrix& textMatrix);

}  // namespace gridcast
