// Paths, their clips and their colours.
#include "tests/platform/page_records.h"

namespace tabulon::platform {
namespace {

// Runs short content streams through the interpreter and compares the paths, clips and colours
// that come out. The path tests mostly use this page of height 100, where a PDF height of 10
// becomes 90, measured from the top, and compare the text that spelled() makes of a path. The
// colour tests fill a square through each colour space and compare its RGB with values worked out
// by hand.
const PageSetup kSquarePage{.width = 100.9, .height = 100};

/// Such as "M 0 0 L 5 5 Z".
std::string spelled(std::span<const ContentSubpath> path) {
    std::vector<std::string> words;
    for (const ContentSubpath& element : path) {
        // The number of the element's kind picks its letter: 1 is L, 2 is R, 3 is C, 6 is M and 7
        // is Z. The blanks fill numbers that have no letter here.
        words.emplace_back(1, " LRC  MZ"[static_cast<int>(element.kind)]);
        for (const FloatPoint point : element.usedPoints())
            words.push_back(fmt::format("{:g} {:g}", point.x, point.y));
    }
    return fmt::to_string(fmt::join(words, " "));
}

TEST(PathRecords, AreShapedForTheLayout) {
    // R gives two opposite corners, and their order keeps the direction of drawing: the third case
    // starts upwards and so begins at 70 instead of 90. Four corners become R when filled or
    // closed, but not when the stroke leaves a side open or the shape is sheared. Moves without a
    // line vanish. After a rectangle, drawing goes on from its first corner. Shapes are cut to the
    // page, whose width of 100.9 counts as 100.
    const std::pair<const char*, const char*> cases[] = {
        {"10 10 30 20 re h f", "R 10 90 40 70"},
        {"10 10 m 40 10 l 40 30 l 10 30 l f", "R 10 90 40 70"},
        {"10 10 m 10 30 l 40 30 l 40 10 l 10 10 l S", "R 10 70 40 90"},
        {"10 10 m 40 10 l 40 30 l 10 30 l S", "M 10 90 L 40 90 L 40 70 L 10 70"},
        {"1 0 1 1 0 0 cm 10 10 30 20 re S", "M 20 90 L 50 90 L 70 70 L 40 70 Z"},
        {"5 5 m 10 10 m 20 10 l 20 20 l 70 70 m f", "M 10 90 L 20 90 L 20 80 Z"},
        {"10 10 m 20 30 40 50 v 50 60 70 80 y S",
         "M 10 90 C 10 90 20 70 40 50 C 50 40 70 20 70 20"},
        {"10 10 5 5 re 30 10 l S", "R 10 90 15 85 M 10 90 L 30 90"},
        {"-20 50 m 300 50 l 0 200 m 50 200 l S", "M 0 50 L 100 50"},
        {"-5 -5 500 50 re f", "R 0 100 100 55"},
        {"-0.01 10 m 20 20 l S", "M 0 90 L 20 80"},
        {"10 10 20 20 re W n 0 0 100 100 re f", "R 10 90 30 70"},
        {"10 10 m20 10 lS", "M 10 90 L 20 90"},
    };
    for (const auto& [content, expected] : cases) {
        const PageRecords page = readContent(content, kSquarePage);
        ASSERT_EQ(page.paths.size(), 1U) << content;
        EXPECT_EQ(spelled(page.paths[0].subpaths), expected) << content;
        // In the case with a rectangular clip, the filled rectangle is itself cut to size, so no
        // clip is left to list.
        EXPECT_THAT(page.paths[0].clipKeys, IsEmpty()) << content;
    }
}

TEST(PathRecords, CarryTheirPaint) {
    // The scale of 2 doubles the line width 1.5 to 3 and the dashes 3 and 1 to 6 and 2. The
    // rectangle ended by n paints nothing and leaves no record, hence three paths.
    const PageRecords page = readContent(
        "1 0 0 rg 0 0 1 RG 2 0 0 2 0 0 cm 1.5 w [3 1] 0 d 9 9 9 9 re n 9 9 9 9 re S 9 9 9 9 re "
        "f* " +
        textAt(50, 50, "between") + textAt(50, 90, "paths") + "9 9 9 9 re b*");
    constexpr ContentColor kRed{1, 0, 0};
    ASSERT_EQ(page.paths.size(), 3U);
    const GraphicGroupTD& stroked = page.paths[0];
    EXPECT_EQ(stroked.paintMode, PaintMode::Stroke);
    // A path that is only stroked reports white as its fill, whatever rg has set; one that is only
    // filled reports its fill colour as the stroke colour too.
    EXPECT_EQ(stroked.fillColour, (ContentColor{1, 1, 1}));
    EXPECT_EQ(stroked.lineWidth, 3);
    EXPECT_THAT(stroked.dashes, ElementsAre(6, 2));
    const GraphicGroupTD& filled = page.paths[1];
    EXPECT_EQ(filled.paintMode, PaintMode::FillEvenOdd);
    EXPECT_EQ(filled.strokeColour, kRed);
    EXPECT_EQ(filled.lineWidth, 0);
    EXPECT_THAT(filled.dashes, IsEmpty());
    EXPECT_EQ(filled.groupNumber, stroked.groupNumber + 1);
    EXPECT_EQ(page.paths[2].paintMode, PaintMode::FillAndStroke);
    EXPECT_TRUE(page.paths[2].evenOdd);
    // The texts between the two paths take numbers from the same count, so the order of painting
    // can be told across kinds.
    EXPECT_GT(page.paths[2].groupNumber, filled.groupNumber + 1);
}

TEST(PathRecords, ListOnlyTheClipsThatCutThem) {
    // The two rectangles merge into one clip from 20 to 60. The second outline has an extra point
    // at 0 80, which keeps it from being taken for a rectangle. The first stroke lies inside both
    // clips and lists neither, the second crosses both, and the third passes only the outline's
    // edge at 90. The last lies beyond 60 and is dropped.
    const PageRecords page = readContent(
        "0 0 60 100 re W n 0 0 m 90 0 l 90 90 l 0 90 l 0 80 l W n 20 0 80 100 re W n "
        "30 30 m 50 30 l S  0 30 m 99 30 l S  30 10 m 30 99 l S  70 10 m 80 10 l S",
        kSquarePage);
    ASSERT_EQ(page.paths.size(), 3U);
    ASSERT_EQ(page.clips.size(), 2U);
    EXPECT_EQ(spelled(page.clips[0].subpaths), "M 0 100 L 90 100 L 90 10 L 0 10 L 0 20 L 0 100");
    EXPECT_EQ(spelled(page.clips[1].subpaths), "R 20 0 60 100");
    EXPECT_THAT(page.paths[0].clipKeys, IsEmpty());
    EXPECT_THAT(page.paths[1].clipKeys, ElementsAre(page.clips[0].id, page.clips[1].id));
    EXPECT_THAT(page.paths[2].clipKeys, ElementsAre(page.clips[0].id));
}

TEST(PathRecords, OfAFormArePlacedAndLeaveNoStateBehind) {
    PdfBuilder pdf;
    // The form restores twice too often, then leaves two states saved and a clip pending. None of
    // this may reach the page, nor may its red fill.
    const auto form = pdf.addStream("/Subtype/Form/BBox[0 0 10 10]/Matrix[2 0 0 2 5 5]",
                                    "Q Q 1 0 0 rg 0 0 50 50 re f q q 0 0 1 1 re W");
    pdf.addPage("q 1 0 0 1 10 0 cm /X Do 0 0 9 9 re f Q 50 50 9 9 re f",
                {.width = 100, .height = 100, .resources = "/XObject<</X " + form + ">>"});
    const PageRecords page = readPage(pdf.build());
    ASSERT_EQ(page.paths.size(), 3U);
    // The BBox cuts the square to 10 by 10. The matrix makes that 5 to 25, and the page's shift of
    // 10 moves it to 15 to 35 across.
    EXPECT_EQ(spelled(page.paths[0].subpaths), "R 15 95 35 75");
    EXPECT_EQ(spelled(page.paths[1].subpaths), "R 10 100 19 91");
    EXPECT_EQ(page.paths[1].fillColour, ContentColor{});
    EXPECT_EQ(spelled(page.paths[2].subpaths), "R 50 50 59 41");
}

TEST(Colours, OfEverySpaceAndFunctionBecomeRgb) {
    const auto contentWith = [](PdfBuilder& pdf, std::string_view paint) {
        // Four corner colours, the first input varying fastest. At .25 .75 their weights are
        // .1875, .0625, .5625 and .1875, so green is .5625 + .1875 * 128/255 = .657.
        const auto sampled = pdf.addStream(
            "/FunctionType 0/Domain[0 1 0 1]/Range[0 1 0 1 0 1]/Size[2 2]/BitsPerSample "
            "8/Filter/ASCIIHexDecode",
            "000000 ff0000 00ff00 4080ff>");
        // For .8 the first branch squares to .64; 1 - .64 leaves .36, and 7 2 idiv 10 div gives
        // .3. The roll then brings .3 to the front. For .3 the other branch takes the sine of 27
        // degrees, .454.
        const auto calculator = pdf.addStream(
            "/FunctionType 4/Domain[0 1]/Range[0 1 0 1 0 1]",
            "{dup 0.5 gt{dup mul}{90 mul sin}ifelse 1 1 index sub 7 2 idiv 10 div 3 1 roll}");
        // The input is squared: .5 gives .25, and red is 1 - .25 = .75. Stitched runs its second
        // half backwards, so .7 becomes .6 and red is 1 - .36 = .64.
        const char* ramp = "<</FunctionType 2/Domain[0 1]/C0[1 1 1]/C1[0 .4 .8]/N 2>>";
        pdf.addPage(
            fmt::format("{} 0 0 20 20 re f", paint),
            {.width = 20,
             .height = 20,
             .resources = fmt::format(
                 "/ExtGState<</Half<</ca .5>>>>/ColorSpace<</Ix[/Indexed/DeviceRGB 1<102030c08040>]"
                 "/Sampled[/DeviceN[/A/B]/DeviceRGB {0}]/Calc[/Separation/A/DeviceRGB {1}]"
                 "/Ramp[/Separation/A/DeviceRGB {2}]/Icc[/ICCBased {3}]"
                 "/Stitched[/Separation/A/DeviceRGB<</FunctionType 3/Domain[0 1]/Bounds[.5]"
                 "/Encode[0 1 1 0]/Functions[{2}{2}]>>]>>",
                 sampled, calculator, ramp, pdf.addStream("/N 3", ""))});
        return pdf.build();
    };
    // Worked out by hand from the definitions in ISO 32000.
    const std::pair<const char*, ContentColor> cases[] = {
        {".4 g", {.4, .4, .4}},
        {"1 0 0 .6 k", {0, .4, .4}},
        {"/Ix cs 1 sc", {.753, .502, .251}},
        {"/Icc cs .2 .4 .6 scn", {.2, .4, .6}},
        {"/Ramp cs", {0, .4, .8}},
        {"/Ramp cs .5 scn", {.75, .85, .95}},
        {"/Stitched cs .7 scn", {.64, .784, .928}},
        {"/Sampled cs .25 .75 scn", {.110, .657, .188}},
        {"/Calc cs .8 scn", {.3, .64, .36}},
        {"/Calc cs .3 scn", {.3, .454, .546}},
        {"/Half gs 1 0 0 rg", {1, .5, .5}},
    };
    for (const auto& [paint, wanted] : cases) {
        PdfBuilder pdf;
        const ContentColor found = readPage(contentWith(pdf, paint)).paths.at(0).fillColour;
        // Rounding a colour to one of 255 steps shifts it by at most .00196, which this tolerance
        // just allows.
        EXPECT_NEAR(found.red, wanted.red, 0.002) << paint;
        EXPECT_NEAR(found.green, wanted.green, 0.002) << paint;
        EXPECT_NEAR(found.blue, wanted.blue, 0.002) << paint;
    }
}

TEST(Colours, OfLabAndShadings) {
    const PageRecords page = readContent(
        "/Lab cs 53.24 80.09 67.2 sc 0 0 9 9 re f 10 10 20 20 re W n /Sh sh",
        {.resources = "/ColorSpace<</Lab[/Lab<</WhitePoint[.9505 1 1.089]>>]>>/Shading<</Sh<<"
                      "/ColorSpace/DeviceGray/Function<</FunctionType 2/Domain[0 1]/N 1>>>>>>"});
    ASSERT_EQ(page.paths.size(), 2U);
    // The published Lab value of sRGB's red.
    EXPECT_NEAR(page.paths[0].fillColour.red, 1, 0.01);
    EXPECT_NEAR(page.paths[0].fillColour.green, 0, 0.01);
    // A shading arrives as a path in the shape of the clip with a single colour. The gray runs
    // from 0 to 1, and its middle is .5.
    EXPECT_NEAR(page.paths[1].fillColour.blue, 0.5, 0.01);
    EXPECT_EQ(boundsOf(page.paths[1].subpaths), (RectTD{10, 812, 30, 832}));
}

}  // namespace
}  // namespace tabulon::platform
