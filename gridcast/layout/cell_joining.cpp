// Gathers the runs of a line into cell texts.
#include "gridcast/layout/cell_joining.h"

#include <algorithm>
#include <functional>
#include <list>
#include <optional>

#include "gridcast/input/characters.h"
#include "gridcast/input/run_splitting.h"
#include "gridcast/input/tolerant_float.h"
#include "gridcast/layout/run_ranges.h"
#include "gridcast/layout/run_rect_map.h"

namespace gridcast {

using namespace TolerantFloat;

namespace {

/// In points: the gap that a label set out in a ruled cell, or a lone first character, may leave.
constexpr float kLooseGap = 15.0F;
/// A lone first character joins across that gap only in the right half of the page.
constexpr float kLoneCharacterFrom = 300.0F;
/// A run that starts within this share of the font size of the last character overprints it,
/// unless it starts where that character ends.
constexpr float kOverprintShare = 0.2F;
constexpr float kFlushDistance = 0.5F;
/// In a table region, a gap becomes one space per so many font sizes.
constexpr float kRegionSpaceFactor = 1.5F;
constexpr float kMaxRegionSpaces = 1000;

bool isSeparator(char16_t c) {
    return c == u'.' || c == u'/';
}

/// Digits, with at most one point or slash.
bool isNumeric(const PageRun& run) {
    return std::ranges::all_of(run.text, [](char16_t c) { return isDigit(c) || isSeparator(c); }) &&
           std::ranges::count_if(run.text, isSeparator) <= 1;
}

/// Whether two numeric runs are the halves of one decimal or fraction. The separator must stand at
/// the seam: "12" beside "3.5" is two numbers.
bool areHalvesOfNumber(const PageRun& left, const PageRun& right) {
    const auto separators = std::ranges::count_if(left.text, isSeparator) +
                            std::ranges::count_if(right.text, isSeparator);
    return separators == 1 && (isSeparator(left.text.back()) || isSeparator(right.text.front()));
}

bool overprints(const PageRun& last, const PageRun& next) {
    const float slack = kOverprintShare * last.FontSize();
    return AtMost(next.Start(), last.PositionAt(last.text.size() - 1) + slack) &&
           AtMost(next.isOneCharacter() ? next.End() : next.PositionAt(1), last.End() + slack) &&
           AtLeast(std::fabs(next.Start() - last.End()), kFlushDistance);
}

/// Puts `count` spaces in front of the run's text, where it starts.
void prependSpaces(PageRun& run, std::size_t count) {
    run.text.insert(0, count, u' ');
    run.positions.insert(run.positions.begin(), count, run.Start());
}

/// Puts spaces for the gap after `last` in front of the next run's text.
void padWithSpaces(const PageRun& last, PageRun& next) {
    const float distance = next.Start() - last.PositionAt(last.text.size() - 1);
    const float least = Greater(next.Start(), last.End() + last.adjacencyGap(next)) ? 1 : 0;
    const float spaces =
        next.FontSize() > 0 ? distance / (kRegionSpaceFactor * next.FontSize()) : 0;
    const auto count = static_cast<std::size_t>(std::clamp(spaces, least, kMaxRegionSpaces));
    if (count == 0) return;
    prependSpaces(next, count);
    next.extent = next.End() - last.End();
    next.setStart(last.End());
}

/// The characters of runs that were printed over each other, sorted out one by one.
class OverlappingCharacters {
public:
    void add(const PageRun& run) {
        whole_.push_back(run);
        for (PageRun& character : characters_.emplace_back(SplitIntoChars(run)))
            collisions_ += order_.add(character) ? 1 : 0;
    }

    const PageRun& last() const { return order_.last(); }

