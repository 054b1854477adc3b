// Turning straight lines, thin bars, rectangles and rounded corners into rules.
#include "gridcast/input/graphic_shape.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "gridcast/input/tolerant_float.h"

namespace gridcast {

using namespace TolerantFloat;
using platform::ContentSubpath;
using platform::PaintMode;
using platform::SubpathKind;

namespace {

/// How far below the page a point may lie.
constexpr float kBottomOverhang = 5.0F;
/// A line that strays no further from an axis follows it; a bar thinner than this is a rule.
constexpr float kHairline = 1.0F;
constexpr float kCornerCurveSlack = 0.2F;
constexpr int kCornersPerBox = 4;
constexpr std::size_t kMaxDiagonals = 1;
constexpr float kWhiteLevel = 0.99F;

constexpr float kMinMarkerSide = 2.0F;
constexpr float kMaxMarkerWidth = 12.0F;
/// A filled and stroked frame narrower than this is a symbol, not a cell.
constexpr float kMaxSoloBoxWidth = 20.0F;

bool isWhite(const ContentColor& colour) {
    return std::min({colour.red, colour.green, colour.blue}) > kWhiteLevel;
}

bool within(float a, float b, float distance) {
    return Less(std::fabs(a - b), distance);
}

bool followsAxis(float a, float b) {
    return AtMost(std::fabs(a - b), kHairline);
}

bool isOnPage(const ContentSubpath& element, PageSize page) {
    // Left and top are exact, while the bottom allows 5 points: on a page 842 high a point at y =
    // 847 still counts, one at 848 does not.
    return std::ranges::all_of(element.usedPoints(), [&](FloatPoint point) {
        return point.x >= 0 && point.y >= 0 && AtMost(point.x, page.width) &&
               AtMost(point.y - kBottomOverhang, page.height);
    });
}

RectTD boxOf(const ContentSubpath& rectangle) {
    return RectTD::spanning(rectangle.points[0], rectangle.points[1]);
}

/// Whether the curve leaves along one axis and arrives along one.
bool IsCornerCurve(const ContentSubpath& curve, FloatPoint start) {
    const auto alongAxis = [](FloatPoint end, FloatPoint control) {
        return within(end.x, control.x, kCornerCurveSlack) ||
               within(end.y, control.y, kCornerCurveSlack);
    };
    return alongAxis(start, curve.points[0]) && alongAxis(curve.points[2], curve.points[1]);
}

/// Makes two close parallel rules one, and drops the short caps between them. `across` is the
/// coordinate in which they lie apart.
bool joinDoubleLine(std::vector<RuleSegment>& sides, std::vector<RuleSegment>& caps,
                    std::vector<DiagonalRule>& slantedCaps, float FloatPoint::*across) {
    // Nothing is changed before this test passes, so CloseBox can go on to try the other
    // direction.
    if (sides.size() != 2 || !sides[0].IsNear(sides[1])) return false;
    for (RuleSegment& cap : caps) cap.absorbed = Less(cap.Length(), kRuleNearDistance);
    std::erase_if(slantedCaps, [&](const DiagonalRule& cap) {
        return within(cap.p0.*across, cap.p1.*across, kRuleNearDistance);
    });
    sides[0].ExtendTo(sides[1]);
    return true;
}

/// Whether both rules are as long as the two others are apart.
bool reachAcross(const std::vector<RuleSegment>& rules, const std::vector<RuleSegment>& others) {
    return std::ranges::all_of(rules, [&](const RuleSegment& rule) {
        // Edges of a rectangle that is filled but not stroked fail here, as RectangleToRules has
        // already listed its fill box.
        return !rule.boxEdge && within(rule.Length(), others[0].Distance(others[1]), kHairline);
    });
}

template <class T>
void appendAll(std::vector<T>& target, const std::vector<T>& more) {
    target.insert(target.end(), more.begin(), more.end());
}

void appendUnabsorbed(std::vector<RuleSegment>& target, const std::vector<RuleSegment>& more) {
    std::ranges::copy_if(more, std::back_inserter(target),
                         [](const RuleSegment& rule) { return !rule.absorbed; });
}

}  // namespace

bool IsRuleBar(const platform::GraphicGroupTD& path) {
    if (path.subpaths.size() != 1 || path.subpaths.front().kind != SubpathKind::Rectangle)
        return false;
    const RectTD box = boxOf(path.subpaths.front());
    return Less(std::min(box.width(), box.height()), kHairline);
}

void RulesAndBoxes::clear() {
    verticalRules.clear();
    horizontalRules.clear();
    diagonalRules.clear();
    fillBoxes.clear();
    soloBoxes.clear();
}

// Only a view of the subpaths is kept. With a point off the page that view is emptied, and
// ExtractRules then reports Nothing.
void GraphicShape::Fill(const platform::GraphicGroupTD& path, PageSize page, const ClipPath* clip) {
    path_ = &path;
    clip_ = clip;
    found_.clear();
    elements_ = path.subpaths;
    if (!std::ranges::all_of(
            elements_, [&](const ContentSubpath& element) { return isOnPage(element, page); }))
        elements_ = {};
}

bool GraphicShape::isStroked() const {
    return path_->paintMode == PaintMode::Stroke || path_->paintMode == PaintMode::FillAndStroke;
}

RulePen GraphicShape::strokePen() const {
    return {path_->dashes.empty() ? RuleStyle::Solid : RuleStyle::Dashed, path_->lineWidth,
            path_->strokeColour};
}

bool GraphicShape::IsVisible() const {
    return isStroked() || !isWhite(path_->fillColour);
}

bool GraphicShape::IsRuleCandidate() const {
    if (isStroked() || elements_.size() != 1 || elements_.front().kind != SubpathKind::Rectangle)
        return true;
    const RectTD box = boxOf(elements_.front());
    return Less(std::min(box.width(), box.height()), kHairline);
}

std::optional<FillBox> GraphicShape::markerBox() const {
    if (elements_.empty() || elements_.front().kind != SubpathKind::Rectangle ||
        isWhite(path_->fillColour))
        return std::nullopt;
    const RectTD box = boxOf(elements_.front());
    // Both sides must exceed 2 and the width must stay below 12, but the height has no upper
    // limit: 8 by 300 passes, 12 by 8 does not.
    if (std::min(box.width(), box.height()) <= kMinMarkerSide || box.width() >= kMaxMarkerWidth)
        return std::nullopt;
    return FillBox{box, path_->fillColour};
}

ShapeKind GraphicShape::ExtractRules() {
    Walk walk;
    // Rounded corners must come in fours, with at least as many straight lines as corners. A
    // rounded box of 4 lines and 4 curves passes; an oval of 4 curves has no lines and is line
    // art. Only lineTo counts lines, so a rectangle element adds none.
    const bool ruling =
        std::ranges::all_of(
            elements_,
            [&](const ContentSubpath& element) { return extractElement(element, walk); }) &&
        walk.straightLines >= walk.cornerCurves && walk.cornerCurves % kCornersPerBox == 0;
    if (!ruling) {
        // Drops what was collected before the path proved to be line art, so that Handover adds
        // nothing and asks for a picture.
        found_.clear();
        return ShapeKind::LineArt;
    }
    return found_.ruleCount() == 0 ? ShapeKind::Nothing : ShapeKind::Ruling;
}

/// False as soon as the path proves to be line art.
bool GraphicShape::extractElement(const ContentSubpath& element, Walk& walk) {
    switch (element.kind) {
    case SubpathKind::Move: walk.current = walk.figureStart = element.points[0]; break;
    case SubpathKind::Line: lineTo(element.points[0], walk); break;
    // If the figure has already come back to its start, this line has no length and lineTo drops
    // it.
    case SubpathKind::Close: lineTo(walk.figureStart, walk); break;
    case SubpathKind::Rectangle:
        // Clipping comes first, so a box that the clip cuts down to a strip under 1 point wide is
        // turned into a rule.
        RectangleToRules(clip_ != nullptr ? ClipRectangle(boxOf(element), *clip_) : boxOf(element));
        // A rectangle is a closed figure of its own, to which a close adds nothing.
        walk.current = walk.figureStart = element.points[0];
        break;
    case SubpathKind::Curve:
        // Any curve in a filled path makes it line art; only a path that is stroked alone may have
        // rounded corners.
        if (isFilled() || !IsCornerCurve(element, walk.current)) return false;
        CurveToRules(element, walk.current);
        walk.current = element.points[2];
        ++walk.cornerCurves;
        break;
    }
    return found_.diagonalRules.size() <= kMaxDiagonals;
}

void GraphicShape::lineTo(FloatPoint end, Walk& walk) {
    // The current point moves on even when the line is dropped as too short or is cut by the clip,
    // so the next line starts where this one ended in the path.
    const Segment line{std::exchange(walk.current, end), end};
    if (followsAxis(line.a.x, line.b.x) && followsAxis(line.a.y, line.b.y)) return;
    const std::size_t diagonals = found_.diagonalRules.size();
    LineToRule(clip_ != nullptr ? ClipSegment(line, *clip_) : line, strokePen(), false);
    if (found_.diagonalRules.size() == diagonals) ++walk.straightLines;
}

void GraphicShape::LineToRule(const Segment& line, const RulePen& pen, bool boxEdge) {
    const auto& [a, b] = line;
    // A line within 1 point of both axes, which clipping can leave, becomes a vertical rule
    // because x is tested first.
    if (followsAxis(a.x, b.x)) {
        found_.verticalRules.emplace_back(VerticalRule(a, b, pen)).boxEdge = boxEdge;
    } else if (followsAxis(a.y, b.y)) {
        found_.horizontalRules.emplace_back(HorizontalRule(a, b, pen)).boxEdge = boxEdge;
    } else {
        // The end with the smaller y comes first. Equal heights cannot occur here, as the test
        // above takes them.
        found_.diagonalRules.push_back(a.y < b.y ? DiagonalRule{a, b, pen}
                                                 : DiagonalRule{b, a, pen});
    }
}

void GraphicShape::RectangleToRules(const RectTD& box) {
    const auto [left, top, right, bottom] = box;
    const bool narrow = Less(box.width(), kHairline);
    const bool low = Less(box.height(), kHairline);
    RulePen pen = strokePen();
    if (narrow && low) return;
    // A bar 0.6 wide and 200 high becomes one vertical rule with a pen width of 0.6; the path's
    // own line width is not used.
    if (narrow) {
        pen.width = box.width();
        found_.verticalRules.push_back(VerticalRule({left, top}, {right, bottom}, pen));
    } else if (low) {
        pen.width = box.height();
        found_.horizontalRules.push_back(HorizontalRule({left, top}, {right, bottom}, pen));
    } else {
        const bool boxEdge = !isStroked();
        if (boxEdge) pen.colour = path_->fillColour;
        LineToRule({{left, top}, {right, top}}, pen, boxEdge);
        LineToRule({{right, top}, {right, bottom}}, pen, boxEdge);
        LineToRule({{left, bottom}, {right, bottom}}, pen, boxEdge);
        LineToRule({{left, top}, {left, bottom}}, pen, boxEdge);
        if (isFilled()) found_.fillBoxes.push_back({box, path_->fillColour});
    }
}

/// A rounded corner stands for the two rules that would meet in a sharp one.
void GraphicShape::CurveToRules(const ContentSubpath& curve, FloatPoint start) {
    const auto& [first, second, end] = curve.points;
    const RulePen pen = strokePen();
    // Each rule runs from one end of the curve to the sharp corner. For a curve from (10, 20) with
    // controls (10, 15) and (15, 10) to (20, 10), the vertical rule takes x = 10 and spans y from
    // 20 to 10, the horizontal one below takes y = 10 and spans x from 10 to 20, and they meet in
    // (10, 10).
    if (const bool leaves = within(start.x, first.x, kHairline);
        leaves || within(end.x, second.x, kHairline)) {
        const float x = leaves ? start.x : end.x;
        found_.verticalRules.push_back(VerticalRule({x, start.y}, {x, end.y}, pen));
    }
    if (const bool leaves = within(start.y, first.y, kHairline);
        leaves || within(end.y, second.y, kHairline)) {
        const float y = leaves ? start.y : end.y;
        found_.horizontalRules.push_back(HorizontalRule({start.x, y}, {end.x, y}, pen));
    }
}

/// Four rules may be the outline of a bar, or a frame.
void GraphicShape::CloseBox() {
    // The names bind by position, so a new order of the fields in RulesAndBoxes would silently
    // swap the lists.
    auto& [vertical, horizontal, diagonal, fillBoxes, soloBoxes] = found_;
    if (joinDoubleLine(horizontal, vertical, diagonal, &FloatPoint::y)) return;
    if (joinDoubleLine(vertical, horizontal, diagonal, &FloatPoint::x)) return;
    if (!isFilled() || vertical.size() != 2 || horizontal.size() != 2) return;
    if (!reachAcross(vertical, horizontal) || !reachAcross(horizontal, vertical)) return;

    // The first horizontal rule gives left and right, the first vertical one top and bottom.
    // Horizontals from 100 to 300 at y = 50 and 80, with verticals at x = 100 and 300, give the
    // box 100, 50, 300, 80; the lengths 200 and 30 equal the gaps.
    const FillBox frame{
        {horizontal[0].start, vertical[0].start, horizontal[0].end, vertical[0].end},
        path_->fillColour};
    if (isStroked() && Less(frame.box.width(), kMaxSoloBoxWidth)) {
        soloBoxes.push_back(frame);
        // With its rules gone, the symbol makes Handover return true and is drawn as a picture.
        vertical.clear();
        horizontal.clear();
    } else {
        fillBoxes.push_back(frame);
    }
}

bool GraphicShape::Handover(RulesAndBoxes& page) {
    // Has to run before the copying, since it marks, clears and adds entries. The count takes in
    // rules of every kind. A box with rounded corners usually has 12, four lines and two for each
    // corner, and is passed on as it is.
    if (found_.ruleCount() == kCornersPerBox) CloseBox();
    appendUnabsorbed(page.horizontalRules, found_.horizontalRules);
    appendUnabsorbed(page.verticalRules, found_.verticalRules);
    appendAll(page.diagonalRules, found_.diagonalRules);
    appendAll(page.fillBoxes, found_.fillBoxes);
    appendAll(page.soloBoxes, found_.soloBoxes);
    // Judges the rules of this path, not those of the page: true for line art, for a symbol and
    // for a path that yielded nothing.
    return found_.ruleCount() == 0;
}

}  // namespace gridcast
