// Turning the upside-down blocks of a page.
#include "gridcast/input/turned_blocks.h"

#include <algorithm>
#include <vector>

namespace gridcast {
namespace {

constexpr int kHalfTurn = 2 * kQuarterTurn;

// In font sizes.
constexpr float kAscent = 0.8F;
constexpr float kDescent = 0.2F;
constexpr float kLineReach = 1.5F;     ///< Between the lines of one block.
constexpr float kColumnReach = 10.0F;  ///< Between the columns of one line.
constexpr float kRuleReach = 2.0F;     ///< From the text to the rules of its table.

struct Block {
    RectTD text;
    float size = 0;  ///< Of its largest font.
    std::vector<std::size_t> runs;
};

/// Upside down, the letters hang below the baseline and run to the left of the origin.
RectTD boxOf(const PageRun& run) {
    const float size = run.FontSize();
    return {run.origin.x - run.extent, run.origin.y - kDescent * size, run.origin.x,
            run.origin.y + kAscent * size};
}

bool touches(const RectTD& a, const RectTD& b) {
    return !a.intersection(b).isEmpty();
}

std::vector<Block> findBlocks(std::span<const PageRun> runs) {
    std::vector<std::size_t> order;
    float largest = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const PageRun& run = runs[i];
        if (run.angle != kHalfTurn || run.isVertical() || run.text.empty() || run.extent < 0)
            continue;
        order.push_back(i);
        largest = std::max(largest, run.FontSize());
    }
    std::ranges::sort(order, {}, [&](std::size_t i) { return runs[i].origin.y; });

    std::vector<Block> blocks;
    std::size_t open = 0;  ///< Blocks before it end too far up for any run still to come.
    for (const std::size_t i : order) {
        const RectTD box = boxOf(runs[i]);
        const float size = runs[i].FontSize();
        const RectTD reach = {box.left - kColumnReach * size, box.top - kLineReach * size,
                              box.right + kColumnReach * size, box.bottom + kLineReach * size};
        Block joined{.text = box, .size = size, .runs = {i}};
        // A run may bridge blocks that were apart so far.
        const auto last = std::remove_if(
            blocks.begin() + static_cast<std::ptrdiff_t>(open), blocks.end(), [&](Block& block) {
                if (!touches(block.text, reach)) return false;
                joined.text = joined.text.united(block.text);
                joined.size = std::max(joined.size, block.size);
                joined.runs.insert(joined.runs.end(), block.runs.begin(), block.runs.end());
                return true;
            });
        blocks.erase(last, blocks.end());
        blocks.push_back(std::move(joined));
        // Runs come from the top down.
        const float closed = box.top - 2 * kLineReach * largest - largest;
        while (open + 1 < blocks.size() && blocks[open].text.bottom < closed) ++open;
    }
    return blocks;
}

RectTD boxOf(const RuleSegment& rule, bool horizontal) {
    return horizontal ? RectTD{rule.start, rule.position, rule.end, rule.position}
                      : RectTD{rule.position, rule.start, rule.position, rule.end};
}

/// Half a turn about a point.
class HalfTurn {
public:
    explicit HalfTurn(const RectTD& area)
        : twiceX_(area.left + area.right), twiceY_(area.top + area.bottom) {}

    void apply(PageRun& run) const {
        const float shift = twiceX_ - 2 * run.origin.x;
        run.origin = {twiceX_ - run.origin.x, twiceY_ - run.origin.y};
        for (float& position : run.positions) position += shift;
        run.angle = 0;
    }

    void apply(RuleSegment& rule, bool horizontal) const {
        const float twiceAlong = horizontal ? twiceX_ : twiceY_;
        rule.position = (horizontal ? twiceY_ : twiceX_) - rule.position;
        const float start = twiceAlong - rule.end;
        rule.end = twiceAlong - rule.start;
        rule.start = start;
    }

    void apply(RectTD& box) const {
        box = {twiceX_ - box.right, twiceY_ - box.bottom, twiceX_ - box.left, twiceY_ - box.top};
    }

private:
    float twiceX_;
    float twiceY_;
};

}  // namespace

void TurnUpsideDownBlocks(std::span<PageRun> runs, PageGraphics& graphics) {
    const std::vector<Block> blocks = findBlocks(runs);
    if (blocks.empty()) return;
    // What each block takes along, chosen before anything moves: the rules and boxes wholly within
    // reach of its text.
    std::vector<std::pair<RuleSegment*, bool>> rules;
    std::vector<RectTD*> boxes;
    std::vector<std::size_t> firstRule;
    std::vector<std::size_t> firstBox;
    std::vector<RectTD> areas;
    std::vector<bool> horizontalTaken(graphics.horizontalRules.size());
    std::vector<bool> verticalTaken(graphics.verticalRules.size());
    for (const Block& block : blocks) {
        const RectTD reach = block.text.grown(kRuleReach * block.size);
        RectTD area = block.text;
        firstRule.push_back(rules.size());
        firstBox.push_back(boxes.size());
        const auto gather = [&](std::vector<RuleSegment>& list, bool across,
                                std::vector<bool>& taken) {
            for (std::size_t i = 0; i < list.size(); ++i) {
                const RectTD box = boxOf(list[i], across);
                if (taken[i] || !reach.contains(box)) continue;
                taken[i] = true;
                rules.emplace_back(&list[i], across);
                area = area.united(box);
            }
        };
        gather(graphics.horizontalRules, true, horizontalTaken);
        gather(graphics.verticalRules, false, verticalTaken);
        for (auto* list : {&graphics.fillBoxes, &graphics.soloBoxes, &graphics.filledShapes}) {
            for (FillBox& fill : *list) {
                if (!reach.contains(fill.box) || std::ranges::find(boxes, &fill.box) != boxes.end())
                    continue;
                boxes.push_back(&fill.box);
                area = area.united(fill.box);
            }
        }
        areas.push_back(area);
    }
    firstRule.push_back(rules.size());
    firstBox.push_back(boxes.size());

    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const HalfTurn turn(areas[b]);
        for (const std::size_t i : blocks[b].runs) turn.apply(runs[i]);
        for (std::size_t i = firstRule[b]; i < firstRule[b + 1]; ++i)
            turn.apply(*rules[i].first, rules[i].second);
        for (std::size_t i = firstBox[b]; i < firstBox[b + 1]; ++i) turn.apply(*boxes[i]);
    }
}

}  // namespace gridcast
