// Collecting the runs of a line, and merging its cell texts.
#include "gridcast/layout/text_line.h"

#include <algorithm>
#include <span>

#include "gridcast/input/tolerant_float.h"
#include "gridcast/layout/cell_joining.h"
#include "gridcast/layout/rule_group.h"
#include "gridcast/layout/rule_splitting.h"

namespace gridcast {

using namespace TolerantFloat;

namespace {

/// Baselines closer than this share of the smaller font size are one line.
constexpr float kSameLineShare = 0.4F;
/// Caps the smallest font size of a line, and with it how far above the baseline a rule may end.
constexpr float kSmallestSizeLimit = 50.0F;

void sortByStart(std::vector<PageRun>& runs) {
    if (!std::ranges::is_sorted(runs, {}, &PageRun::Start))
        std::ranges::stable_sort(runs, {}, &PageRun::Start);
}

/// Rewrites a list of cell texts in place, from left to right.
class CellTextSweep {
public:
    explicit CellTextSweep(std::vector<CellText>& cells) : cells_(cells) {}

    bool hasKept() const { return kept_ > 0; }
    CellText& lastKept() { return cells_[kept_ - 1]; }
    void keep(CellText& cell) {
        CellText& slot = cells_[kept_++];
        if (&slot != &cell) slot = std::move(cell);
    }
    void mergeIntoLastKept(CellText& cell) { lastKept().Merge(std::move(cell)); }
    void finish() { cells_.resize(kept_); }

private:
    std::vector<CellText>& cells_;
    std::size_t kept_ = 0;
};

/// Whether texts between two vertical rules also share the horizontal rules, and so a closed cell.
bool shareOneRuledCell(std::span<const CellText> group) {
    const CellText& first = group.front();
    return first.ruleAbove != 0 && group.back().endMark != 0 &&
           std::ranges::all_of(group, [&](const CellText& cell) {
               return cell.ruleAbove == first.ruleAbove && cell.ruleBelow == first.ruleBelow;
           });
}

/// The texts from the first up to the next one with an end mark, or all of them.
std::span<CellText> upToEndMark(std::span<CellText> cells) {
    const auto last =
        std::ranges::find_if(cells, [](const CellText& cell) { return cell.endMark != 0; });
    return {cells.begin(), last == cells.end() ? last : last + 1};
}

void mergeWithinRules(std::vector<CellText>& cells) {
    CellTextSweep sweep(cells);
    for (std::span<CellText> rest = cells; !rest.empty();) {
        const std::span<CellText> group =
            rest.front().startMark != 0 ? upToEndMark(rest) : rest.first(1);
        rest = rest.subspan(group.size());

        CellText& first = group.front();
        const bool endsPreviousCell =
            first.startMark == 0 && first.endMark != 0 && sweep.hasKept() &&
            (sweep.lastKept().endMark == 0 || sweep.lastKept().endMark == first.endMark);
        const bool oneCell = shareOneRuledCell(group);
        for (CellText& cell : group) {
            if (&cell == &first ? endsPreviousCell : oneCell) {
                sweep.mergeIntoLastKept(cell);
            } else {
                sweep.keep(cell);
            }
        }
    }
    sweep.finish();
}

}  // namespace

bool TextLine::Accepts(const PageRun& run) const {
    return Less(std::fabs(bottom - run.CrossPosition()),
                kSameLineShare * std::min(height, run.FontSize()));
}

void TextLine::AddRun(PageRun&& run) {
    if (runs.empty()) {
        writingMode = run.format.writingMode;
        bottom = run.CrossPosition();
        smallestSize = kSmallestSizeLimit;
    }
    bottom = Min(bottom, run.CrossPosition());
    height = Max(run.FontSize(), height);
    smallestSize = Min(smallestSize, run.FontSize());
    runs.push_back(std::move(run));
}

void TextLine::Finish() {
    sortByStart(runs);
    for (PageRun& run : runs) run.setCrossPosition(bottom);
}

void TextLine::SplitAtRules(const VerticalRules& rules, bool regionOn, const CutHints& hints) {
    if (runs.empty()) return;
    if (!isVertical()) cutAndMarkAtRules(*this, rules, hints);
    sortByStart(runs);
    cellTexts = joinIntoCellTexts(runs, rules, regionOn);
    runs.clear();
}

void TextLine::AttachRule(const RuleGroup& group, RuleSide side) {
    for (CellText& cell : cellTexts) {
        if (const RuleSegment* rule = group.FindRuleOver(cell.Start(), cell.End())) {
            (side == RuleSide::Above ? cell.ruleAbove : cell.ruleBelow) = rule->id;
        }
    }
}

bool TextLine::LiesInShape(const RectTD& shape) const {
    const float slack = height / 3;
    return !cellTexts.empty() && AtMost(shape.top, bottom - height + slack) &&
           AtLeast(shape.bottom, bottom - slack) && AtMost(shape.left, cellTexts.front().Start()) &&
           AtLeast(shape.right, cellTexts.back().End());
}

void TextLine::JoinCellTexts() {
    CellTextSweep sweep(cellTexts);
    for (CellText& cell : cellTexts) {
        if (sweep.hasKept() &&
            (sweep.lastKept().CanMergeNear(cell) || sweep.lastKept().CanMergeBetweenRules(cell))) {
            sweep.mergeIntoLastKept(cell);
        } else {
            sweep.keep(cell);
        }
    }
    sweep.finish();
}

void TextLine::GroupCellTexts() {
    mergeWithinRules(cellTexts);
    JoinCellTexts();
}

}  // namespace gridcast
