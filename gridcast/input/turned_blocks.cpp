// Turning the upside-down blocks of a page.
#include "gridcast/input/turned_blocks.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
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
constexpr float kSameLine = 0.4F;      ///< Between the baselines of one line.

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

RectTD reachOf(const Block& block) {
    return block.text.grown(kRuleReach * block.size);
}

/// The blocks that have been found to read as one, each under the first of them.
class BlockSets {
public:
    explicit BlockSets(std::size_t count) : parent_(count) {
        for (std::size_t i = 0; i < count; ++i) parent_[i] = i;
    }

    std::size_t find(std::size_t i) {
        while (parent_[i] != i) i = parent_[i] = parent_[parent_[i]];
        return i;
    }

    void join(std::size_t a, std::size_t b) {
        a = find(a);
        b = find(b);
        if (a != b) parent_[std::max(a, b)] = std::min(a, b);
    }

private:
    std::vector<std::size_t> parent_;
};

/// Columns of one table that stand far apart, such as labels and their amounts, still share their
/// lines; unless other text stands between them there, they are one block.
bool shareLines(const Block& a, const Block& b, std::span<const PageRun> runs) {
    const auto onOneLine = [&](std::size_t i, std::size_t j) {
        const float size = std::min(runs[i].FontSize(), runs[j].FontSize());
        return std::abs(runs[i].origin.y - runs[j].origin.y) < kSameLine * size;
    };
    const bool shared = std::ranges::any_of(a.runs, [&](std::size_t i) {
        return std::ranges::any_of(b.runs, [&](std::size_t j) { return onOneLine(i, j); });
    });
    if (!shared) return false;
    const RectTD& left = a.text.left < b.text.left ? a.text : b.text;
    const RectTD& right = a.text.left < b.text.left ? b.text : a.text;
    const RectTD between = {left.right, std::max(left.top, right.top), right.left,
                            std::min(left.bottom, right.bottom)};
    return std::ranges::none_of(runs, [&](const PageRun& run) {
        return run.angle != kHalfTurn && !run.text.empty() && !run.isVertical() &&
               touches(between, {run.Start(), run.origin.y - kAscent * run.FontSize(), run.End(),
                                 run.origin.y + kDescent * run.FontSize()});
    });
}

/// A rule or box that reaches from one block to another, and no further, holds them together:
/// the frame of a slip, the rules between its lines.
void joinFramed(const RectTD& frame, const std::vector<Block>& blocks, BlockSets& sets) {
    RectTD reach;
    std::vector<std::size_t> framed;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const RectTD blockReach = reachOf(blocks[b]);
        if (!touches(blockReach, frame)) continue;
        reach = framed.empty() ? blockReach : reach.united(blockReach);
        framed.push_back(b);
    }
    if (framed.size() < 2 || !reach.contains(frame)) return;
    for (const std::size_t b : framed) sets.join(framed.front(), b);
}

/// Joins the blocks that read as one whole, so that they turn together.
std::vector<Block> joinWholes(std::vector<Block> blocks, std::span<const PageRun> runs,
                              const PageGraphics& graphics) {
    BlockSets sets(blocks.size());
    for (std::size_t a = 0; a < blocks.size(); ++a)
        for (std::size_t b = a + 1; b < blocks.size(); ++b)
            if (shareLines(blocks[a], blocks[b], runs)) sets.join(a, b);
    for (const RuleSegment& rule : graphics.horizontalRules)
        joinFramed(boxOf(rule, true), blocks, sets);
    for (const RuleSegment& rule : graphics.verticalRules)
        joinFramed(boxOf(rule, false), blocks, sets);
    for (const auto* list : {&graphics.fillBoxes, &graphics.soloBoxes, &graphics.filledShapes})
        for (const FillBox& fill : *list) joinFramed(fill.box, blocks, sets);

    std::vector<Block> wholes;
    std::vector<std::size_t> wholeOf(blocks.size());
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const std::size_t head = sets.find(b);
        if (head == b) {
            wholeOf[b] = wholes.size();
            wholes.push_back(std::move(blocks[b]));
            continue;
        }
        Block& whole = wholes[wholeOf[head]];
        whole.text = whole.text.united(blocks[b].text);
        whole.size = std::max(whole.size, blocks[b].size);
        whole.runs.insert(whole.runs.end(), blocks[b].runs.begin(), blocks[b].runs.end());
    }
    return wholes;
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

    void apply(FloatPoint& point) const { point = {twiceX_ - point.x, twiceY_ - point.y}; }

    /// A diagonal runs down from its first point.
    void apply(DiagonalRule& rule) const {
        apply(rule.p0);
        apply(rule.p1);
        std::swap(rule.p0, rule.p1);
    }

    /// The clips may be shared with paths that stay, so the path gets turned copies of its own.
    void apply(ClippedPath& path) const {
        apply(path.path.subpaths);
        for (CountedPtr<const ClipPath>& clip : path.clips) {
            auto turned = std::make_shared<ClipPath>(*clip);
            apply(turned->subpaths);
            clip = std::move(turned);
        }
    }

