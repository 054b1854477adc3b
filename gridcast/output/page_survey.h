// A page's lines, rules and gutters, seen together before any row is divided into cells.
#pragma once

#include <vector>

#include "gridcast/output/gutters.h"

namespace gridcast {

class PageSurvey {
public:
    /// Takes the text out of the page's horizontal lines. A table region has its columns given, so
    /// no gutters are sought there.
    PageSurvey(PageItems& page, bool regionOn);

    /// By the numbers that a row holds. Null for 0, and for a line that is vertical or was left
    /// without text.
    PhrasedLine* line(int textNumber);
    const RulingLine* ruling(int groupNumber) const;

    const Gutter& gutter(std::size_t index) const { return gutters_[index]; }
    /// Whether the line is one of those between the gutter's first and last supporting line.
    bool liesAlong(const PhrasedLine& line, const Gutter& gutter) const;
    /// Whether the line stands in the middle of the page on purpose, like a title.
    bool isCentred(const PhrasedLine& line) const;
    /// From the leftmost to the rightmost text of the page.
    Span textExtent() const { return textExtent_; }
    bool regionOn() const { return regionOn_; }

    /// The extent of the horizontal rules that meet a wall nearest above and below `y`, if there
    /// are both, at most `distance` apart.
    std::optional<Span> rulesMeeting(const Cut& wall, float y, float distance) const;

private:
    void phraseLines(PageItems& page);
    float heightInBand(const PhrasedLine& line) const;
    void dropUnderlines();

    std::vector<PhrasedLine> lines_;             ///< From the top down.
    std::vector<std::size_t> lineByTextNumber_;  ///< Past the end of `lines_` for none.
    std::vector<RulingLine> rulings_;
    std::vector<Gutter> gutters_;
    Span textExtent_;
    bool regionOn_;
};

/// The height at which a line's letters are sure to be, whatever its band takes in above them.
inline float middleOf(float baseline, float size) {
    return baseline - size / 3;
}

}  // namespace gridcast
