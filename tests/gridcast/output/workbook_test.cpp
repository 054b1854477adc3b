// Pages become sheets, with their pictures, regions and names.
#include <fmt/core.h>

#include <filesystem>
#include <sstream>

#include "gridcast/output/sheet_names.h"
#include "tests/gridcast/output/conversion.h"
#include "tests/support/setting_bytes.h"

namespace gridcast::test {
namespace {

using testing::ElementsAre;

// The rules of the first two columns stand at x 100, middle and 300, and each text starts 5 points
// right of its rule. Moving middle is therefore enough to make a table with other columns, while
// the page number in the second row tells the pages apart.
std::string tablePage(int number, double middle = 200) {
    return grid({100, middle, 300}, {700, 680, 660}) +
           textRows({{"Item", "Sum"}, {fmt::format("Page {}", number), std::to_string(number)}},
                    {105, middle + 5}, 686);
}

// Six pages are added, and the last is empty. Pages 1 to 3 share their columns, page 4 has its
// middle rule at 250 instead of 200, and page 5 is landscape with a single text. The tests count
// on this order and on these differences.
std::string fivePages() {
    PdfBuilder pdf;
    for (const int number : {1, 2, 3}) pdf.addPage(tablePage(number));
    pdf.addPage(tablePage(4, 250));
    pdf.addPage(textAt(100, 500, "Wide"), {.width = 842, .height = 595});
    pdf.addPage("");
    // Octal 351 is the single byte for é in the PDF's own text encoding, so the title also checks
    // that such bytes are decoded rather than passed on.
    pdf.addTrailerEntries("/Info " + pdf.addObject("<< /Title (R\\351sum\\351) >>"));
    return pdf.build();
}

// Draws one grey pixel as an inline image. The matrix stretches the unit square to width by height
// with its lower left corner at x, y, and q and Q keep that matrix from shifting whatever is drawn
// next.
std::string image(double x, double y, double width, double height) {
    return fmt::format("q {} 0 0 {} {} {} cm BI /W 1 /H 1 /CS /G /BPC 8 /F /AHx ID 80> EI Q\n",
                       width, height, x, y);
}

// Pages 1 to 3 join on one sheet, the other columns of page 4 start a second and the turned paper
// of page 5 a third. The empty page 6 adds none.
TEST(Sheets, ContinueWhileTheTableAndThePaperStayTheSame) {
    const XlsWorkbook book = convert(fivePages());
    ASSERT_EQ(book.sheets.size(), 3U);
    EXPECT_EQ(book.sheets[0].values().size(), 6U);
    // Three pages of two rows make six rows, so new pages begin after rows 2 and 4.
    EXPECT_THAT(book.sheets[0].pageBreaks, ElementsAre(2, 4));
    EXPECT_EQ(book.sheets[1].name, "Sheet2");
    EXPECT_TRUE(book.sheets[2].page.landscape);
    EXPECT_EQ(book.properties.at("title"), "Résumé");
    // With a sheet for each page the empty one is still left out, which gives 5 and not 6. A
    // document that has nothing but an empty page keeps one sheet all the same, as the next line
    // checks.
    EXPECT_EQ(convert(fivePages(), {.options = kDefaultOptions | kSheetPerPage}).sheets.size(), 5U);
    EXPECT_EQ(convert(onePagePdf("")).sheets.size(), 1U);
}

TEST(Pictures, LieWhereThePageHasThem) {
    // The picture spans x 320 to 380 and y 660 to 700: right of the table's last rule at 300, and
    // level at its top with the row of "Sum".
    const std::string content = tablePage(1) + image(320, 660, 60, 40);
    const XlsSheet sheet = convertPage(content);
    ASSERT_EQ(sheet.shapes.size(), 1U);
    EXPECT_EQ(sheet.shapes[0].kind, "png");
    EXPECT_EQ(sheet.shapes[0].cells.firstRow, placeOf(sheet, "Sum").first);
    EXPECT_GT(sheet.shapes[0].cells.firstColumn, placeOf(sheet, "Sum").second);
    EXPECT_TRUE(convertPage(content, {.options = kOmitPictures}).shapes.empty());

    // Under this option the rules of the table go into a drawing, so the cells must not get them
    // as borders a second time.
    const XlsSheet drawn = convertPage(tablePage(1), {.options = kPathsAsPictures});
    EXPECT_EQ(drawn.shapes.at(0).kind, "emf");
    EXPECT_EQ(cellWith(drawn, "Sum").style.edges(), "");
}

// Three points give two separate strokes, which must end up in one picture rather than one each.
// The strokes lie between y 600 and 680 and the text at 500; as y grows upwards in a PDF, the
// picture has to end above the row of the text.
TEST(Pictures, KeepTheLineOfAChartDrawnStrokeByStroke) {
    std::string strokes = textAt(100, 500, "Cases");
    const std::vector<std::pair<double, double>> points{{100, 600}, {200, 680}, {300, 620}};
    for (std::size_t i = 1; i < points.size(); ++i)
        strokes += strokedLine(points[i - 1].first, points[i - 1].second, points[i].first,
                               points[i].second);
    const XlsSheet sheet = convertPage(strokes);
    ASSERT_EQ(sheet.shapes.size(), 1U);
    EXPECT_EQ(sheet.shapes[0].kind, "emf");
    EXPECT_LT(sheet.shapes[0].cells.lastRow, placeOf(sheet, "Cases").first);
}

// The same picture of the full page is kept when it is all the page has, and dropped as soon as
// there are cells that it would cover.
TEST(Pictures, KeepAScanButNotABackgroundThatWouldHideText) {
    const std::string scan = image(0, 0, 595, 842);
    EXPECT_EQ(convertPage(scan).shapes.size(), 1U);
    EXPECT_TRUE(convertPage(scan + tablePage(1)).shapes.empty());
}

TEST(Pictures, StepAsideFromTheTextThatTheyWouldHide) {
    // A blue bar from x 90 to 310 and y 655 to 705, a little larger than the table. Its cut and
    // curved lower corners keep it from being a plain rectangle, and the closing "0 g" turns the
    // colour back to black for the table's text.
    const std::string roundedBar =
        "0 0 1 rg 95 655 m 305 655 l 310 655 310 660 310 660 c 310 705 l 90 705 l 90 660 l f 0 g\n";
    // Both grounds lie under the whole table. Neither is dropped: the picture moves to a column
    // right of the last text, so that both stay readable.
    for (const std::string& ground : {image(100, 660, 200, 40), roundedBar}) {
        const XlsSheet sheet = convertPage(ground + tablePage(1));
        ASSERT_EQ(sheet.shapes.size(), 1U);
        EXPECT_GT(sheet.shapes[0].cells.firstColumn, placeOf(sheet, "Sum").second);
    }
}

TEST(Pictures, ShowOnlyWhatARectangularClipOrTheCropBoxLeaves) {
    // A signature of 1-bit pixels, 120 by 60 points, of which a clip or a crop box of 19 by 20
    // points shows the middle third of the height at the left.
    const std::string signature =
        "120 0 0 60 100 580 cm "
        "BI /W 16 /H 6 /CS /G /BPC 1 /F /AHx ID 0f0f f0f0 0f0f f0f0 0f0f f0f0> EI Q\n";
    // The signature sets its matrix without a q of its own, so each content opens one before it
    // for the final Q to close. The clip has to come before the matrix, as its numbers are in page
    // points.
    for (const auto& [content, page] :
         {std::pair{"q 100 600 19 20 re W n " + signature, PageSetup{}},
          std::pair{"q " + signature, PageSetup{.entries = "/CropBox [100 600 119 620]"}}}) {
        SCOPED_TRACE(page.entries);
        const XlsSheet sheet = convert(onePagePdf(content, page)).sheets.at(0);
        ASSERT_EQ(sheet.shapes.size(), 1U);
        EXPECT_EQ(sheet.shapes[0].kind, "png");
        const std::map<int, std::uint32_t>& cut = sheet.shapes[0].properties;
        // Shares of the picture cut off the top, the bottom and the right, in 65536ths.
        EXPECT_EQ(cut.count(0x102), 0U) << "nothing is cut on the left";
        // The picture reaches from y 580 to 640 and the window from 600 to 620, so 20 of 60 points
        // go at the top and as many at the bottom. Across, it reaches from x 100 to 220 and the
        // window ends at 119, which cuts 101 of 120 points.
        EXPECT_NEAR(cut.at(0x100), 0x10000 / 3.0, 1);
        EXPECT_NEAR(cut.at(0x101), 0x10000 / 3.0, 1);
        EXPECT_NEAR(cut.at(0x103), 0x10000 * 101 / 120.0, 1);
    }
}

// The order of the shapes must follow the order of painting, since a later shape covers an earlier
// one. A tint merges into the photograph only when nothing was painted between them; after a
// triangle it has to stay a drawing of its own, or it would slip beneath the triangle.
TEST(Pictures, StandAboveWhatThePageDrewBeforeThem) {
    const std::string photograph = image(100, 600, 200, 100);
    const std::string triangle = "1 0 0 rg 120 620 m 280 620 l 200 690 l h f 0 g\n";
    // A translucent red over the photograph tints it; it is no ground of a cell under it. Drawn
    // right over the photograph, it is laid into its pixels.
    const std::string tint = "q /Tint gs 1 0 0 rg 120 620 160 60 re f Q\n";
    const std::string stroke = "q /Tint gs 1 0 0 RG 4 w 120 620 m 280 680 l S Q\n";
    for (const auto& [content, order] :
         {std::pair{photograph + triangle, std::vector<std::string>{"png", "emf"}},
          std::pair{triangle + photograph, std::vector<std::string>{"emf", "png"}},
          std::pair{photograph + tint, std::vector<std::string>{"png"}},
          std::pair{photograph + stroke, std::vector<std::string>{"png"}},
          std::pair{photograph + triangle + tint, std::vector<std::string>{"png", "emf", "emf"}},
          std::pair{triangle + photograph + triangle + tint,
                    std::vector<std::string>{"emf", "png", "emf", "emf"}}}) {
        PdfBuilder pdf;
        // The state sets an opacity of .3 for fills and for strokes alike, so that one name serves
        // both the tint and the stroke.
        pdf.addPage(content,
                    {.resources = "/ExtGState<</Tint " +
                                  pdf.addObject("<</Type/ExtGState/ca .3/CA .3>>") + ">>"});
        const XlsSheet sheet = convert(pdf.build()).sheets.at(0);
        std::vector<std::string> kinds;
        for (const XlsShape& shape : sheet.shapes) kinds.push_back(shape.kind);
        EXPECT_EQ(kinds, order) << content;
        // A pattern in a cell would mean that a fill was taken for a cell's ground, where the
        // picture above would hide it.
        for (const auto& [place, cell] : sheet.cells) EXPECT_EQ(cell.style.pattern, 0) << content;
    }
}

TEST(Pictures, AreTintedWhereATranslucentFillLiesOverThemInPart) {
    // The photograph lies under a third of each fill. On paper, a rectangle is a ground of cells
    // and another shape a picture as opaque as the paper shows it; over the photograph, a tint.
    const std::string photograph = image(100, 600, 200, 100);
    // Each fill runs from x 250 to 400 and the photograph ends at 300, so 50 of 150 points
    // overlap. The rectangle yields a tint over the photograph plus coloured cells; the triangle
    // yields two drawings and no coloured cell.
    const struct {
        std::string fill;
        std::vector<std::string> kinds;
        bool grounds;
    } cases[] = {
        {"250 620 150 60 re f", {"png", "emf"}, true},
        {"250 620 m 400 620 l 325 690 l h f", {"png", "emf", "emf"}, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.fill);
        PdfBuilder pdf;
        pdf.addPage(photograph + "q /Tint gs 1 0 0 rg " + each.fill + " Q\n",
                    {.resources =
                         "/ExtGState<</Tint " + pdf.addObject("<</Type/ExtGState/ca .3>>") + ">>"});
        const XlsSheet sheet = convert(pdf.build()).sheets.at(0);
        std::vector<std::string> kinds;
        for (const XlsShape& shape : sheet.shapes) kinds.push_back(shape.kind);
        EXPECT_EQ(kinds, each.kinds);
        // A pattern other than 0 on at least one cell shows that the fill became a ground. Which
        // cells have it is left open.
        EXPECT_EQ(std::ranges::any_of(sheet.cells,
                                      [](const auto& cell) { return cell.second.style.pattern; }),
                  each.grounds);
    }
}

TEST(Pictures, AreHiddenWhereTheOpaqueFillsOverThemCarryNoText) {
    // A box that the page paints over the photograph hides that part of it; one that text is then
    // written on is the ground of a cell.
    const std::string photograph = image(100, 600, 200, 100);
    // The boxes lie wholly within the photograph. Two boxes without text share one drawing, so the
    // second case expects a single "emf"; in the third, the text starts inside the yellow box and
    // turns it into a ground, which leaves only the photograph as a shape.
    const struct {
        std::string over;
        std::vector<std::string> kinds;
        bool grounds;
    } cases[] = {
        {"0 g 150 630 80 20 re f\n", {"png", "emf"}, false},
        {"0 g 150 630 80 20 re f 1 g 200 660 40 20 re f 0 g\n", {"png", "emf"}, false},
        {"1 1 0 rg 150 630 80 20 re f 0 g\n" + textAt(155, 636, "Sum"), {"png"}, true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.over);
        const XlsSheet sheet = convertPage(photograph + each.over);
        std::vector<std::string> kinds;
        for (const XlsShape& shape : sheet.shapes) kinds.push_back(shape.kind);
        EXPECT_EQ(kinds, each.kinds);
        EXPECT_EQ(std::ranges::any_of(sheet.cells,
                                      [](const auto& cell) { return cell.second.style.pattern; }),
                  each.grounds);
    }
}

TEST(Pictures, KeepTheRulesOfATableOverThemAsBorders) {
    // Rules painted as thin filled rectangles over a photograph frame the cells of its table.
    const auto filledRule = [](double x0, double y0, double x1, double y1) {
        return fmt::format("0 g {} {} {} {} re f\n", x0, y0, std::max(x1 - x0, 0.5),
                           std::max(y1 - y0, 0.5));
    };
    // The photograph covers x 90 to 410 and y 560 to 760, so the whole table lies on it. The rules
    // must not be taken for boxes painted over a picture, which would add an "emf" shape and leave
    // the cells without borders.
    const XlsSheet sheet =
        convertPage(image(90, 560, 320, 200) + grid({100, 200, 300}, {660, 680, 700}, filledRule) +
                    textRows({{"Item", "Sum"}, {"Rent", "12"}}, {105, 205}, 686));
    EXPECT_EQ(cellWith(sheet, "Item").style.edges(), "LRTB");
    EXPECT_EQ(cellWith(sheet, "Rent").style.edges(), "LRTB");
    ASSERT_EQ(sheet.shapes.size(), 1U);
    EXPECT_EQ(sheet.shapes[0].kind, "png");
}

struct RegionPages {
    std::string decoration;      ///< Drawn on each page beside the table.
    bool centredHeader = false;  ///< The line above the area becomes the page header.
    int headingBottom = 0;       ///< In twips.
    std::uint32_t options = kDefaultOptions;
};

/// Two pages of a table, whose columns and repeated heading row a region gives.
XlsWorkbook convertRegion(const RegionPages& pages) {
    PdfBuilder pdf;
    for (const int number : {1, 2})
        pdf.addPage(
            pages.decoration +
            textRows({{"Item", "Sum"}, {"Bolts", std::to_string(number)}}, {105, 205}, 686));
    SettingBytes file;
    file.ints({4, 0, 1}).text(u"Q1/Q2").ints({0, 0});
    file.ints({1, 2600, 4000, 1800, 6200}).ints({pages.centredHeader ? 1 : 0, 2, 0, 0});  // area
    file.ints({1, 2600, pages.headingBottom, 0, 0}).ints({0, 0, 0, 0, 0});  // no footing zone
    file.ints({3, 2000, 4000, 6000}).ints({1, 1, 1, 1, 0});  // columns; drop zones, many pages
    return convert(pdf.build(), {.options = pages.options,
                                 .settings = std::string(tabulon::asText(file.bytes))});
}

// A slash is not legal in a sheet name and becomes an underscore. The heading row is on both pages
// but appears once, and no borders arise from the region's columns alone, as the pages draw no
// rules here.
TEST(Regions, JoinTheirPagesUnderOneHeadingAndNameTheSheet) {
    const XlsWorkbook book = convertRegion({.decoration = textAt(100, 780, "R&D report"),
                                            .centredHeader = true,
                                            .headingBottom = 3200});
    ASSERT_EQ(book.sheets.size(), 1U);
    const XlsSheet& sheet = book.sheets[0];
    EXPECT_EQ(sheet.name, "Q1_Q2");
    EXPECT_EQ(sheet.values(), (Matrix{{"Item", "Sum"}, {"Bolts", "1"}, {"Bolts", "2"}}));
    // "&C" starts the centred part of an Excel header. The page's own ampersand is doubled, or
    // "&D" would print the date.
    EXPECT_EQ(sheet.page.header, "&CR&&D report");
    EXPECT_EQ(cellWith(sheet, "Bolts").style.edges(), "");
}

TEST(Regions, PartAWordAtTheirColumns) {
    // Outside a region a rule through a word leaves it whole; a region's columns part it.
    constexpr double kBoltsWidth = 25.56;
    PdfBuilder pdf;
    // The text starts at 200 minus the width of "Bolts", so "Nuts" begins at x 200, just where the
    // region has its column edge of 4000 twips.
    pdf.addPage(textRows({{"Item", "Sum"}}, {105, 205}, 686) +
                textAt(200 - kBoltsWidth, 666, "BoltsNuts"));
    SettingBytes file;
    file.ints({4, 0, 1}).text(u"Parts").ints({0, 0});
    file.ints({1, 2600, 4000, 1800, 6200}).ints({0, 2, 0, 0});
    file.ints({1, 2600, 0, 0, 0}).ints({0, 0, 0, 0, 0});
    file.ints({3, 2000, 4000, 6000}).ints({1, 1, 1, 1, 0});
    const XlsWorkbook book =
        convert(pdf.build(), {.settings = std::string(tabulon::asText(file.bytes))});
    EXPECT_EQ(book.sheets.at(0).values(), (Matrix{{"Item", "Sum"}, {"Bolts", "Nuts"}}));
}

/// Ruled across, with a heading zone that holds the heading row.
const std::string kRulesAcross = grid({100, 300}, {700, 680, 660});

// The pages draw upright rules only at x 100 and 300. The border between "Item" and "Sum" can
// therefore come only from the region's column at 200, unlike in the test without any drawn rules,
// where the cells stay bare.
TEST(Regions, RuleTheColumnsOfTheHeadingRowThatTheyShow) {
    const XlsSheet sheet =
        convertRegion({.decoration = kRulesAcross, .headingBottom = 3300}).sheets.at(0);
    EXPECT_EQ(sheet.values(), (Matrix{{"Item", "Sum"}, {"Bolts", "1"}, {"Bolts", "2"}}));
    EXPECT_EQ(cellWith(sheet, "Item").style.edges(), "LRTB");
    EXPECT_EQ(cellWith(sheet, "Sum").style.edges(), "LRTB");
}

// The heading is dropped only where a sheet already shows it. The second sheet starts afresh, so
// it needs the row again above its own "2".
TEST(Regions, GiveEverySheetItsHeadingRowWhenEachPageHasASheet) {
    const XlsWorkbook book = convertRegion({.decoration = kRulesAcross,
                                            .headingBottom = 3300,
                                            .options = kDefaultOptions | kSheetPerPage});
    ASSERT_EQ(book.sheets.size(), 2U);
    EXPECT_EQ(book.sheets[1].values(), (Matrix{{"Item", "Sum"}, {"Bolts", "2"}}));
}

TEST(PictureRegions, DrawNoInvisibleText) {
    SettingBytes file;
    file.ints({3, 24, 1, 1800, 2000, 8000, 5000, 1});  // page 1; texts go into the picture
    // Converts the same line with the given text over it and returns the digest of the picture, so
    // that two digests differ when the text has left a mark. "Body" lies outside the region and
    // must be the only cell, which shows that texts inside do not reach the cells as well.
    const auto pictureWith = [&](const std::string& text) {
        const std::string drawing = "0 0 1 RG 100 600 m 300 700 l S 0 G\n";
        const XlsSheet sheet = convert(onePagePdf(drawing + text + textAt(100, 400, "Body")),
                                       {.settings = std::string(tabulon::asText(file.bytes))})
                                   .sheets.at(0);
        EXPECT_EQ(sheet.values(), (Matrix{{"Body"}}));
        return sheet.shapes.at(0).imageMd5;
    };
    const std::string bare = pictureWith("");
    // Visible words at the same place must change the picture. Without this check the next one
    // would also pass if no text ever reached it.
    EXPECT_NE(pictureWith(textAt(120, 650, "Scanned words")), bare);
    // Text mode 3 paints nothing. It outlasts the text object, so it is set back to 0 before
    // "Body" is written.
    EXPECT_EQ(pictureWith("BT 3 Tr /F1 10 Tf 120 650 Td (Scanned words) Tj 0 Tr ET\n"), bare);
}

TEST(SheetNames, AreLegalAndUniqueIgnoringCase) {
    SheetNames names;
    EXPECT_EQ(names.next(u"SHEET2"), u"SHEET2");
    // An empty name falls back to the default of the second sheet, which differs from "SHEET2"
    // only in case and so needs a suffix.
    EXPECT_EQ(names.next(u""), u"Sheet2 (2)");
    EXPECT_EQ(names.next(u"'a:b'"), u"_a_b_");
    EXPECT_EQ(names.next(std::u16string(32, u'x')), std::u16string(31, u'x'));
    // A name holds at most 31 units. The suffix takes 4 of them, so the repeated name is cut to 27
    // before it is added.
    EXPECT_EQ(names.next(std::u16string(32, u'x')), std::u16string(27, u'x') + u" (2)");
}

TEST(CutInput, FailsTheConversionAndWritesNothing) {
    // Pages whose contents lie well past the part of the file that is kept.
    PdfBuilder pdf;
    // The spaces push each page's text far beyond the first 1000 bytes.
    for (int page = 0; page < 3; ++page)
        pdf.addPage(std::string(20000, ' ') + textAt(100, 700, "Total 12.50"));
    const ScratchFolder folder;
    const std::string input = folder.write("in.pdf", pdf.build());
    CPFXLConverter converter;
    PWDTYPE lock{};
    ASSERT_EQ(converter.PFXL_OpenPDFFile(input, lock), PFXLErr::Ok);
    // The file is cut only after it was opened, so the loss shows up while the pages are read and
    // not at opening.
    std::filesystem::resize_file(input, 1000);
    EXPECT_EQ(converter.PFXL_ConvertToExcel(kDefaultOptions, folder.file("out.xls")),
              PFXLErr::InputFailed);
    EXPECT_THAT(converter.PFXL_GetErrorText(), testing::HasSubstr("cut short"));
    EXPECT_THAT(folder.list(), ElementsAre("in.pdf"));
}

// Each test starts with the pages of fivePages open. The stream ends with SetUp, so the converter
// may not go back to it later.
class Converter : public testing::Test {
protected:
    void SetUp() override {
        std::istringstream input(fivePages());
        PWDTYPE lock{};
        ASSERT_EQ(converter.PFXL_OpenFromStream(input, lock), PFXLErr::Ok);
    }

