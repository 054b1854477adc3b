// A page's lines, rules and gutters.
#include "gridcast/output/page_survey.h"

#include <array>
#include <cmath>

#include "gridcast/output/figure_columns.h"

namespace gridcast {
namespace {

/// How many ruling lines up or down a rule that meets a wall is looked for.
constexpr std::ptrdiff_t kRulingsSearched = 6;
constexpr float kUnderlineDepth = 0.3F;  ///< In font sizes.
// An absolute distance in page units, so that the tolerance does not grow with the font.
constexpr float kOffCentre = 5;
constexpr float kTitleIndent = 20;

}  // namespace

// The order of the calls matters. phraseLines measures its bands against rulings_ before
// dropUnderlines takes stretches out of them, and both findGutters and the text extent need the
// finished lines.
PageSurvey::PageSurvey(PageItems& page, bool regionOn)
    : rulings_(page.ruleGroups.begin(), page.ruleGroups.end()), regionOn_(regionOn) {
    phraseLines(page);
    dropUnderlines();
    if (!regionOn) gutters_ = findGutters(lines_);
    // The union starts from a real phrase, so that a default Span cannot stretch it. phrases[0]
    // exists because phraseLines stores no line without phrases.
    if (!lines_.empty()) textExtent_ = lines_[0].phrases[0].extent;
    for (const PhrasedLine& line : lines_) textExtent_ = textExtent_.united(line.extent());
}

void PageSurvey::phraseLines(PageItems& page) {
    std::vector<TextLine*> sources;
    for (TextLine& line : page.textLines)
        if (!line.isVertical()) sources.push_back(&line);
    // Everything that searches lines_ relies on this order from the top down. Lines on one
    // baseline keep the page's order.
    std::ranges::stable_sort(sources, {}, &TextLine::bottom);

    std::vector<std::vector<PageRun>> runs;
    runs.reserve(sources.size());
    for (TextLine* source : sources) runs.push_back(takeRuns(*source));
    // Scripts are exchanged only between neighbours in this order whose baselines are closer than
    // the taller line's height: 96 and 100 with heights 7 and 12 qualify. Both directions are
    // tried, since the script may be the upper or the lower line.
    for (std::size_t i = 1; i < sources.size(); ++i) {
        const TextLine& upper = *sources[i - 1];
        const TextLine& lower = *sources[i];
        if (lower.bottom - upper.bottom >= std::max(upper.height, lower.height)) continue;
        adoptScripts(runs[i], runs[i - 1]);
        adoptScripts(runs[i - 1], runs[i]);
    }

    // Text numbers count from 1, hence the extra entry for 0. The filler value sources.size() can
    // never be an index into lines_, which holds at most that many lines.
    lineByTextNumber_.assign(page.textLines.size() + 1, sources.size());
    for (std::size_t i = 0; i < sources.size(); ++i) {
        PhrasedLine line{.baseline = sources[i]->bottom, .size = sources[i]->height};
        line.walls = wallsAt(page.verticalRules, heightInBand(line));
        line.phrases = cutIntoPhrases(std::move(runs[i]), line.walls);
        // A line whose runs were all adopted by a neighbour ends here, which keeps
        // PhrasedLine::extent() valid for each stored line.
        if (line.phrases.empty()) continue;
        // Must come before the push_back, while lines_.size() is still the index that this line
        // will get.
        lineByTextNumber_.at(static_cast<std::size_t>(sources[i]->number)) = lines_.size();
        lines_.push_back(std::move(line));
    }
    if (!regionOn_) partFiguresAtColumns(lines_);
}

// A rule of a table beside the line may pass through its letters, and the band starts below that.
float PageSurvey::heightInBand(const PhrasedLine& line) const {
    // The rule before `below` is the last one at or above the baseline. With baseline 100 and size
    // 12 the middle is 96, but a rule at 98 moves the height to 98 plus kRuleJoinDistance.
    const auto below = std::ranges::upper_bound(rulings_, line.baseline, {}, &RulingLine::y);
    const float middle = middleOf(line.baseline, line.size);
    return below == rulings_.begin() ? middle
                                     : std::max(middle, (below - 1)->y() + kRuleJoinDistance);
}

// A border under the whole cell would be a poor likeness of an underlined word. The rule under a
// figure stays, since it announces a total; the one that underlines a text just below its baseline
// is kept aside, for a heading in a cell of its own.
void PageSurvey::dropUnderlines() {
    for (PhrasedLine& line : lines_) {
        // Looks from half a font size above the baseline to 0.3 below it: for size 10 and baseline
        // 100, from 95 up to but not including 103.
        auto ruling =
            std::ranges::lower_bound(rulings_, line.baseline - line.size / 2, {}, &RulingLine::y);
        for (;
             ruling != rulings_.end() && ruling->y() < line.baseline + kUnderlineDepth * line.size;
             ++ruling)
            for (const Phrase& phrase : line.phrases) {
                if (phrase.figure) continue;
                // `under` points into the ruling, so the stretch is copied into the line before
                // dropWithin changes the ruling.
                const RulingLine::Stretch* under = ruling->at(phrase.extent.middle());
                if (under != nullptr && ruling->y() > line.baseline &&
                    underlinesAlong(under->extent, phrase.extent))
                    line.underlines.push_back(*under);
                ruling->dropWithin({phrase.extent.low - 1, phrase.extent.high + phrase.size / 3});
            }
    }
}

// With page text from 50 to 550, a line from 200 to 404 passes, being indented by 150 and 2 off
// the middle. One from 60 to 540 is centred too, but fails for its indent of 10.
bool PageSurvey::isCentred(const PhrasedLine& line) const {
    const Span text = line.extent();
    if (text.low - textExtent_.low < kTitleIndent ||
        std::abs(text.middle() - textExtent_.middle()) > kOffCentre)
        return false;
    // The index comes from the address, so `line` must be an element of lines_ and not a copy.
    const auto index = static_cast<std::size_t>(&line - lines_.data());
    // A neighbour that starts at the same x makes this a block of aligned lines rather than a
    // title. For the first line index - 1 wraps to a huge value, which the size check rejects.
    return std::ranges::none_of(std::array{index - 1, index + 1}, [&](std::size_t other) {
        return other < lines_.size() && std::abs(lines_[other].extent().low - text.low) < 1;
    });
}

PhrasedLine* PageSurvey::line(int textNumber) {
    const std::size_t index = lineByTextNumber_.at(static_cast<std::size_t>(textNumber));
    return index < lines_.size() ? &lines_[index] : nullptr;
}

// Group numbers count from 1; the vector from 0.
const RulingLine* PageSurvey::ruling(int groupNumber) const {
    return groupNumber > 0 ? &rulings_.at(static_cast<std::size_t>(groupNumber) - 1) : nullptr;
}

// Compares addresses, which follow the order from the top down within lines_; the line must be an
// element of it.
bool PageSurvey::liesAlong(const PhrasedLine& line, const Gutter& gutter) const {
    return &lines_[gutter.firstLine] <= &line && &line <= &lines_[gutter.lastLine];
}

std::optional<Span> PageSurvey::rulesMeeting(const Cut& wall, float y, float distance) const {
    const auto nearest = [&](auto first, auto last) -> const RulingLine* {
        // `last` is cut down to six rulings from `first`, or fewer where the page ends sooner.
        for (last = first + std::min(last - first, kRulingsSearched); first != last; ++first)
            if (first->at(wall.x()) != nullptr) return &*first;
        return nullptr;
    };
    // A rule exactly at `y` counts as the one below.
    const auto split = std::ranges::lower_bound(rulings_, y, {}, &RulingLine::y);
    const RulingLine* above = nearest(std::make_reverse_iterator(split), rulings_.rend());
    const RulingLine* below = nearest(split, rulings_.end());
    if (above == nullptr || below == nullptr || below->y() - above->y() > distance)
        return std::nullopt;
    return above->at(wall.x())->extent.united(below->at(wall.x())->extent);
}

}  // namespace gridcast
