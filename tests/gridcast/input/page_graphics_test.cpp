// From path records to rules, boxes and line art.
#include <gmock/gmock.h>

#include <random>

#include "tests/gridcast/record_page.h"

namespace gridcast::test {
namespace {

using platform::GraphicGroupTD;
using platform::PaintMode;
using platform::SubpathKind;
using testing::ElementsAre;

/// How many of each a page holds.
struct Yield {
    // The zero defaults let a case name just the counts it expects, so a kind left out is asserted
    // to be absent rather than ignored.
    std::size_t horizontal = 0, vertical = 0, diagonal = 0, fills = 0, solos = 0, pictures = 0;

    // Packing the six counts into a tuple gives comparison and readable failure output without an
    // operator on the struct itself. A count added above must be added here too, or no case will
    // check it.
    auto all() const { return std::tuple(horizontal, vertical, diagonal, fills, solos, pictures); }
};

Yield yieldOf(const PageGraphics& g) {
    return {g.horizontalRules.size(), g.verticalRules.size(), g.diagonalRules.size(),
            g.fillBoxes.size(),       g.soloBoxes.size(),     g.pictures.size()};
}

// The path is taken by value, so the caller's path keeps its own mode and colour. The fill is red
// because a white fill is expected to yield nothing.
GraphicGroupTD painted(GraphicGroupTD path, PaintMode mode) {
    path.paintMode = mode;
    path.fillColour = kRed;
    return path;
}

GraphicGroupTD closed(GraphicGroupTD path) {
    path.subpaths.push_back({SubpathKind::Close});
    return path;
}

// The four points draw three sides, and the Close record supplies the fourth, from the lower left
// corner back to (100, 100).
GraphicGroupTD frame(float width, float height) {
    return closed(stroked(polyline(
        {{100, 100}, {100 + width, 100}, {100 + width, 100 + height}, {100, 100 + height}})));
}

// Draws a square from (100, 100) to (200, 200) with corners of radius 5, beginning at (105, 100).
// With four corners the last curve ends on that starting point, so the outline is complete without
// a Close record. With three it stops at (100, 195) and stays open. The count must lie between 0
// and 4, since the span is cut without a check.
GraphicGroupTD roundedFrame(int corners) {
    const FloatPoint turns[][3] = {{{195, 100}, {200, 100}, {200, 105}},
                                   {{200, 195}, {200, 200}, {195, 200}},
                                   {{105, 200}, {100, 200}, {100, 195}},
                                   {{100, 105}, {100, 100}, {105, 100}}};
    GraphicGroupTD path = stroked(polyline({{105, 100}}));
    for (const auto& [start, corner, end] : std::span(turns).first(corners)) {
        path.subpaths.push_back({SubpathKind::Line, {start}});
        // Both control points sit on the corner itself, so the curve leaves and arrives along the
        // two sides it connects.
        path.subpaths.push_back({SubpathKind::Curve, {corner, corner, end}});
    }
    return path;
}

TEST(PageGraphics, EachKindOfPathYieldsItsRulesBoxesOrPicture) {
    // The sizes sit on either side of the limits. A bar 0.5 high is just a rule, one 3 high is a
    // rule and a fill box, and one 50 high gives its four edges and a fill box. The rounded frame
    // gives six rules each way: two from the straight sides and one from each of its four curves.
    // On a page 800 high, a line down to 804 is kept, while a path reaching 806 is dropped whole,
    // including its edge at height 10.
    const struct {
        const char* name;
        GraphicGroupTD path;
        Yield expected;
    } cases[] = {
        {"thin bar", filled({10, 10, 110, 10.5F}), {.horizontal = 1}},
        {"thick bar", filled({10, 10, 110, 13}), {.horizontal = 1, .fills = 1}},
        {"shading", filled({10, 10, 110, 60}), {.horizontal = 2, .vertical = 2, .fills = 1}},
        {"white fill", filled({10, 10, 110, 60}, kWhite), {}},
        {"marker", filled({10, 10, 20, 300}), {.solos = 1, .pictures = 1}},
        {"closed rectangle",
         closed(stroked({rectangle({10, 10, 110, 60})})),
         {.horizontal = 2, .vertical = 2}},
        {"speck", stroked(polyline({{10, 10}, {10.8F, 10.9F}})), {}},
        {"nearly upright", stroked(polyline({{10, 10}, {10.8F, 40}})), {.vertical = 1}},
        {"triangle", closed(stroked(polyline({{10, 10}, {50, 10}, {50, 50}}))), {1, 1, 1}},
        {"zigzag", stroked(polyline({{10, 10}, {50, 10}, {70, 50}, {90, 10}})), {.pictures = 1}},
        {"rounded frame", roundedFrame(4), {.horizontal = 6, .vertical = 6}},
        {"three corners", roundedFrame(3), {.pictures = 1}},
        {"filled rounded frame", painted(roundedFrame(4), PaintMode::Fill), {.pictures = 1}},
        {"outline of a bar", frame(100, 2), {.horizontal = 1}},
        {"small symbol",
         painted(frame(10, 10), PaintMode::FillAndStroke),
         {.solos = 1, .pictures = 1}},
        {"shaded frame",
         painted(frame(30, 30), PaintMode::FillAndStroke),
         {.horizontal = 2, .vertical = 2, .fills = 1}},
        {"just below the page", stroked(polyline({{10, 10}, {10, 804}})), {.vertical = 1}},
        {"off the page", stroked(polyline({{10, 10}, {90, 10}, {90, 806}})), {}},
    };
    for (const auto& [name, path, expected] : cases) {
        RecordPage page;
        page.add(path);
        EXPECT_EQ(yieldOf(page.finish().graphics).all(), expected.all()) << name;
        // Starting a second page and finishing it with nothing added must give six zeros, which
        // shows that no graphics are carried over from the page before.
        page.begin(2);
        EXPECT_EQ(yieldOf(page.finish().graphics).all(), Yield().all())
            << name << " outlives its page";
    }
}

TEST(PageGraphics, ConsecutivePathsShareAPicture) {
    RecordPage page;
    page.reader.pathsAsPictures = true;
    // The five frames have the same coordinates, so the group number alone can separate them. 4
    // and 5 follow each other, as do 7 and 8, while the gaps before 7 and 20 each start a new
    // picture.
    for (const int number : {4, 5, 7, 8, 20}) {
        GraphicGroupTD path = frame(50, 50);
        path.groupNumber = number;
        page.add(path);
    }
    using testing::SizeIs;
    EXPECT_THAT(page.finish().graphics.pictures, ElementsAre(SizeIs(2), SizeIs(2), SizeIs(1)));
}

TEST(PageGraphics, ClipsTurnWithThePage) {
    RecordPage page(90);
    // The clip is added before the path that names its key, and both are given in coordinates of
    // the unturned page.
    page.add(ClipPath{1, {rectangle({50, 50, 550, 150})}});
    GraphicGroupTD path = stroked(polyline({{0, 100}, {600, 100}}));
    path.clipKeys = {1};
    page.add(path);
    // A quarter turn takes (x, y) to (800 - y, x). The horizontal line at y = 100 becomes a
    // vertical rule at 700, and its clipped range of 50 to 550 becomes the vertical extent. A clip
    // left unturned would cut it elsewhere.
    const RuleSegment& rule = page.finish().graphics.verticalRules.at(0);
    EXPECT_EQ(std::tuple(rule.position, rule.start, rule.end), std::tuple(700, 50, 550));
}

TEST(PathClipping, TrimsSegmentsToTheClip) {
    const ClipPath box{1, {rectangle({50, 50, 550, 150})}};
    const ClipPath triangle{2, polyline({{100, 100}, {300, 100}, {200, 300}, {100, 100}})};
    // The copy has the triangle's outline plus one curve. That curve is enough for the segment to
    // come back uncut, where the plain triangle trims the same segment to 150 and 250.
    ClipPath curved = triangle;
    curved.subpaths.push_back({SubpathKind::Curve});
    // The box cases show the tolerances: an end at 547 is drawn out to the edge at 550, but one at
    // 540 stays. A line at 49.5, half a unit outside, is still trimmed, while one at 48.5 is
    // returned unchanged. The segment from (100, 100) to (0, 0) keeps its direction. For the
    // triangle, the left side reaches y = 200 at x = 150, which gives the cut points.
    const struct {
        const ClipPath& clip;
        Segment segment, expected;
    } cases[] = {
        {box, {{0, 100}, {547, 100}}, {{50, 100}, {550, 100}}},
        {box, {{60, 100}, {540, 100}}, {{60, 100}, {540, 100}}},
        {box, {{49.5F, 0}, {49.5F, 400}}, {{49.5F, 50}, {49.5F, 150}}},
        {box, {{48.5F, 0}, {48.5F, 400}}, {{48.5F, 0}, {48.5F, 400}}},
        {box, {{20, 0}, {220, 200}}, {{70, 50}, {170, 150}}},
        {box, {{100, 100}, {0, 0}}, {{100, 100}, {50, 50}}},
        {triangle, {{200, 0}, {200, 150}}, {{200, 100}, {200, 150}}},
        {triangle, {{150, 150}, {150, 400}}, {{150, 150}, {150, 200}}},
        {triangle, {{0, 200}, {600, 200}}, {{150, 200}, {250, 200}}},
        {curved, {{0, 200}, {600, 200}}, {{0, 200}, {600, 200}}},
    };
    for (const auto& each : cases)
        EXPECT_EQ(ClipSegment(each.segment, each.clip), each.expected) << &each - cases;
    EXPECT_EQ(ClipRectangle({0, 80, 300, 400}, box), (RectTD{50, 80, 300, 150}));
}

// The boxes keep the order in which the group hands them out, and the tests below compare that
// order as well as the boxes.
std::vector<RectTD> boxesOf(const ShapeGroup& group) {
    std::vector<FillBox> shapes;
    group.appendBoxesTo(shapes);
    std::vector<RectTD> boxes;
    for (const FillBox& shape : shapes) boxes.push_back(shape.box);
    return boxes;
}

TEST(ShapeGroup, AStripJoinsItsTwoNeighboursButACornerJoinsNothing) {
    ShapeGroup group;
    // The strip from 10 to 20 arrives after both neighbours, so a single insertion has to join
    // three boxes into one from 0 to 30. The last box overlaps the result only in the corner from
    // (45, 25) to (50, 30), and must stay apart.
    for (const RectTD& box :
         {RectTD{0, 0, 50, 10}, {0, 20, 50, 30}, {0, 10, 50, 20}, {45, 25, 90, 60}})
        group.MergeIntoGroup({box});
    EXPECT_THAT(boxesOf(group), ElementsAre(RectTD{0, 0, 50, 30}, RectTD{45, 25, 90, 60}));
}

TEST(ShapeGroup, TheGridFindsWhatAPlainSearchFinds) {
    std::vector<RectTD> plain;
    // Grows the first adjacent box in list order and returns its position, or the end if there is
    // none. The exception is compared by address, so a box already in the list is not matched with
    // itself.
    const auto mergeIntoFirstAdjacent = [&](RectTD box, const RectTD* except) {
        const auto found = std::ranges::find_if(
            plain, [&](const RectTD& each) { return &each != except && IsAdjacentBox(each, box); });
        if (found != plain.end()) *found = found->united(box);
        return found;
    };
    // The seed is fixed and the generator's sequence is set by the standard, so each run tests the
    // same boxes.
    std::mt19937 random(1);
    const auto multipleOfEight = [&](unsigned limit) {
        return static_cast<float>(random() % limit * 8);
    };
    ShapeGroup group;
    for (int i = 0; i < 3000; ++i) {
        // One box in a hundred may be up to 320 on a side, and the others are 8 or 16. The rare
        // large ones span many small ones, where a grid lookup could differ from a plain search.
        const unsigned sizes = i % 100 == 0 ? 40 : 2;
        const FloatPoint corner{multipleOfEight(100), multipleOfEight(100)};
        const RectTD box{corner.x, corner.y, corner.x + 8 + multipleOfEight(sizes),
                         corner.y + 8 + multipleOfEight(sizes)};
        group.MergeIntoGroup({box});
        const auto grown = mergeIntoFirstAdjacent(box, nullptr);
        if (grown == plain.end()) {
            // One insertion causes at most two joins: the new box grows a neighbour, and that
            // neighbour may then be absorbed by another box, which keeps its own place. Neither
            // join resizes the vector, so the position in grown stays valid until the erase.
            plain.push_back(box);
        } else if (mergeIntoFirstAdjacent(*grown, &*grown) != plain.end()) {
            plain.erase(grown);
        }
    }
    // Guards the comparison below: had nearly everything merged into a few boxes, equality would
    // prove little.
    EXPECT_GT(plain.size(), 500U);
    EXPECT_EQ(boxesOf(group), plain);
}

}  // namespace
}  // namespace gridcast::test
