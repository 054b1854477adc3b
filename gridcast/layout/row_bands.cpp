// Cuts a page into horizontal bands at its text lines and ruling lines.
#include "gridcast/layout/row_bands.h"

#include <algorithm>

#include "gridcast/input/tolerant_float.h"

namespace gridcast {

using namespace TolerantFloat;

namespace {

/// A shaded bar is wider than this share of the page.
constexpr float kShadedBarShare = 0.7F;
/// A rule right on a baseline is ordered so much higher, before the line.
constexpr float kRuleOnBaselineLift = 0.1F;
/// A row is at least this much higher than its text.
constexpr float kRowPadding = 4.0F;
constexpr float kVerticalLinePadding = 3.0F;
/// A frame has so many vertical rules; more mean columns.
constexpr std::size_t kFrameRules = 2;

bool isLine(const PageItem& item) {
    return item.kind == PageItem::Kind::TextLine;
}

// A line without cell texts yields no item, and so no band of its own.
void appendLines(PositionMap& items, const PageItems& page, WritingMode mode) {
    for (const TextLine& line : page.textLines) {
        if (line.writingMode == mode && !line.cellTexts.empty())
            items.push_back({PageItem::Kind::TextLine, line.number, line.bottom});
    }
}

PositionMap orderItems(const PageItems& page) {
    PositionMap items;
    items.reserve(page.textLines.size() + page.ruleGroups.size());
    appendLines(items, page, WritingMode::Horizontal);
    std::ranges::stable_sort(items, {}, &PageItem::key);

    // The search below needs sorted keys, so it sees the lines only; the rule groups pushed in the
    // loop lie behind this count.
    const std::size_t lineCount = items.size();
    for (const RuleGroup& group : page.ruleGroups) {
        const auto lines = std::span(items).first(lineCount);
        const auto line = std::ranges::partition_point(
            lines, [&](const PageItem& item) { return Less(item.key, group.position); });
        const bool onBaseline = line != lines.end() && Equal(line->key, group.position);
        // With a line at 200, a rule at 200 gets the key 199.9 and comes first, so the line falls
        // into the band that the rule opens. With equal keys the stable sort would leave the line
        // ahead, because the lines went in first.
        items.push_back({PageItem::Kind::RuleGroup, group.number,
                         group.position - (onBaseline ? kRuleOnBaselineLift : 0)});
    }
    std::ranges::stable_sort(items, {}, &PageItem::key);
    // Added after the sort, so vertical lines end the list whatever their height on the page.
    appendLines(items, page, WritingMode::Vertical);
    return items;
}

/// Walks the items from the top down; each closes the band that the one before it opened.
class BandWalk {
public:
    BandWalk(const PageItems& page, std::span<const FillBox> fillBoxes, const BandLimits& limits)
        : page_(page), fillBoxes_(fillBoxes), limits_(limits) {
        band_.pageNumber = limits.pageNumber;
    }

    // Closes the open band at the rule, with or without text, and opens the next one there. Rules
    // at 100 and 125 with a line at 118 between them give one band from 100 to 125.
    void take(const RuleGroup& group) {
        if (started_) {
            band_.span.end = group.position;
            band_.ruleBelow = group.number;
            emit();
        }
        band_.span.SetRange(group.position, group.position);
        band_.ruleAbove = group.number;
        band_.ruleBelow = 0;
        started_ = true;
    }

    void take(const TextLine& line) {
        EdgeRecord& span = band_.span;
        // A band holds one line. A second line ends the band at the bottom of the first, and the
        // new band starts there with no rule above.
        if (band_.textNumber != 0) {
            emit();
            span.start = span.end;
            band_.ruleAbove = 0;
        }
        if (!started_) span.start = line.bottom - line.height;
        // Vertical lines come last, so their own position says nothing about the band; they are
        // stacked instead. From a start of 500, a height of 40 ends at 543.
        span.end = started_ && line.isVertical() ? span.start + line.height + kVerticalLinePadding
                                                 : line.bottom;
        band_.textNumber = line.number;
        band_.box = line.box && CheckBoxRow(line.number) ? line.box : std::nullopt;
        started_ = true;
    }

    std::vector<RowBand> finish() {
        // A last rule opens a band that nothing closes; without a line in it, that band is no row.
        if (band_.textNumber != 0) emit();
        return std::move(rows_);
    }

private:
    void emit() {
        // The cut to the region and the least height apply to a copy, because the next band starts
        // from the end kept in band_.
        RowBand row = band_;
        // Cleared before the early return, or the line of a band that is left out would be emitted
        // again.
        band_.textNumber = 0;
        if (limits_.region != nullptr && !fitIntoRegion(row, *limits_.region)) return;
        const TextLine* line = page_.textLine(row.textNumber);
        const float leastHeight = (line != nullptr ? line->height : 0) + kRowPadding;
        const float height = row.span.end - row.span.start;
        row.span.SetSize(Less(height, leastHeight) ? leastHeight : height);
        rows_.push_back(row);
    }

