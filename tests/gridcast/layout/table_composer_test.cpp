// Small PDF files, read by the content interpreter and composed into rows and cells.
#include "gridcast/layout/table_composer.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <sstream>

#include "gridcast/input/document_reader.h"
#include "gridcast/layout/cell_content.h"
#include "tests/gridcast/layout/plain_sheet.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/setting_bytes.h"

namespace gridcast::test {
namespace {

using namespace tabulon::test;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::FloatNear;
using testing::SizeIs;
using Matrix = std::vector<std::vector<std::string>>;

// The drawing helpers count y from the top of the page, as the engine does.
constexpr double kPageHeight = 842;

/// In Courier of 10 points, whose characters are 6 wide.
std::string text(double x, double y, std::string_view words) {
    // PDF counts y upwards from the bottom of the page, hence the subtraction. The y given is that
    // of the baseline, not of the top of the letters.
    return textAt(x, kPageHeight - y, words, 10, "F4");
}

std::string line(double x0, double y0, double x1, double y1) {
    return fmt::format("{} {} m {} {} l S\n", x0, kPageHeight - y0, x1, kPageHeight - y1);
}

std::string fill(double x0, double y0, double x1, double y1, double gray = 0) {
    // The rectangle starts at its lower left corner, which is y1 when counting from the top, so
    // the height stays positive. The q and Q keep the gray from colouring what is drawn
    // afterwards.
    return fmt::format("q {} g {} {} {} {} re f Q\n", gray, x0, kPageHeight - y1, x1 - x0, y1 - y0);
}

std::string thinFill(double x0, double y0, double x1, double y1) {
    // Gives a bar 0.5 thick with the wanted line in its middle: a rule at y 100 is filled from
    // 99.75 to 100.25.
    return fill(x0 - 0.25, y0 - 0.25, x1 + 0.25, y1 + 0.25);
}

const Matrix kTable = {{"Item", "Old", "New"}, {"Bolts", "1,200", "(35)"}, {"Nuts", "4.5", "3.2"}};

/// Columns 100 wide from x = 100, rows 20 high from `top`.
std::string tableTexts(double top) {
    // Texts begin 4 inside their column and stand 14 below the top of their row. With top 100,
    // "Bolts" is at x 104 and y 134, inside the row from 120 to 140.
    std::string content;
    for (std::size_t r = 0; r < kTable.size(); ++r) {
        for (std::size_t c = 0; c < kTable[r].size(); ++c)
            content += text(104 + 100.0 * c, top + 14 + 20.0 * r, kTable[r][c]);
    }
    return content;
}

using Draw = std::string (*)(double, double, double, double);

std::string horizontalRules(Draw draw, double top) {
    std::string content;
    // Three rows need four rules, the last one at top + 60.
    for (int r = 0; r <= 3; ++r) content += draw(100, top + 20 * r, 400, top + 20 * r);
    return content;
}

std::string grid(Draw draw, double top) {
    std::string content = horizontalRules(draw, top);
    for (int c = 1; c <= 4; ++c) content += draw(100 * c, top, 100 * c, top + 60);
    return content;
}

Matrix matrixOf(const PlainSheet& sheet) {
    Matrix matrix;
    for (const PlainRow& row : sheet.rows) {
        // The reference stays valid while the cells are read, because the matrix grows again only
        // with the next row. A row without cells gives an empty list.
        auto& texts = matrix.emplace_back();
        for (const CellFrame& cell : row.cells)
            texts.push_back(tabulon::toUtf8(CellContent::JoinedText(cell.text)));
    }
    return matrix;
}

/// Top, bottom and height of each row.
using Spans = std::vector<std::array<float, 3>>;

// The height is read separately, as it need not be the distance from top to bottom: a row from 90
// to 100 can be 14 high.
Spans spansOf(const PlainSheet& sheet) {
    Spans spans;
    for (const PlainRow& row : sheet.rows)
        spans.push_back({row.span.start, row.span.end, row.span.size});
    return spans;
}

struct Document {
    explicit Document(const std::string& pdf, const ComposeOptions& options = {})
        : input(pdf), reader(input, {}), composer(reader.tempFiles(), options) {}