    CPFXLConverter converter;
    ScratchFolder folder;
    // Built from folder, which must therefore be declared before it.
    std::string output = folder.file("out.xls");
};

TEST_F(Converter, ConvertsTheSelectedPagesAndReportsEach) {
    std::vector<std::pair<int, int>> reports;
    converter.PFXL_SetProgressCallback(
        [&](int done, int total) { reports.emplace_back(done, total); });
    // The range is cut at the last page, so 5 to 99 selects pages 5 and 6. The empty page 6 adds
    // no row but still counts in the progress.
    ASSERT_EQ(converter.PFXL_SelectPages(OPTMODE::Range, 5, 99), PFXLErr::Ok);
    ASSERT_EQ(converter.PFXL_ConvertToExcel(kDefaultOptions, output), PFXLErr::Ok);
    EXPECT_EQ(readWorkbook(output).sheets.at(0).values(), (Matrix{{"Wide"}}));
    EXPECT_THAT(reports, ElementsAre(std::pair(1, 2), std::pair(2, 2)));
}

// One converter goes through all the failures in turn, so each must leave it usable for the next.
// Page 7 is one past the last, and a range may not run backwards.
TEST_F(Converter, AnswersEachFailureWithItsCodeAndWritesNothing) {
    EXPECT_EQ(converter.PFXL_SelectPages(OPTMODE::Single, 7), PFXLErr::InvalidArgument);
    EXPECT_EQ(converter.PFXL_SelectPages(OPTMODE::Range, 3, 2), PFXLErr::InvalidArgument);
    EXPECT_EQ(converter.PFXL_SelectPages(OPTMODE{3}), PFXLErr::InvalidArgument);
    EXPECT_EQ(converter.PFXL_ConvertToExcel(0, folder.file("none/out.xls")), PFXLErr::OutputFailed);
    // An exception from the callback does not reach the caller: it ends the conversion with a
    // code, and its message becomes the error text.
    converter.PFXL_SetProgressCallback([](int, int) { throw std::runtime_error("enough"); });
    EXPECT_EQ(converter.PFXL_ConvertToExcel(0, output), PFXLErr::Unexpected);
    EXPECT_EQ(converter.PFXL_GetErrorText(), "enough");
    EXPECT_EQ(converter.PFXL_ClosePDFFile(), PFXLErr::Ok);
    // Without an open document there is nothing to convert, which counts as a wrong call rather
    // than a failed input.
    EXPECT_EQ(converter.PFXL_ConvertToExcel(0, output), PFXLErr::InvalidArgument);
    EXPECT_TRUE(folder.list().empty());
}

TEST_F(Converter, TellsAPagesColumnEdgesInTwips) {
    std::vector<int> edges;
    ASSERT_EQ(converter.CPXLGetCellxs(4, 0, edges), PFXLErr::Ok);
    // Page 4 has its rules at x 100, 250 and 300, and 20 twips make a point.
    EXPECT_THAT(edges, ElementsAre(2000, 5000, 6000));
    EXPECT_EQ(converter.CPXLGetCellxs(4, 45, edges), PFXLErr::InvalidRotation);
}

}  // namespace
}  // namespace gridcast::test
