// Where text records are cut, and what text and look they carry.
#include "tests/platform/page_records.h"

namespace tabulon::platform {
namespace {

using Strings = std::vector<std::string>;

// At size 10 a TJ number of 100 moves by one point, which makes the distances in the cases easy to
// read. The operators may close the text object, but must leave one open for the final ET.
PageRecords show(std::string_view operators, const PageSetup& setup = {}) {
    return readContent(fmt::format("BT /F1 10 Tf 100 700 Td {} ET", operators), setup);
}

// A cut depends on the gap left once spacing and kerning are added up. -300 leaves 3 points, near
// a space's width, and reads as a space; -600 leaves 6 and cuts. A digit is 5.56 wide, so text
// restarted at 105.56 touches the 1 at 100 and joins it.
TEST(TextRecords, AreCutByRealDistancesOnly) {
    // In the 30 Tc case each 3000 takes the spacing back, so 1 meets 2 and 3 meets 4, and the 30
    // points between 2 and 3 cut. In the 546 case the second 1 lands 0.1 beside the first, and the
    // comma is doubled likewise; each pair counts once, giving "1,11". A change of rise, colour or
    // font cuts even where nothing is moved apart.
    const std::pair<const char*, Strings> cases[] = {
        {"[(1,2) 40 (34) -100 (.50)] TJ", {"1,234.50"}},
        {"(1) Tj ET q Q BT 105.56 700 Td (2) Tj", {"12"}},
        {"[(net) -300 (income)] TJ", {"net income"}},
        {"(net income) Tj", {"net income"}},
        {"[(12) -600 (34)] TJ", {"12", "34"}},
        {"(12  34) Tj", {"12 ", "34"}},
        {"(  12) Tj", {"12"}},
        {"[(12) 2000 (34)] TJ", {"12", "34"}},
        {"(12) Tj 4 Ts (3) Tj", {"12", "3"}},
        {"(12) Tj 1 0 0 rg ( 3) Tj", {"12 ", "3"}},
        {"(bold) Tj /F2 10 Tf (er) Tj", {"bold", "er"}},
        // Spacing as a column gap, taken back inside the numbers.
        {"30 Tc [(1) 3000 (23) 3000 (4)] TJ", {"12", "34"}},
        {"40 Tw (12 34) Tj", {"12 ", "34"}},
        {"-2.78 Tw (1 2) Tj", {"12"}},
        {"2 Tc (TITLE) Tj", {"TITLE"}},
        {"2.95 Tc (98765) Tj", {"98765"}},
        {"(th) Tj 2.5 Tc (ea) Tj", {"the a"}},
        {"[(1) 546 (1) 10 (,) 268 (,) 10 (1) (1)] TJ", {"1,11"}},
        {"2 Tr (once) Tj", {"once"}},
        {"3 Tr (scanned) Tj", {"scanned"}},
    };
    for (const auto& [operators, expected] : cases)
        EXPECT_EQ(show(operators).strings(), expected) << operators;
}

TEST(TextRecords, OfLetterSpacedCharactersSayWhatHeldThemApart) {
    // Entry i of spacedApart belongs to text i and gives the letter spacing that parted it from
    // the text before, or 0 if something else did. In "6 Tc (a b)" the gap is the spacing after a,
    // the space's 2.78 and the spacing after it: 14.78.
    const struct {
        const char* operators;
        Strings texts;
        std::vector<float> spacedApart;
    } cases[] = {
        {"5 Tc (98) Tj", {"9", "8"}, {0, 5}},
        {"12 Tc (1,5) Tj", {"1", ",", "5"}, {0, 12, 12}},
        // Kerning that takes the spacing back, or a wider gap, makes no letter spacing.
        {"4 Tc [(A) -400 (b)] TJ", {"A", "b"}, {0, 0}},
        {"4 Tc [(As) 400 (e) 400 (c)] TJ", {"A", "sec"}, {0, 4}},
        {"6 Tc [(a ) -300 (b)] TJ", {"a ", "b"}, {0, 0}},
        // A space between letter-spaced words is spaced out as their letters are.
        {"6 Tc (a b) Tj", {"a ", "b"}, {0, 2.78F + 2 * 6}},
        {"2 Tc (TITLE) Tj", {"TITLE"}, {0}},
        // A figure whose spacing starts a word's width after plain text.
        {"[(4,321) -500] TJ 5 Tc (98) Tj", {"4,321", "9", "8"}, {0, 0, 5}},
    };
    for (const auto& [operators, texts, spacedApart] : cases) {
        const PageRecords page = show(operators);
        EXPECT_EQ(page.strings(), texts) << operators;
        std::vector<float> found;
        for (const TxtTD& text : page.texts) found.push_back(text.spacedApart);
        // This compares floats exactly, so expected sums have to be written in float arithmetic,
        // as 2.78F is.
        EXPECT_EQ(found, spacedApart) << operators;
    }
}

TEST(TextRecords, TakeTheirTextFromTheBestSource) {
    // When certain is false, the text is a guess or a replacement character, and the page must
    // report a problem.
    struct Case {
        std::string font;
        std::string_view toUnicode;
        const char* codes;
        const char* text;
        bool certain = true;
    };
    const std::string simple = "/Subtype/Type1/BaseFont/Helvetica";
    const auto composite = [](std::string_view encoding, std::string_view descendant) {
        return fmt::format("/Subtype/Type0/Encoding/{}/DescendantFonts[<<{}>>]", encoding,
                           descendant);
    };
    // ToUnicode comes first, but a code it lacks or maps to 0000 falls back to the encoding, as C
    // and A do. Glyph names are parsed: G4B is hexadecimal for K, C85 decimal for U, and suffixes
    // such as .sc are dropped. Hebrew drawn as CBA is put into reading order. Glyphs 20 and 21 of
    // the unembedded Arial are taken for 1 and 2 while glyphs 19 to 28 share one width, as digits
    // do; unequal widths rule that out.
    const Case cases[] = {
        {simple, "2 beginbfchar <41> <fb03> <42> <d835dc00> endbfchar", "(ABC)", "ffi𝐀C"},
        {simple, "2 beginbfchar <41> <0000> <42> <00ad> endbfchar", "(AB)", "A-"},
        {simple, "1 beginbfrange <41> <43> <05d0> endbfrange", "(12 CBA)", "אבג 12"},
        {simple + "/Encoding<</Differences[1/f_i/uni20AC/two.sc/oneoldstyle/G4B/C85]>>", "",
         "<010203040506>", "fi€21KU"},
        {simple + "/Encoding<</Differences[49/g77]>>", "", "(1)", "\uFFFD", false},
        {simple + "/Encoding/WinAnsiEncoding", "", "(\\200\\255\\047)", "€-'"},
        {"/Subtype/Type1/BaseFont/ZapfDingbats", "", "(4)", "✔"},
        {composite("UniGB-UCS2-H", ""), "", "<4e2d6587>", "中文"},
        {composite("Identity-H", "/CIDSystemInfo<</Registry(Adobe)/Ordering(Japan1)>>"), "",
         "<0cd40e8a>", "日本"},
        {composite("Identity-H", "/BaseFont/Arial/W[19 28 556]"), "", "<00140015>", "12", false},
        // A subset with its own glyph order must not be read as digits.
        {composite("Identity-H", "/BaseFont/Arial/W[19[222 833 500 722 278]]"), "", "<00140015>",
         "\uFFFD\uFFFD", false},
    };
    for (const Case& item : cases) {
        PdfBuilder pdf;
        // A null entry counts as absent in PDF, so fonts without a map can share the same
        // template.
        const std::string map = item.toUnicode.empty() ? "null" : pdf.addStream("", item.toUnicode);
        pdf.addPage(fmt::format("BT /F9 10 Tf 100 700 Td {} Tj ET", item.codes),
                    {.fonts = fmt::format("/F9<<{}/ToUnicode {}>>", item.font, map)});
        const PageRecords page = readPage(pdf.build());
        EXPECT_THAT(page.strings(), ElementsAre(item.text)) << item.font;
        EXPECT_EQ(page.problems.empty(), item.certain) << item.font;
    }
}

TEST(TextRecords, ShareALigaturesAdvance) {
    const TxtTD text =
        show("/F9 10 Tf (\\256) Tj", {.fonts = "/F9<</BaseFont/Helvetica>>"}).texts.at(0);
    EXPECT_EQ(text.text, u"fi");
    EXPECT_THAT(text.advances, ElementsAre(2.5, 5));
}

TEST(TextRecords, DescribeTheirFont) {
    struct Case {
        const char* font;
        const char* name;
        const char16_t* family;
        int flags;
        int style;
    };
    // Without a descriptor the flags are derived from the font: 32 for nonsymbolic, plus 2 for
    // serifs and 1 for fixed pitch, so Courier has 35. A subset prefix such as ABCDEF+ is removed
    // from the name. Where a descriptor exists, its flags are kept, and its weight and italic
    // angle set the style.
    const Case cases[] = {
        {"/BaseFont/Helvetica", "Helvetica", u"Helvetica", 32, 0},
        {"/BaseFont/Courier-Oblique", "Courier-Oblique", u"Courier New", 35, kStyleItalic},
        {"/BaseFont/ABCDEF+TimesNewRomanPS-BoldMT", "TimesNewRomanPS-BoldMT", u"Times New Roman",
         34, kStyleBold},
        {"/BaseFont/F1/FontDescriptor<</Flags 4/FontWeight 700/ItalicAngle -12>>", "F1", u"F1", 4,
         kStyleBold | kStyleItalic},
    };
    for (const Case& item : cases) {
        const PageRecords page = show("(a) Tj /F9 10 Tf 0 -20 Td (b) Tj",
                                      {.fonts = fmt::format("/F9<<{}>>", item.font)});
        // Text 0 is the "a" in the default font; the drop of 20 puts the "b" into a record of its
        // own.
        const TxtTD& text = page.texts.at(1);
        EXPECT_EQ(page.fonts.at(text.fontIndex).name, item.name);
        EXPECT_EQ(page.fonts.at(text.fontIndex).flags, item.flags) << item.name;
        EXPECT_EQ(text.fontName, item.family);
        EXPECT_EQ(text.style, item.style) << item.name;
        EXPECT_EQ(text.language, kLanguageEnglish);
    }
}

TEST(TextRecords, OfBitmapFontsHaveTheSizeThatIsSeen) {
    const auto page =
        show("/F9 0.12 Tf (AA) Tj",
             {.fonts = "/F9<</Subtype/Type3/FontMatrix[1 0 0 -1 0 0]/FirstChar 65/Widths[46]>>"});
    EXPECT_NEAR(page.texts.at(0).fontSize, 10, 1);
}

// The number starts inside the clip square, which ends at x = 120, and runs out of it, yet is kept
// whole. Q lifts the clip before the last text, so that one is dropped for lying off the page and
// not for the clip.
TEST(TextRecords, AreDroppedOnlyWhenWhollyUnseen) {
    const auto page =
        readContent("q 100 100 20 20 re W n " + textAt(102, 105, "1,234,567.89") +
                    textAt(300, 300, "clipped") + "Q " + textAt(700, 100, "off the page"));
    EXPECT_THAT(page.strings(), ElementsAre("1,234,567.89"));
}

TEST(TextRecords, LeaveOutHiddenLayers) {
    PdfBuilder pdf;
    const std::string metric = pdf.addObject("<</Type/OCG>>");
    const std::string imperial = pdf.addObject("<</Type/OCG>>");
    pdf.addCatalogEntries(
        fmt::format("/OCProperties<</OCGs[{0} {1}]/D<</OFF[{1}]>>>>", metric, imperial));
    // The marked content nested in layer B has an EMC of its own, which must not end the hidden
    // layer, or "inch" would appear. C is visible because its expression negates the layer that is
    // off.
    pdf.addPage("/OC/A BDC " + textAt(9, 9, "mm") + "EMC /OC/B BDC /P<</MCID 1>>BDC EMC " +
                    textAt(9, 9, "inch") + "EMC /OC/C BDC " + textAt(9, 90, "not inch") + "EMC",
                {.resources = fmt::format("/Properties<</A {0}/B {1}/C<</VE[/Not {1}]>>>>", metric,
                                          imperial)});
    EXPECT_THAT(readPage(pdf.build()).strings(), ElementsAre("mm", "not inch"));
}

TEST(TextRecords, IncludeWhatFormFieldsShow) {
    PdfBuilder pdf;
    const auto drawn = pdf.addStream("/BBox[0 0 50 10]", textAt(5, 2, "drawn", 5));
    // The second field is hidden by flag 2. The third has no appearance, so its text comes from
    // the value inherited from its parent. The fourth is a password field (8192), whose value must
    // stay out of the records.
    pdf.addPage("", {.entries = fmt::format(
                         "/Annots[<</Subtype/Widget/Rect[100 700 200 720]/AP<</N {0}>>>>"
                         "<</Subtype/Widget/Rect[100 600 200 620]/F 2/AP<</N {0}>>>>"
                         "<</Subtype/Widget/Rect[100 500 200 520]/Parent<</FT/Tx/V(1,250.00)>>>>"
                         "<</Subtype/Widget/Rect[100 400 200 420]/FT/Tx/Ff 8192/V(secret)>>]",
                         drawn)});
    const PageRecords page = readPage(pdf.build());
    ASSERT_THAT(page.strings(), ElementsAre("drawn", "1,250.00"));
    // The appearance box of 50 by 10 fills a rectangle of 100 by 20, so it doubles: x is 100 + 2 *
    // 5 = 110 and the baseline is 700 + 2 * 2 = 704. Measured down from the top of a page 842
    // high, that is 138.
    EXPECT_EQ(page.texts[0].origin, (FloatPoint{110, 138}));
    EXPECT_FLOAT_EQ(page.texts[0].fontSize, 10);
}

TEST(TextRecords, CanBeSortedByPlace) {
    // b lies one unit above a, yet sorts after it: so small a difference counts as the same line,
    // where the left one comes first. The filled square is there to show that sorted reading
    // leaves paths out.
    const std::string pdf = onePagePdf("0 0 9 9 re f " + textAt(50, 600, "c") +
                                       textAt(300, 701, "b") + textAt(50, 700, "a"));
    const ContentHandle handle = openPdf(pdf);
    EXPECT_THAT(readPage(handle, 1, PageMode::Text).strings(), ElementsAre("c", "b", "a"));
    const PageRecords sorted = readPage(handle, 1, PageMode::TextByPosition);
    EXPECT_THAT(sorted.strings(), ElementsAre("a", "b", "c"));
    EXPECT_THAT(sorted.paths, IsEmpty());
}

}  // namespace
}  // namespace tabulon::platform