    // The sheet is new each time but the composer is not, so what it keeps about a region carries
    // over from one call to the next. The page input has to be set before composing.
    PlainSheet compose(int page = 1, const CountedPtr<const TableRegion>& region = nullptr) {
        PlainSheet sheet;
        composer.SetPageInput(reader.ReadPageContent(page), region);
        composer.Compose(sheet);
        return sheet;
    }

    // The order of these members matters: the reader is built on the stream and the composer on
    // the reader's temporary files, and they are destroyed in reverse.
    std::istringstream input;
    DocumentReader reader;
    TableComposer composer;
};

PlainSheet composed(const std::string& content) {
    return Document(onePagePdf(content)).compose();
}

TEST(TableComposer, AGridOfStrokesOrThinFillsGivesRuledRowsAndColumns) {
    for (const Draw draw : {line, thinFill}) {
        const PlainSheet sheet = composed(grid(draw, 100) + tableTexts(100));
        EXPECT_EQ(matrixOf(sheet), kTable);
        EXPECT_EQ(spansOf(sheet), (Spans{{100, 120, 20}, {120, 140, 20}, {140, 160, 20}}));
        EXPECT_THAT(sheet.edges, ElementsAre(100, 200, 300, 400));
        EXPECT_THAT(sheet.rows.at(1).cells.at(1).borders,
                    testing::Each(testing::Optional(testing::_)));
        // The whole sequence is compared, so an extra or swapped step fails. Borders are not
        // reconciled unless the options ask for it.
        EXPECT_EQ(sheet.calls, "edges finish merge columns ");
    }
}

TEST(TableComposer, WithoutVerticalRulesColumnsStartAtTheirLeftmostText) {
    for (const std::string& rules : {horizontalRules(line, 100), std::string()}) {
        // The added line lies below the last rule. "Total" starts at 110, right of the 104 of its
        // column, but "-1,204" starts at 198, left of 204, and so moves the second edge.
        const PlainSheet sheet =
            composed(rules + tableTexts(100) + text(110, 174, "Total") + text(198, 174, "-1,204"));
        Matrix expected = kTable;
        expected.push_back({"Total", "-1,204"});
        EXPECT_EQ(matrixOf(sheet), expected);
        // Ids count from 1 downwards, so the second row lies under rule 2; 0 means that there is
        // no rule.
        EXPECT_EQ(sheet.rows.at(1).ruleAbove, rules.empty() ? 0 : 2);
        // The last edge is the furthest end of a text: "(35)" has four characters of 6 and ends at
        // 304 + 24 = 328.
        EXPECT_THAT(sheet.edges, testing::Pointwise(FloatNear(0.01F), {104, 198, 304, 328}));
    }
}

TEST(TableComposer, ALineAcrossTwoColumnsStartsANewBlock) {
    // The title has 38 characters and reaches from 50 to 278, across the starts of both columns.
    const PlainSheet sheet =
        composed(text(100, 100, "a1") + text(200, 100, "b1") + text(95, 112, "a2a") +
                 text(200, 112, "b2") + text(50, 124, "a title that spans both of the columns"));
    // "a1" itself starts at 100 but takes the start of "a2a", the leftmost text of its column in
    // the block. The title at 50 has no influence on it.
    EXPECT_EQ(sheet.rows.at(0).cells.at(0).overrideStart, 95);
    EXPECT_EQ(sheet.rows.at(2).cells.at(0).overrideStart, std::nullopt);
}

TEST(TableComposer, ProseKeepsEveryLineAndVerticalTextComesLast) {
    // The rotated text is drawn first, so its place at the end does not come from the order of
    // drawing.
    const PlainSheet sheet =
        composed("BT /F4 10 Tf 0 -1 1 0 20 800 Tm (sideways) Tj ET\n" +
                 text(100, 100, "First line of prose,") + text(100, 111, "the second") +
                 text(100, 140, "and the last."));
    EXPECT_EQ(matrixOf(sheet),
              (Matrix{{"First line of prose,"}, {"the second"}, {"and the last."}, {"sideways"}}));
    // Rows end at their baselines. Distances of 10, 11 and 13 are raised to a height of 14,
    // whereas the gap of 29 before the last line is kept.
    EXPECT_EQ(spansOf(sheet),
              (Spans{{90, 100, 14}, {100, 111, 14}, {111, 140, 29}, {140, 153, 14}}));
    EXPECT_EQ(sheet.rows.at(3).cells.at(0).Start(), 0);
}

TEST(TableComposer, EachOfTwoStackedTablesCutsTextAtItsOwnRules) {
    std::string content;
    // The lower rules are shifted by 12, half a column. If they also cut the upper text, "aaa"
    // would be split after two letters.
    for (const double x : {100, 124, 148, 172})
        content += line(x, 100, x, 120) + line(x + 12, 200, x + 12, 220);
    const Matrix texts =
        matrixOf(composed(content + text(100, 114, "aaa bbb ccc") + text(112, 214, "ddd eee fff")));
    // Columns are 24 wide, which is four characters, so the space after each word stays in its
    // cell.
    EXPECT_EQ(texts, (Matrix{{"aaa ", "bbb ", "ccc"}, {"ddd ", "eee ", "fff"}}));
}

TEST(TableComposer, ARuleOnTheBaselineComesBeforeItsLine) {
    const PlainSheet sheet = composed(text(100, 80, "above") + text(100, 100, "on") +
                                      line(90, 100, 200, 100) + text(100, 120, "below"));
    EXPECT_EQ(matrixOf(sheet), (Matrix{{"above"}, {"on"}, {"below"}}));
    // The rule at 100 closes the first row and opens the second, whose baseline is also 100. That
    // row has no extent of its own but is still 14 high.
    EXPECT_EQ(spansOf(sheet), (Spans{{70, 100, 30}, {100, 100, 14}, {100, 120, 20}}));
}

TEST(TableComposer, ClippedStrokesShadingAndDiagonalsReachTheSheet) {
    // The clip box is in PDF coordinates: 692 to 742 from the bottom is 100 to 150 from the top,
    // which is all that remains of the long stroke.
    const PlainSheet sheet = composed("q 100 692 300 50 re W n\n" + line(200, 0, 200, 800) + "Q\n" +
                                      fill(100, 100, 150, 120, 0.5) +
                                      fill(150, 100, 190, 120, 0.5) + line(300, 100, 350, 120));
    ASSERT_THAT(sheet.verticalRules, SizeIs(3));
    const RuleSegment& clipped = sheet.verticalRules[2];
    EXPECT_EQ(std::tuple(clipped.position, clipped.start, clipped.end), std::tuple(200, 100, 150));
    // The two gray boxes touch at 150 and have the same colour, so they arrive as one.
    EXPECT_THAT(sheet.fills,
                ElementsAre(FieldsAre(RectTD{100, 100, 190, 120}, ContentColor{0.5, 0.5, 0.5})));
    EXPECT_THAT(sheet.diagonals, SizeIs(1));
}

TEST(TableComposer, RowsFollowAShadedBarsColumnsUntilOneDoesNotFit) {
    const std::string bar = fill(50, 100, 550, 140, 0.8) + text(100, 114, "Name") +
                            text(100, 134, "Item") + text(300, 134, "Cost");
    const PlainSheet sheet =
        composed(bar + text(100, 154, "nuts") + text(100, 174, "pins") +
                 text(100, 194, "too long a name") + text(110, 214, "nails and more"));
    std::string states;
    // The order of the tests matters, as a placed row has cells too: p fitted the given columns, r
    // had its cells rebuilt, - has none, and b was built without being placed.
    for (const PlainRow& row : sheet.rows)
        states += row.placed ? 'p' : row.cellsRebuilt ? 'r' : row.cells.empty() ? '-' : 'b';
    EXPECT_EQ(states, "pbpprb");
    // After the row that did not fit, columns come from the texts again: this one starts at 110
    // but shares the start at 100 of the row above.
    EXPECT_EQ(sheet.rows.back().cells.at(0).overrideStart, 100);

    // Here the misfit lies inside the bar itself, between its two heading lines. Each line must
    // still come out with its own texts.
    const Matrix misfit = matrixOf(
        composed(bar + text(100, 124, "crosses the first column") + text(100, 154, "nuts")));
    EXPECT_EQ(misfit, (Matrix{{"Name"}, {"crosses the first column"}, {"Item", "Cost"}, {"nuts"}}));
}

TEST(TableComposer, ARegionContinuesOverPagesWithoutItsRepeatedHeading) {
    PdfBuilder pdf;
    const std::string page = text(100, 40, "Stock") + line(50, 45, 550, 45) + tableTexts(100) +
                             horizontalRules(line, 120) + text(450, 134, "margin") +
                             text(100, 800, "- 1 -");
    pdf.addPage(page);
    pdf.addPage(page);
    // The area keeps "Stock", "margin" and the page number out of the table: they lie above, to
    // the right and below. The heading zone covers just the first row, from 100 to 120.
    const auto region =
        std::make_shared<TableRegion>(TableRegion{.area = {true, 100, 165, 100, 400},
                                                  .pageHeaderOn = true,
                                                  .pageFooterOn = true,
                                                  .headingZone = {true, 100, 120},
                                                  .columns = {100, 200, 300, 400},
                                                  .zonesOn = true,
                                                  .multiPage = true});
    Document document(pdf.build(), {.reconcileBorders = true});
    const PlainSheet first = document.compose(1, region);
    EXPECT_EQ(matrixOf(first), kTable);
    EXPECT_EQ(first.headerText, u"&LStock");
    // The page number was the whole footer text, so the left section is present but empty.
    EXPECT_EQ(first.footerText, u"&L&R- &P -");
    EXPECT_THAT(first.calls, testing::EndsWith("columns reconcile "));

    // The same region object as for page 1 marks this page as its continuation, and the row in the
    // heading zone is left out.
    const PlainSheet second = document.compose(2, region);
    EXPECT_EQ(matrixOf(second), Matrix(kTable.begin() + 1, kTable.end()));
    // The heading row is ruled on the page that shows it.
    EXPECT_THAT(second.regionTable->edgeMarks,
                ElementsAre(FieldsAre(1, 1, 100, 120, 20), FieldsAre(1, 1, 120, 140, 20),
                            FieldsAre(1, 1, 140, 160, 20), FieldsAre(2, 1, 120, 140, 20),
                            FieldsAre(2, 1, 140, 160, 20)));
    EXPECT_THAT(second.regionTable->pageRuleGroups, SizeIs(2));

    // An equal copy is a different object, so the region starts afresh: the heading is back and
    // only this page's three marks remain.
    const PlainSheet another = document.compose(2, std::make_shared<TableRegion>(*region));
    EXPECT_EQ(matrixOf(another), kTable);
    EXPECT_THAT(another.regionTable->edgeMarks, SizeIs(3));
}

TEST(TableComposer, LineArtImagesAndPictureRegionsBecomePictures) {
    // The matrix makes the image 40 wide and 30 high with its lower edge at 512, which is 842 -
    // 512 = 330 from the top. That gives the box checked below.
    const std::string image =
        "q 40 0 0 30 300 512 cm BI /W 1 /H 1 /BPC 8 /CS /G /F /AHx ID 80> EI Q\n";
    const std::string curve = "100 542 m 120 562 140 562 160 542 c f\n";
    const std::string pdf =
        onePagePdf(image + curve + grid(line, 100) + tableTexts(100) + text(100, 400, "outside"));
    const ScratchFolder folder;
    const std::string settings = folder.write(
        "regions",
        tabulon::asText(SettingBytes().ints({3, 24, 1, 1800, 1800, 8200, 3400, 1}).bytes));

    Document document(pdf);
    // Has to come before composing, as the settings turn the grid into a picture. Its texts then
    // no longer appear as cells, and only "outside" is left.
    document.reader.pageReader().ReadSettingFile(settings);
    const PlainSheet sheet = document.compose();
    EXPECT_EQ(matrixOf(sheet), (Matrix{{"outside"}}));
    EXPECT_THAT(sheet.images, ElementsAre(testing::AllOf(
                                  testing::Field(&ImageItem::kind, ImageKind::Png),
                                  testing::Field(&ImageItem::box, RectTD{300, 300, 340, 330}))));
    // The first picture is the filled curve, which ends at x 160, and the second is the grid,
    // which ends at 400.
    ASSERT_THAT(sheet.pictures, SizeIs(2));
    EXPECT_NEAR(sheet.pictures[0].box.right, 160, 1);
    EXPECT_NEAR(sheet.pictures[1].box.right, 400, 2);
    // An EMF header carries its signature at byte 40.
    EXPECT_EQ(contentsOf(sheet.pictures[1].path).substr(40, 4), " EMF");

    // This new document has read no settings, so the curve alone would become a picture, and the
    // option suppresses it.
    EXPECT_THAT(Document(pdf, {.omitPictures = true}).compose().pictures, SizeIs(0));
}

}  // namespace
}  // namespace gridcast::test
