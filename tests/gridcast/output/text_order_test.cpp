// Texts reach their cells whole and in the order a reader sees them, however the page is turned
// or its texts are laid over each other.
#include <fmt/core.h>

#include "tests/gridcast/output/conversion.h"

namespace gridcast::test {
namespace {

using testing::AllOf;
using testing::AnyOf;
using testing::ElementsAre;
using testing::HasSubstr;

const Matrix kLedger = {{"Item 101", "2026-01-02", "4.01"},
                        {"Item 102", "2026-01-03", "5.01"},
                        {"Item 103", "2026-01-04", "6.01"}};

TEST(TurnedPage, GivesTheSameCellsWhateverItsRotation) {
    const std::string rows = textRows(kLedger, {100, 200, 300}, 700);
    for (const std::string& page : {grid({95, 195, 295, 355}, {714, 694, 674, 654}) + rows, rows}) {
        for (const int angle : {90, 180, 270}) {
            const XlsSheet sheet =
                convert(onePagePdf(page, {.entries = fmt::format("/Rotate {}", angle)}))
                    .sheets.at(0);
            EXPECT_EQ(sheet.values(), kLedger) << angle << page;
            EXPECT_TRUE(cellWith(sheet, "4.01").number) << angle;
        }
    }
}

TEST(TurnedPage, KeepsAnUprightTableBesideLongerTextsUpsideDown) {
    // The fold-over half of a form, whose lines hold more letters than the table.
    std::string folded;
    for (const int y : {300, 280})
        folded += fmt::format(
            "BT /F1 10 Tf -1 0 0 -1 500 {} Tm (Fold here and return this part "
            "of the form with your payment) Tj ET\n",
            y);
    const XlsSheet sheet = convertPage(textRows(kLedger, {100, 200, 300}, 700) + folded);
    const auto [firstRow, firstColumn] = placeOf(sheet, "Item 101");
    EXPECT_LT(firstRow, placeOf(sheet, "Item 103").first);
    EXPECT_LT(firstColumn, placeOf(sheet, "4.01").second);
    EXPECT_EQ(placeOf(sheet, "4.01").first, firstRow);
}

const Matrix kCosts = {{"Rent", "900"}, {"Power", "80.25"}, {"Water", "31"},
                       {"Phone", "45"}, {"Travel", "1210"}, {"Post", "7"}};

/// Drawn turned by half a turn about (595, 300): the page shows it upside down below the middle.
std::string upsideDown(const std::string& content) {
    return "q -1 0 0 -1 595 300 cm\n" + content + "Q\n";
}

TEST(TurnedBlock, IsReadInItsOwnDirectionBesideUprightText) {
    const auto expectRows = [](const XlsSheet& sheet, const Matrix& rows) {
        const auto [firstRow, labelColumn] = placeOf(sheet, rows[0][0]);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(rows[i][0]);
            const auto [row, column] = placeOf(sheet, rows[i][0]);
            EXPECT_EQ(row, firstRow + static_cast<int>(i));
            EXPECT_EQ(column, labelColumn);
            EXPECT_EQ(placeOf(sheet, rows[i][1]), std::pair(row, column + 1));
        }
    };
    const std::string ruledLedger =
        grid({95, 195, 295, 355}, {714, 694, 674, 654}) + textRows(kLedger, {100, 200, 300}, 700);
    const std::string ruledCosts = grid({95, 195, 255}, {214, 194, 174, 154, 134, 114, 94});
    // The upright text is the most, and then the turned text.
    for (const bool turnedMost : {false, true}) {
        SCOPED_TRACE(turnedMost);
        const Matrix ledger = turnedMost ? Matrix(kLedger.begin(), kLedger.begin() + 1) : kLedger;
        const std::string upright =
            grid({95, 195, 295, 355}, {714, 694}) + textRows(ledger, {100, 200, 300}, 700);
        const XlsSheet sheet =
            convertPage((turnedMost ? upright : ruledLedger) +
                        upsideDown(ruledCosts + textRows(kCosts, {100, 200}, 200)));
        expectRows(sheet, kCosts);
        const auto [ledgerRow, ledgerColumn] = placeOf(sheet, ledger[0][0]);
        for (std::size_t i = 0; i < ledger.size(); ++i)
            EXPECT_EQ(placeOf(sheet, ledger[i][2]).first, ledgerRow + static_cast<int>(i));
        EXPECT_LT(ledgerColumn, placeOf(sheet, ledger[0][2]).second);
    }
}

TEST(TurnedBlock, KeepsEachLabelWithItsAmountWhereTheyStandFarApart) {
    // A slip whose amounts stand far right of their labels, under a title, with one amount left
    // blank; bare, in a frame, and with rules under its lines.
    const Matrix slip = {{"Remittance slip", ""},
                         {"Amount due", "995.96"},
                         {"Paid by card", ""},
                         {"Balance", "12.00"},
                         {"Total", "13.50"}};
    const Matrix shown = {{"Amount due", "995.96"}, {"Balance", "12"}, {"Total", "13.5"}};
    std::string underlined;
    for (const double y : {195, 175, 155, 135}) underlined += strokedLine(95, y, 405, y);
    for (const std::string& drawing : {std::string(), grid({95, 405}, {214, 115}), underlined}) {
        SCOPED_TRACE(drawing);
        const XlsSheet sheet = convertPage(textRows(kLedger, {100, 200, 300}, 700) +
                                           upsideDown(drawing + textRows(slip, {100, 350}, 200)));
        const auto [titleRow, labelColumn] = placeOf(sheet, "Remittance slip");
        const int amountColumn = placeOf(sheet, "995.96").second;
        EXPECT_LT(labelColumn, amountColumn);
        for (std::size_t i = 1; i < slip.size(); ++i)
            EXPECT_EQ(placeOf(sheet, slip[i][0]),
                      std::pair(titleRow + static_cast<int>(i), labelColumn));
        for (const auto& row : shown)
            EXPECT_EQ(placeOf(sheet, row[1]), std::pair(placeOf(sheet, row[0]).first, amountColumn))
                << row[0];
    }
}

TEST(TurnedBlock, TurnsThePicturesOnItWithIt) {
    // A stamp of two pixels, dark at its left, beside the first amount of a slip; and a logo
    // above the upright ledger, which stays as it is.
    const auto picture = [](double x, double y) {
        return fmt::format(
            "q 40 0 0 12 {} {} cm BI /W 2 /H 1 /CS /G /BPC 8 /F /AHx ID 20e0> EI Q\n", x, y);
    };
    const Matrix slip = {{"Remittance slip", ""},
                         {"Amount due", "995.96"},
                         {"Balance", "12.00"},
                         {"Total", "13.50"}};
    const XlsSheet sheet =
        convertPage(picture(100, 730) + textRows(kLedger, {100, 200, 300}, 700) +
                    upsideDown(textRows(slip, {100, 350}, 200) + picture(220, 182)));
    ASSERT_EQ(sheet.shapes.size(), 2U);
    const XlsShape& logo = sheet.shapes[0].cells.firstRow < sheet.shapes[1].cells.firstRow
                               ? sheet.shapes[0]
                               : sheet.shapes[1];
    const XlsShape& stamp = &logo == &sheet.shapes[0] ? sheet.shapes[1] : sheet.shapes[0];
    EXPECT_FALSE(logo.flippedHorizontally || logo.flippedVertically);
    EXPECT_TRUE(stamp.flippedHorizontally && stamp.flippedVertically);
    const auto [dueRow, labelColumn] = placeOf(sheet, "Amount due");
    EXPECT_EQ(stamp.cells.firstRow, dueRow);
    EXPECT_LT(stamp.cells.lastRow, placeOf(sheet, "Balance").first);
    EXPECT_GT(stamp.cells.firstColumn, labelColumn);
    EXPECT_LE(stamp.cells.lastColumn, placeOf(sheet, "995.96").second);
}

const std::string kBox = grid({95, 195}, {714, 694});

std::string invisible(const std::string& text) {
    return fmt::format("BT 3 Tr /F1 10 Tf 100 700 Td ({}) Tj 0 Tr ET\n", text);
}

TEST(TextsOverEachOther, KeepTheLettersOfEachInOrder) {
    EXPECT_EQ(convertPage(kBox + textAt(100, 700, "Hello") + textAt(100, 700, "World")).values(),
              (Matrix{{"Hello World"}}));
}

TEST(TextsOverEachOther, ReadOnlyTheOneThatThePageShows) {
    const std::string whiteBox = "1 g 96 695 98 18 re f 0 g\n";
    // Amounts of one width lie at one place; a longer one only overlaps the other.
    for (const auto& [shown, value] : {std::pair{"2,500.00", "2500"}, {"12,500.00", "12500"}}) {
        const std::string visible = textAt(100, 700, shown);
        for (const std::string& page :
             {textAt(100, 700, "1,000.00") + whiteBox + visible, invisible("1,000.00") + visible,
              visible + invisible("1,000.00")}) {
            const XlsSheet sheet = convertPage(kBox + page);
            EXPECT_EQ(sheet.values(), (Matrix{{value}})) << page;
            EXPECT_TRUE(cellWith(sheet, value).number) << page;
        }
    }
    // Alone, an invisible text is all there is to read, as on a scanned page.
    EXPECT_EQ(convertPage(kBox + invisible("1,000.00")).values(), (Matrix{{"1000"}}));
}

TEST(TextsOverEachOther, ReadBothWhereTheFillBetweenThemLetsTheFirstShowThrough) {
    // A highlight of three tenths, and ones that multiply.
    for (const std::string_view state : {"/ca 0.3", "/BM /Multiply", "/BM [/Multiply /Normal]"}) {
        const std::string page = kBox + textAt(100, 700, "1,000.00") +
                                 "q /Hl gs 1 1 0 rg 96 695 98 18 re f Q\n" +
                                 textAt(100, 700, "2,500.00");
        const std::string resources = "/ExtGState << /Hl << " + std::string(state) + " >> >>";
        const Matrix values =
            convert(onePagePdf(page, {.resources = resources})).sheets.at(0).values();
        ASSERT_EQ(values.size(), 1U) << state;
        EXPECT_THAT(values[0], ElementsAre(AllOf(HasSubstr("1"), HasSubstr("2")))) << state;
    }
}

TEST(TextsOverEachOther, KeepAnInvisibleTextThatVisibleOnesLieOverOnlyInPart) {
    // A mark over one digit of the text layer of a scan, drawn before or after it, in a ruled
    // cell or on bare paper; and a visible copy of only the first words of a line.
    const std::pair<std::string, std::string> cases[] = {
        {invisible("1,000.00") + textAt(100.6, 700, "1"), "1000"},
        {textAt(100.6, 700, "1") + invisible("1,000.00"), "1000"},
        {invisible("1,000.00") + textAt(134, 700, "*"), "1,000.00"},
        {kBox + invisible("1,000.00") + textAt(134, 700, "*"), "1,000.00"},
        {invisible("Paid in full on 3 May") + textAt(100, 700, "Paid in full"), "3 May"},
    };
    for (const auto& [page, kept] : cases) {
        const Matrix values = convertPage(textAt(40, 700, "Total") + page).values();
        std::string row;
        for (const std::string& cell : values.at(0)) row += cell;
        EXPECT_THAT(row, HasSubstr(kept)) << page;
    }
}

TEST(WideCharacters, PartAtASmallerGapThanLetters) {
    const std::string font =
        "/F9<</Type/Font/Subtype/Type0/BaseFont/Gothic/Encoding/UniJIS-UCS2-H/DescendantFonts["
        "<</Type/Font/Subtype/CIDFontType0/BaseFont/Gothic/CIDSystemInfo<</Registry(Adobe)"
        "/Ordering(Japan1)/Supplement 2>>/DW 1000>>]>>";
    // Three characters of ten points each, and three more after a gap.
    const auto twoNames = [&](double gap) {
        const std::string content = fmt::format(
            "BT /F9 10 Tf 100 700 Td <6771 4EAC 90FD> Tj {} 0 Td <5927 962A 5E9C> Tj ET", 30 + gap);
        return convert(onePagePdf(content, {.fonts = font})).sheets.at(0).values();
    };
    EXPECT_EQ(twoNames(12), (Matrix{{"東京都", "大阪府"}}));
    EXPECT_EQ(twoNames(5), (Matrix{{"東京都大阪府"}}));
    EXPECT_EQ(twoNames(8.5), (Matrix{{"東京都", "大阪府"}}));
}

TEST(RightToLeftText, ReachesItsCellInReadingOrder) {
    PdfBuilder pdf;
    const std::string font = unicodeFont(
        pdf, "DejaVuSans", "2 beginbfrange <0020> <007E> <0020> <05D0> <05EA> <05D0> endbfrange\n");
    // "שלום" stands right of "עולם", each word shown whole and from the left, as fonts draw.
    std::string content = unicodeText(200, 700, u"םולש") + unicodeText(157, 700, u"םלוע");
    // "סכום" drawn a letter at a time from the right, beside an amount of its own column.
    const std::u16string_view total = u"סכום";
    for (std::size_t i = 0; i < total.size(); ++i)
        content += unicodeText(240 - 10.0 * double(i), 660, total.substr(i, 1));
    content += textAt(100, 660, "1,234.50") + textAt(100, 620, "Total 12");
    pdf.addPage(content, {.fonts = "/F9 " + font});
    const XlsSheet sheet = convert(pdf.build()).sheets.at(0);
    EXPECT_EQ(sheet.values(), (Matrix{{"שלום עולם"}, {"1234.5", "סכום"}, {"Total 12"}}));
    EXPECT_TRUE(cellWith(sheet, "1234.5").number);

    // The lines of one ruled cell keep their order.
    PdfBuilder box;
    const std::string boxFont =
        unicodeFont(box, "DejaVuSans", "1 beginbfrange <05D0> <05EA> <05D0> endbfrange\n");
    box.addPage(grid({95, 195}, {714, 670}) + unicodeText(150, 700, u"םולש") +
                    unicodeText(150, 686, u"םלוע"),
                {.fonts = "/F9 " + boxFont});
    EXPECT_EQ(convert(box.build()).sheets.at(0).values(), (Matrix{{"שלום\nעולם"}}));
}

TEST(RightToLeftText, KeepsTheOrderInWhichThePageShowsLatinWordsAndNumbers) {
    PdfBuilder pdf;
    // Spaces of a quarter of the size, which part no words.
    const std::string font = unicodeFont(
        pdf, "DejaVuSans", "2 beginbfrange <0020> <007E> <0020> <05D0> <05EA> <05D0> endbfrange\n",
        "[32 [250]]");
    // Each line one text in a ruled cell, as the page lays it out from the left, and as it reads
    // from the right.
    const std::pair<std::u16string_view, std::string> lines[] = {
        {u"15 Dell בשחמ", "מחשב Dell 15"},
        {u"םולש Shalom", "Shalom שלום"},
        {u"Dell 15 בשחמ", "מחשב 15 Dell"},
        {u"HP 250 G8 פוטפל", "לפטופ HP 250 G8"},
    };
    std::string content;
    Matrix expected;
    double y = 700;
    for (const auto& [drawn, read] : lines) {
        content += grid({95, 300}, {y + 14, y - 6}) + unicodeText(100, y, drawn);
        expected.push_back({read});
        y -= 30;
    }
    pdf.addPage(content, {.fonts = "/F9 " + font});
    EXPECT_EQ(convert(pdf.build()).sheets.at(0).values(), expected);
}

}  // namespace
}  // namespace gridcast::test
