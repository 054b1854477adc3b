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

/// What turns with a block, and the area that it all covers.
struct Turning {
    RectTD area;
    std::vector<RuleSegment*> horizontal;
    std::vector<RuleSegment*> vertical;
    std::vector<RectTD*> boxes;
};

}  // namespace

void TurnUpsideDownBlocks(std::span<PageRun> runs, PageGraphics& graphics) {
    const std::vector<Block> blocks = findBlocks(runs);
    if (blocks.empty()) return;
    std::vector<Turning> turnings;
    std::vector<RectTD> reaches;
    for (const Block& block : blocks) {
        turnings.push_back({.area = block.text});
        reaches.push_back(block.text.grown(kRuleReach * block.size));
    }
    // A rule or box goes with the first block whose reach holds all of it. Everything is chosen
    // before anything moves.
    const auto turningOf = [&](const RectTD& box) -> Turning* {
        for (std::size_t b = 0; b < blocks.size(); ++b) {
            if (!reaches[b].contains(box)) continue;
            turnings[b].area = turnings[b].area.united(box);
            return &turnings[b];
        }
        return nullptr;
    };
    for (RuleSegment& rule : graphics.horizontalRules)
        if (Turning* turning = turningOf(boxOf(rule, true))) turning->horizontal.push_back(&rule);
    for (RuleSegment& rule : graphics.verticalRules)
        if (Turning* turning = turningOf(boxOf(rule, false))) turning->vertical.push_back(&rule);
    for (auto* list : {&graphics.fillBoxes, &graphics.soloBoxes, &graphics.filledShapes})
        for (FillBox& fill : *list)
            if (Turning* turning = turningOf(fill.box)) turning->boxes.push_back(&fill.box);

    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const Turning& turning = turnings[b];
        const HalfTurn turn(turning.area);
        for (const std::size_t i : blocks[b].runs) turn.apply(runs[i]);
        for (RuleSegment* rule : turning.horizontal) turn.apply(*rule, true);
        for (RuleSegment* rule : turning.vertical) turn.apply(*rule, false);
        for (RectTD* box : turning.boxes) turn.apply(*box);
    }
}

}  // namespace gridcast