private:
    void apply(std::vector<platform::ContentSubpath>& subpaths) const {
        for (platform::ContentSubpath& subpath : subpaths)
            for (FloatPoint& point : subpath.usedPoints()) apply(point);
    }

    float twiceX_;
    float twiceY_;
};

/// What turns with a block, and the area that it all covers.
struct Turning {
    RectTD area;
    std::vector<RuleSegment*> horizontal;
    std::vector<RuleSegment*> vertical;
    std::vector<RectTD*> boxes;
    std::vector<std::vector<ClippedPath>*> lineArt;
    std::vector<DiagonalRule*> diagonals;
    std::vector<DiagonalStroke*> strokes;
    std::vector<ImageItem*> images;
};

}  // namespace

void TurnUpsideDownBlocks(std::span<PageRun> runs, PageGraphics& graphics,
                          std::span<ImageItem> images) {
    const std::vector<Block> blocks = joinWholes(findBlocks(runs), runs, graphics);
    if (blocks.empty()) return;
    std::vector<Turning> turnings;
    std::vector<RectTD> reaches;
    for (const Block& block : blocks) {
        turnings.push_back({.area = block.text});
        reaches.push_back(reachOf(block));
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
    // Line art, by all of its paths; the clips only cut it.
    for (std::vector<ClippedPath>& picture : graphics.pictures) {
        if (picture.empty()) continue;
        RectTD bounds = platform::boundsOf(picture.front().path.subpaths);
        for (const ClippedPath& path : picture)
            bounds = bounds.united(platform::boundsOf(path.path.subpaths));
        if (Turning* turning = turningOf(bounds)) turning->lineArt.push_back(&picture);
    }
    for (DiagonalRule& rule : graphics.diagonalRules)
        if (Turning* turning = turningOf(RectTD::spanning(rule.p0, rule.p1)))
            turning->diagonals.push_back(&rule);
    for (DiagonalStroke& stroke : graphics.diagonalStrokes)
        if (Turning* turning = turningOf(platform::boundsOf(stroke.path.path.subpaths)))
            turning->strokes.push_back(&stroke);
    for (ImageItem& image : images)
        if (Turning* turning = turningOf(image.box)) turning->images.push_back(&image);

    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const Turning& turning = turnings[b];
        const HalfTurn turn(turning.area);
        for (const std::size_t i : blocks[b].runs) turn.apply(runs[i]);
        for (RuleSegment* rule : turning.horizontal) turn.apply(*rule, true);
        for (RuleSegment* rule : turning.vertical) turn.apply(*rule, false);
        for (RectTD* box : turning.boxes) turn.apply(*box);
        for (std::vector<ClippedPath>* picture : turning.lineArt)
            for (ClippedPath& path : *picture) turn.apply(path);
        for (DiagonalRule* rule : turning.diagonals) turn.apply(*rule);
        for (DiagonalStroke* stroke : turning.strokes) {
            turn.apply(stroke->path);
            for (DiagonalRule& rule : stroke->rules) turn.apply(rule);
        }
        // The crop cuts the file, which the sheet shows turned.
        for (ImageItem* image : turning.images) {
            turn.apply(image->box);
            image->halfTurned = !image->halfTurned;
        }
    }
}

}  // namespace gridcast