    std::vector<PageRun> takeRuns() {
        // A text laid over another would only be mixed up with it letter by letter: each stays
        // whole. A single mark, such as an accent drawn apart from its letter, still finds its
        // place.
        constexpr int kMostStrayMarks = 1;
        if (collisions_ > kMostStrayMarks || wordsInterleave()) {
            for (PageRun& run : std::span(whole_).subspan(1)) prependSpaces(run, 1);
            return std::move(whole_);
        }
        std::vector<PageRun> runs;
        for (const auto& [place, character] : order_) {
            if (!runs.empty() && runs.back().IsAdjacent(*character)) {
                runs.back().Append(*character);
            } else {
                runs.push_back(std::move(*character));
            }
        }
        return runs;
    }

private:
    /// Whether, in the order of places, the letters of a run of several would have those of
    /// another such run among them.
    bool wordsInterleave() const {
        const std::less<const PageRun*> before;
        std::vector<std::size_t> sources;
        for (const auto& [place, character] : order_) {
            std::size_t source = 0;
            for (const std::vector<PageRun>& run : characters_) {
                if (!before(character, run.data()) && before(character, run.data() + run.size()))
                    break;
                ++source;
            }
            if (whole_[source].isOneCharacter()) continue;
            if (sources.empty() || sources.back() != source) sources.push_back(source);
        }
        std::ranges::sort(sources);
        return std::ranges::adjacent_find(sources) != sources.end();
    }

    std::vector<PageRun> whole_;
    std::list<std::vector<PageRun>> characters_;
    RunRectMap order_;
    int collisions_ = 0;
};

/// Whether `next` is the next character of the letter-spaced word or figure that `last` ends, so
/// that the two are one text, as they were drawn, wherever no rule parts them. A word that follows
/// is set apart by the spacing as by a space.
bool continuesLetterSpacing(const PageRun& last, const PageRun& next) {
    // Such a piece is one character, with the blanks that followed it.
    const std::size_t lastShown = next.text.find_last_not_of(u' ');
    return next.spacedApart > 0 && lastShown != std::u16string::npos &&
           next.characterEnd(0) == lastShown + 1 && !last.format.DiffersFrom(next.format) &&
           Equal(next.Start() - last.End(), next.spacedApart);
}

/// Builds one cell text from its first run on.
class CellTextBuilder {
public:
    CellTextBuilder(PageRun&& first, const VerticalRules& rules, bool regionOn)
        : rules_(rules), regionOn_(regionOn) {
        cell_.runs.push_back(std::move(first));
    }

    bool CanJoin(const PageRun& next);
    bool JoinsAcrossGap(const PageRun& next) const;
    void Join(PageRun&& next);
    void markJoinedNumber() { cell_.joinedNumber = true; }
    void markJoinedDate() { cell_.joinedDate = true; }
    /// Whether the text so far ends in a date's year, month or era, as "2010年" does.
    bool endsInDateMark() const {
        const std::u16string& text = lastRun().text;
        return !text.empty() && isDateMark(text.back());
    }
    CellText Close();

private:
    const PageRun& lastRun() const { return overlap_ ? overlap_->last() : cell_.runs.back(); }
    bool SameRuleColumn(const PageRun& last, const PageRun& next) const;
    std::ptrdiff_t ruleColumnAt(float x) const;