    /// False for a band that is left out.
    bool fitIntoRegion(RowBand& row, const TableRegion& region) const {
        EdgeRecord& span = row.span;
        const float middle = (SnapToZero(span.start) + SnapToZero(span.end)) / 2;
        if (middle < region.area.top || middle > region.area.bottom) {
            if (row.textNumber == 0) return false;
            // Its line is inside the area; only the rule or the space beside it reaches far out.
            cutToArea(row, region.area);
        }
        return !(limits_.continuesRegion && region.zonesOn &&
                 region.inDroppedZone(SnapToZero(span.start), SnapToZero(span.end)));
    }

    static void cutToArea(RowBand& row, const RegionArea& area) {
        // Tested before SetRange moves the edges: a rule beyond the area no longer borders the
        // row. In an area from 100 to 700, a band from 20 to 110 becomes 100 to 110 and loses its
        // rule above.
        if (row.span.start < area.top) row.ruleAbove = 0;
        if (row.span.end > area.bottom) row.ruleBelow = 0;
        const auto cut = [&](float y) { return std::min(std::max(y, area.top), area.bottom); };
        row.span.SetRange(cut(row.span.start), cut(row.span.end));
    }

    /// A bar that column rules divide is part of a ruled table, and no template. The test is made
    /// on the rule group that has the line's number.
    bool CheckBoxRow(int lineNumber) const {
        const std::vector<RuleSegment>& rules = page_.verticalRules.all();
        // Also keeps the number within the rule groups for the lookup that follows.
        if (static_cast<std::size_t>(lineNumber) > page_.ruleGroups.size() ||
            rules.size() <= kFrameRules)
            return true;
        const float y = page_.ruleGroup(lineNumber)->position;
        const auto fill = std::ranges::find_if(fillBoxes_, [y](const FillBox& each) {
            return Between(y, each.box.top, each.box.bottom);
        });
        const RectTD sides = fill != fillBoxes_.end() ? fill->box : RectTD{};
        // Rules along the left and right sides of the fill are its frame. With a fill from 50 to
        // 500, a rule at 200 that crosses this height refuses the box.
        return std::ranges::none_of(rules, [&](const RuleSegment& rule) {
            return Between(y, rule.start, rule.end) && !Equal(rule.position, sides.left) &&
                   !Equal(rule.position, sides.right);
        });
    }

    const PageItems& page_;
    std::span<const FillBox> fillBoxes_;
    // Held by reference, like the page, so both must outlive the walk.
    const BandLimits& limits_;
    RowBand band_;
    bool started_ = false;
    std::vector<RowBand> rows_;
};

}  // namespace

void MarkBoxedLines(std::span<TextLine> lines, std::span<const FillBox> filledShapes,
                    float pageWidth) {
    // Searched from the back, so the last shape that is wide enough is the only bar; on a page 600
    // wide it must exceed 420.
    const auto bar =
        std::find_if(filledShapes.rbegin(), filledShapes.rend(), [&](const FillBox& shape) {
            return Greater(shape.box.width(), kShadedBarShare * pageWidth);
        });
    if (bar == filledShapes.rend()) return;
    for (TextLine& line : lines) {
        if (StrictlyBetween(line.bottom, bar->box.top, bar->box.bottom))
            line.box = {bar->box.left, bar->box.right};
    }
}

// Gives a line the rule groups directly before and after it in the list; one between two lines
// goes to both. Another line in between keeps a rule from reaching further.
PositionMap BuildItemMap(PageItems& page) {
    PositionMap items = orderItems(page);
    for (std::size_t i = 1; i < items.size(); ++i) {
        const PageItem& upper = items[i - 1];
        const PageItem& lower = items[i];
        if (isLine(upper) && !isLine(lower))
            page.textLine(upper.number)->AttachRule(*page.ruleGroup(lower.number), RuleSide::Below);
        if (!isLine(upper) && isLine(lower))
            page.textLine(lower.number)->AttachRule(*page.ruleGroup(upper.number), RuleSide::Above);
    }
    return items;
}

// Expects the order from BuildItemMap. Items hold numbers that the page looks up by position, so
// its lines and rule groups must not be reordered or removed between the two calls.
std::vector<RowBand> BuildRows(const PositionMap& items, const PageItems& page,
                               std::span<const FillBox> fillBoxes, const BandLimits& limits) {
    BandWalk walk(page, fillBoxes, limits);
    for (const PageItem& item : items) {
        if (isLine(item)) {
            walk.take(*page.textLine(item.number));
        } else {
            walk.take(*page.ruleGroup(item.number));
        }
    }
    return walk.finish();
}

}  // namespace gridcast