    const VerticalRules& rules_;
    bool regionOn_;
    CellText cell_;
    std::optional<OverlappingCharacters> overlap_;
};

bool CellTextBuilder::CanJoin(const PageRun& next) {
    const PageRun& last = lastRun();
    if (last.endMark != 0 || next.startMark != 0) return false;
    if (regionOn_ || continuesLetterSpacing(last, next)) return true;
    if (cell_.runs.size() == 1 && last.startMark != 0 && next.endMark != 0) {
        if (isNumeric(last) && isNumeric(next) && areHalvesOfNumber(last, next)) {
            markJoinedNumber();
            return true;
        }
        if (!isNumeric(last) && !isNumeric(next) && Less(next.Start() - last.End(), kLooseGap))
            return true;
    }
    return AtMost(next.Start(), last.End() + last.adjacencyGap(next));
}

bool CellTextBuilder::JoinsAcrossGap(const PageRun& next) const {
    const PageRun& first = cell_.runs.front();
    return first.isOneCharacter() && first.endMark == 0 && next.startMark == 0 &&
           Greater(next.Start(), kLoneCharacterFrom) &&
           AtMost(next.Start() - first.End(), kLooseGap);
}

/// The number of rules left of x when x lies strictly between two; otherwise 0.
std::ptrdiff_t CellTextBuilder::ruleColumnAt(float x) const {
    const std::vector<RuleSegment>& all = rules_.all();
    const auto right = std::ranges::partition_point(
        all, [x](const RuleSegment& rule) { return Less(rule.position, x); });
    return right != all.end() && Greater(right->position, x) ? right - all.begin() : 0;
}

bool CellTextBuilder::SameRuleColumn(const PageRun& last, const PageRun& next) const {
    const auto nearEnd = [](const PageRun& run) { return run.End() - run.FontSize() / 2; };
    return regionOn_ && !rules_.all().empty() &&
           ruleColumnAt(last.Start()) == ruleColumnAt(next.Start()) &&
           ruleColumnAt(nearEnd(last)) == ruleColumnAt(nearEnd(next));
}

void CellTextBuilder::Join(PageRun&& next) {
    if (PageRun& last = cell_.runs.back();
        !overlap_ && last.hidden != next.hidden && overprints(last, next)) {
        // Of two texts at one place, the reader takes the one that the page shows.
        if (last.hidden) last = std::move(next);
        return;
    }
    if (!overlap_ && overprints(cell_.runs.back(), next)) {
        overlap_.emplace();
        for (const PageRun& run : cell_.runs) overlap_->add(run);
    }
    if (overlap_) return overlap_->add(next);

    PageRun& last = cell_.runs.back();
    if (continuesLetterSpacing(last, next)) {
        // The text keeps the spacing that set its letters apart, which its spaces also have.
        if (next.afterSpace) {
            prependSpaces(next, 1);
            next.extent = next.End() - last.End();
            next.setStart(last.End());
        } else {
            last.format.charSpacing = std::max(last.format.charSpacing, next.spacedApart);
        }
        return last.Append(next);
    }
    // A footnote's small digit must not become part of the number before it.
    const bool wouldAlterNumber = isDigit(last.text.back()) && isDigit(next.text.front()) &&
                                  last.format.DiffersFrom(next.format);
    if (last.IsAdjacent(next) || (SameRuleColumn(last, next) && !wouldAlterNumber)) {
        if (regionOn_) padWithSpaces(last, next);
        last.Append(next);
    } else {
        cell_.runs.push_back(std::move(next));
    }
}

CellText CellTextBuilder::Close() {
    if (overlap_) cell_.runs = overlap_->takeRuns();
    cell_.startMark = cell_.runs.front().startMark;
    cell_.endMark = cell_.runs.back().endMark;
    return std::move(cell_);
}

}  // namespace

std::vector<CellText> joinIntoCellTexts(std::span<PageRun> runs, const VerticalRules& rules,
                                        bool regionOn) {
    const RunRanges dates = findDateRanges(runs);
    const RunRanges brackets = findBracketRanges(runs);
    std::vector<CellText> cells;
    cells.reserve(runs.size());
    for (std::size_t next = 0; next < runs.size();) {
        CellTextBuilder cell(std::move(runs[next]), rules, regionOn);
        for (++next; next < runs.size(); ++next) {
            PageRun& run = runs[next];
            const bool inBrackets = brackets.linksToPrevious(next);
            const bool inDate = dates.linksToPrevious(next);
            if (!cell.CanJoin(run) && !inDate && !inBrackets &&
                !(next == 1 && cell.JoinsAcrossGap(run)))
                break;
            if (inBrackets) cell.markJoinedNumber();
            // Columns of decimals can look like a dotted date; a date written with its marks is
            // one text however far apart its pieces lie.
            if (inDate && cell.endsInDateMark()) cell.markJoinedDate();
            cell.Join(std::move(run));
        }
        cells.push_back(cell.Close());
    }
    return cells;
}

}  // namespace gridcast
