// Japanese text, horizontal and vertical, and the styles that the writer draws itself.
#include <regex>

#include "common/unicode.h"
#include "inkwell/api/c_pdf.h"
#include "inkwell/text/font_faces.h"
#include "tests/inkwell/test_pdf.h"
#include "tests/inkwell/text_fonts.h"

namespace inkwell::test {
namespace {

using testing::HasSubstr;

// Shows text through the writer's C API, closes the document and reads it back, comparing page
// content, font objects, extracted text and glyph positions with what the calls asked for. The
// usual path is to set options, open the document and a page, choose direction and font, place and
// show the text, close, and then inspect. Embedding options go in between opening the document and
// creating its first page, as the callers of this helper do. The checks look fonts up as F1 and
// F2, so reordering the calls that show text can change which font a check reads.
void embedAll(TestPdf& pdf) {
    const PL_EmbedOptionTD options{PL_EMBED_ALL, 0, nullptr, true, true, false, false};
    ASSERT_EQ(pl_PutEmbOpt(pdf, &options), PL_OK);
}

// One combination of PDF version and embedding with the CMap it should lead to. The encoding is a
// stem: the test appends "-H" for the horizontal font and "-V" for the vertical one, so
// "UniJIS-UCS2" is looked for as "/Encoding/UniJIS-UCS2-H" in F1.
struct CjkCase {
    PL_Version version;
    // False leaves the embedding options as the writer has them by default, where a predefined
    // CMap is expected; true calls embedAll, where Identity is. The font descriptor must hold a
    // CIDSet either way.
    bool embedded;
    const char* encoding;
};

class JapaneseText : public testing::TestWithParam<CjkCase> {};

// Shows one horizontal and one vertical piece with the same face. The direction is part of the
// font's encoding, so the page must end up with two font resources, F1 for the first piece and F2
// for the second.
TEST_P(JapaneseText, ExtractsAsShownHorizontallyAndVertically) {
    const CjkCase& param = GetParam();
    TestPdf pdf(param.version);
    pdf.compress();
    pdf.open();
    if (param.embedded) embedAll(pdf);
    ASSERT_EQ(pl_CreatePage(pdf), PL_OK);
    selectFont(pdf, u"IPAGothic", 12);
    pl_TextTo(pdf, 10, 180);
    ASSERT_EQ(pl_ShowTextU(pdf, u"日本語のテキスト"), PL_OK);
    ASSERT_EQ(pl_SetWriteDirect(pdf, PL_WRITE_DOWNWARD, false), PL_OK);
    // Selected again after the change of direction, so that the text below is measured and shown
    // with the vertical form of the face.
    selectFont(pdf, u"IPAGothic", 12);
    // Receives the length along the writing direction, which here runs down the page: three
    // characters at size 12 give 3 × 12 = 36.
    float height = 0;
    ASSERT_EQ(pl_GetStrWidthU(pdf, u"縦書き", &height), PL_OK);
    EXPECT_FLOAT_EQ(height, 36);  // Upright glyphs advance by a whole em.
    pl_TextTo(pdf, 150, 160);
    ASSERT_EQ(pl_ShowTextU(pdf, u"縦書き"), PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(pdf.render().warnings, "");
    EXPECT_EQ(singleSpaced(pdf.text()), "日本語のテキスト 縦書き");
    EXPECT_EQ(extractedText(pdf.path()), "日本語のテキスト 縦書き");
    EXPECT_THAT(pdf.show("pages/1/Resources/Font/F1"),
                HasSubstr(std::string("/Encoding/") + param.encoding + "-H"));
    EXPECT_THAT(pdf.show("pages/1/Resources/Font/F2"),
                HasSubstr(std::string("/Encoding/") + param.encoding + "-V"));
    // The loop variable is a std::string, not auto, because the path below is joined with +, which
    // two character pointers do not have. Array entries in these paths count from 1, so
    // DescendantFonts/1 is the first and sole descendant.
    for (const std::string font : {"F1", "F2"}) {
        EXPECT_THAT(
            pdf.show("pages/1/Resources/Font/" + font + "/DescendantFonts/1/FontDescriptor"),
            HasSubstr("/CIDSet"));
    }
}

// U+20B9F is written as its surrogate pair D842 DF9F between 65E5 and 672C, all in one string of
// one font. No ToUnicode map is expected, since readers know the predefined CMap and can get from
// its codes to the text; both extractions check that they do.
TEST(JapaneseText, ACharacterBeyondTwoByteCodesLeavesTheTextToThePredefinedCMap) {
    TestPdf pdf(PL_PDF_1_7);
    pdf.openWithPage();
    selectFont(pdf, u"IPAGothic", 12);
    pl_TextTo(pdf, 10, 180);
    ASSERT_EQ(pl_ShowTextU(pdf, u"日\U00020B9F本"), PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_THAT(pdf.content(), HasSubstr("<65E5D842DF9F672C> Tj"));
    EXPECT_EQ(pdf.show("pages/1/Resources/Font/F1/ToUnicode"), "null");
    EXPECT_EQ(singleSpaced(pdf.text()), "日\U00020B9F本");
    EXPECT_EQ(extractedText(pdf.path()), "日\U00020B9F本");
}

// Runs each text twice: first with missing glyphs tolerated, where the call succeeds and the unit
// can be asked for afterwards, then with them reported as an error. Both texts contain the unit
// DFB7, alone or as the second half of U+20BB7 (D842 DFB7), so one check on the content serves for
// both.
TEST(JapaneseText, AUnitThatThePredefinedCMapCannotTakeShowsTheMissingGlyphAndKeepsTheRest) {
    // A lone surrogate in any CMap, and a pair in one of two-byte codes.
    const std::u16string lone{u'x', char16_t{0xDFB7}, u'y'};
    for (const auto& [version, text] :
         {std::pair{PL_PDF_1_7, lone}, std::pair{PL_PDF_1_4, std::u16string(u"x\U00020BB7y")}}) {
        TestPdf pdf(version);
        pdf.openWithPage();
        selectFont(pdf, u"IPAGothic", 12);
        pl_TextTo(pdf, 10, 180);
        EXPECT_EQ(pl_ShowTextU(pdf, text.c_str()), PL_OK);
        // Zero is no surrogate, so the check below also fails if the call leaves the variable
        // untouched.
        char16_t missing = 0;
        pl_GetMissGlyphChar(pdf, &missing);
        EXPECT_TRUE(tabulon::isLowSurrogate(missing) || tabulon::isHighSurrogate(missing));
        // From here on a missing glyph makes the same call fail instead of drawing a substitute.
        pl_PutMissGlyphOpt(pdf, true);
        EXPECT_EQ(pl_ShowTextU(pdf, text.c_str()), PL_ERR_GLYPH_NOT_FOUND);
        // The error above is intended, so the document is closed with the variant that accepts
        // failed calls.
        ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
        EXPECT_THAT(pdf.content(), HasSubstr("<0078"));
        EXPECT_THAT(pdf.content(), testing::Not(HasSubstr("DFB7")));
        const std::string shown = pdf.text();
        EXPECT_NE(shown.find('y'), std::string::npos) << version << ": " << shown;
    }
}

// Checks that a character without a code is neither dropped nor split into two glyphs: it must
// give one glyph 0 that still carries its text and takes its measured width. The version decides
// how much is missing: U+20BB7 has a code at PDF 1.7 but none at 1.3 or 1.4, and the emoji has
// none in these cases.
TEST(JapaneseText, ACharacterThatThePredefinedCMapTakesAsNoCodeIsOneMissingGlyphWithItsText) {
    // UCS-2 CMaps take no character beyond the basic plane; UTF-16 ones only those of their
    // character collection, which the emoji is not in.
    const std::u16string text = u"x\U00020BB7y\U0001F600z";
    const struct {
        PL_Version version;
        PL_TxtWrtModeE mode;
        // The characters expected as glyph 0, as UTF-8 and in the order of the text, since the
        // list is compared element by element.
        std::vector<std::string> missing;
    } cases[] = {
        {PL_PDF_1_3, PL_WRITE_HORIZONTAL, {"\U00020BB7", "\U0001F600"}},
        {PL_PDF_1_4, PL_WRITE_HORIZONTAL, {"\U00020BB7", "\U0001F600"}},
        {PL_PDF_1_4, PL_WRITE_DOWNWARD, {"\U00020BB7", "\U0001F600"}},
        {PL_PDF_1_7, PL_WRITE_HORIZONTAL, {"\U0001F600"}},
    };
    for (const auto& [version, mode, missing] : cases) {
        TestPdf pdf(version);
        pdf.openWithPage();
        ASSERT_EQ(pl_SetWriteDirect(pdf, mode, false), PL_OK);
        selectFont(pdf, u"IPAGothic", 12);
        float emojiWidth = 0;
        ASSERT_EQ(pl_GetStrWidthU(pdf, u"\U0001F600", &emojiWidth), PL_OK);
        pl_TextTo(pdf, 10, 180);
        ASSERT_EQ(pl_ShowTextU(pdf, text.c_str()), PL_OK);
        ASSERT_TRUE(pdf.closesSoundly());
        pdf.render();  // Without a warning from mutool.

        // One glyph for each character: the missing glyph, glyph 0, where the CMap has no code.
        const std::string trace = outputOf({"mutool", "trace", pdf.path(), "1"});
        // The first group is the text that the glyph stands for, the second its glyph id. The
        // iterator below refers to both the regex and the trace string, so both must outlive the
        // loop.
        const std::regex glyph("<g unicode=\"([^\"]*)\" glyph=\"([^\"]*)\"");
        std::vector<std::string> shown, zeros;
        for (auto it = std::sregex_iterator(trace.begin(), trace.end(), glyph);
             it != std::sregex_iterator(); ++it) {
            shown.push_back((*it)[1]);
            if ((*it)[2] == "0") zeros.push_back((*it)[1]);
        }
        // Five entries for seven UTF-16 units: each surrogate pair has to come out as one glyph
        // with one character.
        EXPECT_THAT(shown, testing::ElementsAre("x", "\U00020BB7", "y", "\U0001F600", "z"))
            << version;
        EXPECT_EQ(zeros, missing) << version;
        // The checks below are for a horizontal line. In a column the advance runs along y, so the
        // difference in x would say nothing about the width.
        if (mode != PL_WRITE_HORIZONTAL) continue;
        EXPECT_EQ(singleSpaced(pdf.text()), tabulon::toUtf8(text)) << version;
        EXPECT_EQ(extractedText(pdf.path()), tabulon::toUtf8(text)) << version;
        // The glyph takes the room that the character was measured with.
        const std::vector<GlyphPosition> positions = glyphPositions(pdf.path());
        ASSERT_EQ(positions.size(), 5U);
        // Index 3 is the emoji and index 4 the "z" after it, so the difference of their origins is
        // the advance that the emoji was really given.
        EXPECT_NEAR(positions[4].x - positions[3].x, emojiWidth, 0.01) << version;
    }
}

// Compares with the test above, where the missing glyph keeps its text. Here the pair becomes the
// single code 0000 in the same font, the string is split after it, and no second font F2 may
// appear.
TEST(JapaneseText, ACharacterThatThePredefinedCMapTakesAsNoCodeIsOneCodeWhereNotEmbedded) {
    // Without its program, no font can give the missing glyph a code of its own.
    TestPdf pdf(PL_PDF_1_4);
    pdf.open();
    // The mode embeds listed faces, but the list is null and its count 0, so IPAGothic stays
    // outside the file.
    const PL_EmbedOptionTD options{PL_EMBED_LISTED, 0, nullptr, true, false, false, false};
    ASSERT_EQ(pl_PutEmbOpt(pdf, &options), PL_OK);
    ASSERT_EQ(pl_CreatePage(pdf), PL_OK);
    selectFont(pdf, u"IPAGothic", 12);
    pl_TextTo(pdf, 10, 180);
    ASSERT_EQ(pl_ShowTextU(pdf, u"x\U00020BB7y"), PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_THAT(pdf.content(), HasSubstr("<00780000> Tj <0079> Tj"));
    EXPECT_EQ(pdf.show("pages/1/Resources/Font/F2"), "null");
}

// A long text is divided over several strings in the content. A pair cut in the middle would leave
// half a four-byte code at the end of one string, so the cut has to move to before the pair: the
// first string ends with the last "a" (0061) and the next starts with D842DFB7.
TEST(JapaneseText, AStringCutAtItsMostCodesKeepsASurrogatePairWhole) {
    TestPdf pdf(PL_PDF_1_7);
    pdf.openWithPage();
    selectFont(pdf, u"IPAGothic", 1);
    pl_TextTo(pdf, 5, 100);
    // The pair's first unit would be the last code of the first string.
    std::u16string text(240, u'a');
    // The \U escape takes exactly eight hexadecimal digits, so the final "b" is a letter of its
    // own and shows up as 0062 after the pair.
    text += u"\U00020BB7b";
    ASSERT_EQ(pl_ShowTextU(pdf, text.c_str()), PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_THAT(pdf.content(), HasSubstr("0061> Tj <D842DFB70062> Tj"));
    pdf.render();
    EXPECT_EQ(singleSpaced(pdf.text()), tabulon::toUtf8(text));
    EXPECT_EQ(extractedText(pdf.path()), tabulon::toUtf8(text));
}

// Without embedding the version picks the CMap, two-byte UCS2 at PDF 1.4 and UTF16 at 1.7; with
// embedding Identity takes its place, as the codes are then glyph ids.
INSTANTIATE_TEST_SUITE_P(Fonts, JapaneseText,
                         testing::Values(CjkCase{PL_PDF_1_4, false, "UniJIS-UCS2"},
                                         CjkCase{PL_PDF_1_7, false, "UniJIS-UTF16"},
                                         CjkCase{PL_PDF_1_7, true, "Identity"}));

// A face with a sample of its script. As in CjkCase the encoding is a stem, to which the test adds
// "-H".
struct FaceCase {
    const char16_t* face;
    const char16_t* text;
    const char* encoding;  ///< Of the face's CMap at PDF 1.7.
    bool embedded;
};

class ChineseAndKoreanText : public testing::TestWithParam<FaceCase> {};

// Shows the same sample across and then down the page, so both readers must return it twice with a
// space between. The encoding is checked on F1, the horizontal font.
TEST_P(ChineseAndKoreanText, TakeTheCMapOfTheirScript) {
    const FaceCase& param = GetParam();
    TestPdf pdf(PL_PDF_1_7);
    pdf.open();
    if (param.embedded) embedAll(pdf);
    ASSERT_EQ(pl_CreatePage(pdf), PL_OK);
    selectFont(pdf, param.face, 12);
    pl_TextTo(pdf, 10, 180);
    ASSERT_EQ(pl_ShowTextU(pdf, param.text), PL_OK);
    ASSERT_EQ(pl_SetWriteDirect(pdf, PL_WRITE_DOWNWARD, false), PL_OK);
    selectFont(pdf, param.face, 12);
    pl_TextTo(pdf, 150, 160);
    ASSERT_EQ(pl_ShowTextU(pdf, param.text), PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(pdf.render().warnings, "");
    const std::string text = tabulon::toUtf8(param.text);
    EXPECT_EQ(singleSpaced(pdf.text()), text + " " + text);
    EXPECT_EQ(extractedText(pdf.path()), text + " " + text);
    EXPECT_THAT(pdf.show("pages/1/Resources/Font/F1"),
                HasSubstr(std::string("/Encoding/") + param.encoding + "-H"));
}

// Each face runs with its predefined CMap and again embedded, where the expected encoding changes
// to Identity while the extracted text stays the same.
INSTANTIATE_TEST_SUITE_P(
    Fonts, ChineseAndKoreanText,
    testing::Values(FaceCase{u"WenQuanYi Micro Hei", u"中文文本", "UniJIS-UTF16", false},
                    FaceCase{u"WenQuanYi Micro Hei", u"中文文本", "Identity", true},
                    FaceCase{u"NanumGothic", u"한국어 텍스트", "UniKS-UTF16", false},
                    FaceCase{u"NanumGothic", u"한국어 텍스트", "Identity", true}));

// The shown characters differ from the text they stand for, so a reader that went by the CMap
// alone would extract the wrong text and a ToUnicode map is needed. The plain text shown
// afterwards has to extract as itself, even where it reuses a shown character.
TEST(CjkText, ClustersOnAPredefinedCMapExtractAsTheTextTheyStandFor) {
    const struct {
        PL_Version version;
        const char16_t* face;
        const char16_t* text;
        const char16_t* shown;
        // Each pair gives the start of a cluster in the text and in the shown string, counted in
        // UTF-16 units; a cluster runs to the next pair. With {0, 0}, {2, 1} the two units 平成
        // belong to the single ㍻. In the first case "Z" starts at 2, because U+20BB7 before it
        // takes two units.
        std::vector<PL_StrMapPairTD> clusters;
        // In the first case U+20BB7 stands for "A" in the clusters but for itself here, so one
        // code must give two different texts on the same page.
        const char16_t* plain;  ///< Shown after it, as it stands.
    } cases[] = {
        // A character beyond the basic plane is one code of four bytes on a UTF-16 CMap.
        {PL_PDF_1_7,
         u"IPAGothic",
         u"AB日本",
         u"\U00020BB7Z日本",
         {{0, 0}, {1, 2}, {2, 3}, {3, 4}},
         u"日\U00020BB7本"},
        {PL_PDF_1_4, u"IPAGothic", u"平成です", u"㍻です", {{0, 0}, {2, 1}, {3, 2}}, u"日本"},
        {PL_PDF_1_7,
         u"NanumGothic",
         u"주식회사 한국",
         u"㈜ 한국",
         {{0, 0}, {4, 1}, {5, 2}, {6, 3}},
         u"한국어"},
        {PL_PDF_1_4,
         u"NanumGothic",
         u"주식회사 한국",
         u"㈜ 한국",
         {{0, 0}, {4, 1}, {5, 2}, {6, 3}},
         u"한국어"},
    };
    for (const auto& [version, face, text, shown, clusters, plain] : cases) {
        TestPdf pdf(version);
        pdf.openWithPage();
        selectFont(pdf, face, 12);
        pl_TextTo(pdf, 10, 180);
        const int count = static_cast<int>(clusters.size());
        ASSERT_EQ(pl_ShowTextU2(pdf, text, shown, {count, clusters.data()}), PL_OK);
        pl_TextTo(pdf, 10, 160);
        ASSERT_EQ(pl_ShowTextU(pdf, plain), PL_OK);
        ASSERT_TRUE(pdf.closesSoundly());
        const std::string expected = tabulon::toUtf8(text) + " " + tabulon::toUtf8(plain);
        EXPECT_EQ(singleSpaced(pdf.text()), expected) << version;
        EXPECT_EQ(extractedText(pdf.path()), expected) << version;
        // The map splits the shown strings into codes as the font's own CMap does.
        std::string toUnicode;
        // Either font may be the one with the map, so both are tried. If neither has one, the
        // string stays empty and the check below fails.
        for (const std::string font : {"F1", "F2"}) {
            const std::string path = "pages/1/Resources/Font/" + font;
            if (pdf.show(path + "/ToUnicode") != "null")
                toUnicode = pdf.stream(path + "/ToUnicode");
        }
        // The expected version 1.4 string closes right after its second range, so a range of
        // four-byte codes cannot slip in there. At 1.7 the third range must be present, or readers
        // would split a pair into two codes.
        const bool utf16 = version == PL_PDF_1_7;
        EXPECT_THAT(toUnicode, HasSubstr(utf16 ? "\n3 begincodespacerange\n<0000> <D7FF>\n"
                                                 "<E000> <FFFF>\n<D800DC00> <DBFFDFFF>\n"
                                               : "\n2 begincodespacerange\n<0000> <D7FF>\n"
                                                 "<E000> <FFFF>\nendcodespacerange"));
    }
}

// Once a character is missing from the CMap, the rest of that text stays in the second font: the
// eight hexadecimal digits are two glyph ids, for the backslash and for 本. The next text starts on
// F1 again, where 本 is 672C.
TEST(JapaneseText, WhatTheCMapLacksGoesByGlyphIdToTheEndOfTheText) {
    TestPdf pdf(PL_PDF_1_7);
    pdf.openWithPage();
    pl_PutEncodeOpt(pdf, true);  // The face's own backslash is beyond the CMap.
    selectFont(pdf, u"IPAGothic", 10);
    pl_TextTo(pdf, 10, 100);
    ASSERT_EQ(pl_ShowTextU(pdf, u"日\\本"), PL_OK);
    pl_TextTo(pdf, 10, 80);
    ASSERT_EQ(pl_ShowTextU(pdf, u"本"), PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(singleSpaced(pdf.text()), "日\\本 本");
    const std::string content = pdf.content();
    // The pattern has to match the whole content, so extra operators would fail it too. Td moves
    // relative to the start of the previous line, hence 0 -20 for going from y 100 to y 80.
    EXPECT_THAT(content, testing::MatchesRegex("BT /F1 10 Tf 10 100 Td <65E5> Tj /F2 10 Tf "
                                               "<[0-9A-F]{8}> Tj /F1 10 Tf 0 -20 Td <672C> Tj ET"));
    EXPECT_THAT(pdf.show("pages/1/Resources/Font/F2"), HasSubstr("/Encoding/Identity-H"));
}

// What one run of mixedLine leaves behind, read from the closed file: the placed glyphs in order
// and the extracted text.
struct ShownLine {
    std::vector<GlyphPosition> glyphs;
    std::string text;
};

/// Two pieces of mixed text on one line, with spacing and a gap between them.
ShownLine mixedLine(bool embedded, PL_TxtWrtModeE mode) {
    TestPdf pdf(PL_PDF_1_7);
    pdf.open();
    if (embedded) embedAll(pdf);
    // EXPECT instead of ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_EQ(pl_CreatePage(pdf), PL_OK);
    EXPECT_EQ(pl_SetWriteDirect(pdf, mode, false), PL_OK);
    selectFont(pdf, u"IPAPGothic", 10);
    // Character spacing of 0.5 and word spacing of 2. PDF viewers apply word spacing to the
    // one-byte code 32 and not to two-byte codes, so the spaces in this text are where two
    // encodings could most easily drift apart.
    pl_SetTextParas(pdf, PL_OP_Tc, 0.5F);
    pl_SetTextParas(pdf, PL_OP_Tw, 2);
    const float x = mode == PL_WRITE_HORIZONTAL ? 5.0F : 100.0F, y = 195;
    pl_TextTo(pdf, x, y);
    const char16_t* first = u"縦書き AB「テスト」";
    float length = 0;
    EXPECT_EQ(pl_GetStrWidthU(pdf, first, &length), PL_OK);
    EXPECT_EQ(pl_ShowTextU(pdf, first), PL_OK);
    // The second piece starts 15 beyond the measured end of the first: at 5 + length + 15 across
    // the page, or at 195 - length - 15 down it. A wrong measurement therefore shifts all glyphs
    // of the second piece.
    const float gap = 15;
    if (mode == PL_WRITE_HORIZONTAL)
        pl_TextTo(pdf, x + length + gap, y);
    else
        pl_TextTo(pdf, x, y - length - gap);
    EXPECT_EQ(pl_ShowTextU(pdf, u"x y、日本"), PL_OK);
    EXPECT_TRUE(pdf.closesSoundly());
    return {glyphPositions(pdf.path()), singleSpaced(pdf.text())};
}

// Writes the same line through the predefined CMap and through glyph ids, and takes the first as
// the reference for the second, glyph by glyph and in both directions.
TEST(JapaneseText, GlyphsByGlyphIdStandWhereTheCMapPutsThem) {
    for (const PL_TxtWrtModeE mode : {PL_WRITE_HORIZONTAL, PL_WRITE_DOWNWARD}) {
        const ShownLine encoded = mixedLine(false, mode);
        const ShownLine embedded = mixedLine(true, mode);
        EXPECT_EQ(embedded.text, encoded.text);
        // Eleven glyphs from the first piece and six from the second, spaces included. The sizes
        // are asserted before the loop, which indexes both lists with one counter.
        ASSERT_EQ(encoded.glyphs.size(), 17U) << encoded.text;
        ASSERT_EQ(embedded.glyphs.size(), encoded.glyphs.size());
        for (std::size_t i = 0; i < encoded.glyphs.size(); ++i) {
            const GlyphPosition& want = encoded.glyphs[i];
            EXPECT_EQ(embedded.glyphs[i].unicode, want.unicode) << i;
            EXPECT_NEAR(embedded.glyphs[i].x, want.x, 0.01) << mode << " " << want.unicode;
            EXPECT_NEAR(embedded.glyphs[i].y, want.y, 0.01) << mode << " " << want.unicode;
        }
    }
}

/// Embedded IPAGothic at size 10, written down the page from (100, 150).
void startDownwardText(TestPdf& pdf) {
    // Expects a document that is not yet open and leaves it ready for a call that shows text. A
    // failed ASSERT ends this helper alone, and the calling test carries on after it.
    pdf.open();
    embedAll(pdf);
    ASSERT_EQ(pl_CreatePage(pdf), PL_OK);
    ASSERT_EQ(pl_SetWriteDirect(pdf, PL_WRITE_DOWNWARD, false), PL_OK);
    selectFont(pdf, u"IPAGothic", 10);
    pl_TextTo(pdf, 100, 150);
}

// Mixes two ideographs with two Latin letters in one call and checks both the turning and the
// horizontal placement of the column.
TEST(VerticalText, TurnsLatinAndKeepsEastAsianUpright) {
    TestPdf pdf(PL_PDF_1_7);
    startDownwardText(pdf);
    ASSERT_EQ(pl_ShowTextU(pdf, u"縦AB書"), PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());
    // This matrix turns the text a quarter clockwise, so that its baseline runs down the page.
    EXPECT_THAT(pdf.content(), HasSubstr(" 0 -1 1 0 "));
    EXPECT_EQ(extractedText(pdf.path()).find("縦"), 0U);

    // The turned Latin letters stand on the line. The upright ones are centred beside it, by the
    // middle of the face's box where the face's ascent and descent make the em.
    const std::string descriptor =
        pdf.show("pages/1/Resources/Font/F1/DescendantFonts/1/FontDescriptor");
    std::smatch box, ascent, descent;
    ASSERT_TRUE(std::regex_search(descriptor, box,
                                  std::regex(R"(/FontBBox\[(-?\d+) (-?\d+) (-?\d+) (-?\d+)\])")));
    ASSERT_TRUE(std::regex_search(descriptor, ascent, std::regex(R"(/Ascent (-?\d+))")));
    ASSERT_TRUE(std::regex_search(descriptor, descent, std::regex(R"(/Descent (-?\d+))")));
    // The four groups are left, bottom, right and top of the box, so 2 and 4 are the vertical
    // limits.
    const double bottom = std::stod(box[2]), top = std::stod(box[4]);
    const double height = top - bottom;
    // Scales the box to a cell in which ascent minus descent is 1000. With a box from -200 to 800,
    // ascent 800 and descent -200, height and cell height are both 1000, the second term of the
    // middle is 0 and the middle is 600 / 1000 / 2 = 0.3 em. At size 10 the ideograph's origin
    // would then be at 100 + 3 - 5 = 98.
    const double cellHeight = height * 1000 / (std::stod(ascent[1]) - std::stod(descent[1]));
    const double middle =
        (top + bottom) / height / 2 - (height - cellHeight) / cellHeight * (bottom / height);
    const std::vector<GlyphPosition> glyphs = glyphPositions(pdf.path());
    ASSERT_EQ(glyphs.size(), 4U);
    EXPECT_NEAR(glyphs[1].x, 100, 0.01);                    // A
    EXPECT_NEAR(glyphs[0].x, 100 + middle * 10 - 5, 0.01);  // 縦, by its origin half an em left
    EXPECT_NEAR(glyphs[3].x, glyphs[0].x, 0.01);
}

// The caller passes glyph ids, so the direction of each glyph has to be decided from the text that
// its cluster points to.
TEST(VerticalText, StandsAGlyphUprightIfTheTextItStandsForIsEastAsian) {
    FontFaces faces;
    const qlf::FS_FontInfo& face = *faces.GetFontInfo({u"IPAGothic", {}}).info;
    // The second value is the advance in thousandths of an em. At size 10 the "A" takes 500 / 1000
    // × 10 = 5 of the column, which is the 5 subtracted in the last check.
    const PL_GlyphTD glyphs[] = {{*face.getGlyphID(u'A', false), 500},
                                 {*face.getGlyphID(u'\u65E5', false), 1000}};
    TestPdf pdf(PL_PDF_1_7);
    startDownwardText(pdf);
    const PL_StrMapPairTD clusters[] = {{0, 0}, {1, 1}};
    ASSERT_EQ(pl_ShowTextGI(pdf, u"A日", {2, glyphs}, {2, clusters}), PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());
    std::string text = extractedText(pdf.path());
    std::erase(text, ' ');  // Readers part turned text from upright text.
    EXPECT_EQ(text, "A日");
    // The Latin letter is turned and stands on the line; the ideograph below it is upright.
    const std::vector<GlyphPosition> placed = glyphPositions(pdf.path());
    ASSERT_EQ(placed.size(), 2U);
    EXPECT_NEAR(placed[0].x, 100, 0.01);
    EXPECT_NEAR(placed[0].y, 150, 0.01);
    EXPECT_LT(placed[1].x, 100);
    // Below the turned glyph, half an em wide, it hangs 0.88 em below its origin.
    EXPECT_NEAR(placed[1].y, 150 - 5 - 8.8, 0.01);
}

class ProportionalVerticalText : public testing::TestWithParam<bool> {};

// Brackets, commas and stops have vertical advances of their own in this face. The test measures a
// run of them, shows it, and then uses the position of a further glyph to see that the drawn
// length equals the measured one, with and without embedding.
TEST_P(ProportionalVerticalText, AdvancesByTheFacesOwnVerticalMetrics) {
    TestPdf pdf(PL_PDF_1_7);
    pdf.open();
    if (GetParam()) embedAll(pdf);
    ASSERT_EQ(pl_CreatePage(pdf), PL_OK);
    ASSERT_EQ(pl_SetWriteDirect(pdf, PL_WRITE_DOWNWARD, false), PL_OK);
    selectFont(pdf, u"IPAPGothic", 10);
    pl_TextTo(pdf, 100, 190);
    // The view covers a whole literal, so data() ends in a null character as the C functions need;
    // a view of a part of a string would not.
    const std::u16string_view text = u"「あ」、。ー";
    float height = 0;
    ASSERT_EQ(pl_GetStrWidthU(pdf, text.data(), &height), PL_OK);
    EXPECT_LT(height, 50);  // Brackets and stops take less than an em.
    ASSERT_EQ(pl_ShowTextU(pdf, text.data()), PL_OK);
    // Shown without a new position, so it continues at y = 190 - height, where the first text
    // ended.
    ASSERT_EQ(pl_ShowTextU(pdf, u"中"), PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());
    const std::vector<GlyphPosition> glyphs = glyphPositions(pdf.path());
    ASSERT_EQ(glyphs.size(), 7U);
    // A full-width ideograph hangs 0.88 em below its origin.
    EXPECT_EQ(glyphs[6].unicode, "中");
    EXPECT_NEAR(glyphs[6].y, 190 - height - 8.8, 0.02);
    // W2 holds the vertical metrics of single glyphs. Without it a viewer would advance each of
    // them by the font's default.
    EXPECT_THAT(pdf.show("pages/1/Resources/Font/F2/DescendantFonts/1"), HasSubstr("/W2"));
    EXPECT_EQ(singleSpaced(pdf.text()), "「あ」、。ー中");
}

INSTANTIATE_TEST_SUITE_P(Embedding, ProportionalVerticalText, testing::Bool());

// The second piece is placed exactly at the end of the first, two Courier letters of 6 each above
// y = 20. The writer should notice that and join both into one string under one matrix.
TEST(UpwardText, AdvancesUpTheLine) {
    TestPdf pdf;
    pdf.openWithPage();
    pl_SetWriteDirect(pdf, PL_WRITE_UPWARD, false);
    selectFont(pdf, u"Courier", 10);
    pl_TextTo(pdf, 100, 20);
    pl_ShowTextU(pdf, u"ab");  // 12 long: it ends at y = 32, where the next piece continues.
    pl_TextTo(pdf, 100, 32);
    pl_ShowTextU(pdf, u"cd");
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(pdf.content(), "BT /F1 10 Tf 0 1 -1 0 100 20 Tm (abcd) Tj ET");
}

// The expected mode 2 fills and strokes the glyphs, which thickens them, and 0.32492 is the
// tangent of 18 degrees. The second text asks for mode 3, which the emboldening must not replace;
// it is unseen on the page but still extracted.
TEST(SyntheticStyles, EmboldenAndSlantAnUprightRegularFace) {
    TestPdf pdf;
    pdf.openWithPage();
    selectFont(pdf, u"IPAGothic", 20, PL_FONT_ITALIC, 700);
    pl_TextTo(pdf, 10, 100);
    ASSERT_EQ(pl_ShowTextU(pdf, u"AB"), PL_OK);
    pl_SetTextParas(pdf, PL_OP_Tr, 3);
    pl_TextTo(pdf, 10, 50);
    ASSERT_EQ(pl_ShowTextU(pdf, u"CD"), PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());
    const std::string content = pdf.content();
    // Stroked in the fill colour, (1 + 200 × 0.005) × 0.01 × 20 wide, and slanted by 18 degrees.
    EXPECT_THAT(content, HasSubstr("0.4 w BT /F1 20 Tf 2 Tr 1 0 0.32492 1 10 100 Tm"));
    // Invisible text stays invisible.
    EXPECT_THAT(content, HasSubstr("3 Tr"));
    EXPECT_EQ(singleSpaced(pdf.text()), "AB CD");
}

TEST(SyntheticStyles, OutlineTheGlyphsInTheFillColourOfAnySpace) {
    TestPdf pdf;
    pdf.openWithPage();
    const PL_ColorSpaceTD calRgb{
        .kind = PL_CS_CAL_RGB,
        .calRGB = {{0.9505F, 1, 1.089F}, {}, {1, 1, 1}, {1, 0, 0, 0, 1, 0, 0, 0, 1}}};
    int space = 0;
    ASSERT_EQ(pl_LoadColorSpace(pdf, &calRgb, space), PL_OK);
    // Sets the fill space alone, as the lower-case operator says, so the CS and SC in the expected
    // content must come from the writer.
    ASSERT_EQ(pl_SetColorSpace(pdf, space, PL_OP_cs), PL_OK);
    ASSERT_EQ(pl_SetColor(pdf, PL_OP_sc, 0.2F, 0.4F, 0.6F, 0), PL_OK);
    selectFont(pdf, u"IPAGothic", 20, PL_FONT_NO_COLOR, 700);
    pl_TextTo(pdf, 10, 100);
    ASSERT_EQ(pl_ShowTextU(pdf, u"AB"), PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());
    // The stroke takes the fill's space and colour, and gets its own back after the text.
    EXPECT_THAT(pdf.content(),
                testing::MatchesRegex("/\\w+ cs 0.2 0.4 0.6 sc /\\w+ CS 0.2 0.4 0.6 SC 0.4 w BT "
                                      ".* 2 Tr .* Tj 0 G 1 w ET"));
    EXPECT_EQ(singleSpaced(pdf.text()), "AB");
}

// The skew and the ratio replace the built-in slant and stroke width. The italic style still
// slants by 18 degrees, so the caller's 0.5 must not appear in the last case. In the cases of
// weight 400 the matrix follows Tf directly, which shows that no stroking mode was set.
TEST(SyntheticStyles, TakeTheCallersSlantAndBoldness) {
    const struct {
        int style;
        int weight;
        const char* shown;
    } cases[] = {
        // (1 + 200 × 0.005) × 0.02 × 20 wide, and slanted by the given tangent.
        {PL_FONT_OBLIQUE, 700, "0.8 w BT /F1 20 Tf 2 Tr 1 0 0.5 1 10 100 Tm"},
        // Back-slant turns either slant the other way, the caller's when it is alone.
        {PL_FONT_BACKSLANT, 400, "BT /F1 20 Tf 1 0 -0.5 1 10 100 Tm"},
        {PL_FONT_BACKSLANT | PL_FONT_OBLIQUE, 400, "BT /F1 20 Tf 1 0 -0.5 1 10 100 Tm"},
        {PL_FONT_BACKSLANT | PL_FONT_ITALIC, 400, "BT /F1 20 Tf 1 0 -0.32492 1 10 100 Tm"},
    };
    for (const auto& [style, weight, shown] : cases) {
        TestPdf pdf;
        // Both settings are made on each new document before it is opened.
        ASSERT_EQ(pl_SetObliqueSkew(pdf, 0.5F), PL_OK);
        ASSERT_EQ(pl_SetBoldRatio(pdf, 0.02F), PL_OK);
        pdf.openWithPage();
        selectFont(pdf, u"IPAGothic", 20, style, weight);
        pl_TextTo(pdf, 10, 100);
        ASSERT_EQ(pl_ShowTextU(pdf, u"AB"), PL_OK);
        ASSERT_TRUE(pdf.closesSoundly());
        EXPECT_THAT(pdf.content(), HasSubstr(shown)) << style;
    }
}

// The expected content is exact, including order: double underline in red, thick dashed overline,
// then the strike-through, for which the dash and the width are set back. The lines come before BT
// because paths may not be drawn inside a text object. They run from 10 to 10 + 22.78 = 32.78.
TEST(Decorations, FollowTheTextInItsColourAndKind) {
    TestPdf pdf;
    pdf.openWithPage();
    PL_FontTD font =
        fontNamed(u"Helvetica", 10, PL_FONT_UNDERLINE | PL_FONT_OVERLINE | PL_FONT_STRIKE_THROUGH);
    font.underline = {PL_STROKE_DOUBLE, 0, {PL_CS_DEVICE_RGB, 1, 0, 0, 0}};
    font.overline = {PL_STROKE_DASHED_THICK, 0, {PL_CS_DEVICE_GRAY, 0, 0, 0, 0}};
    ASSERT_EQ(pl_SetFont(pdf, &font), PL_OK);
    pl_TextTo(pdf, 10, 100);
    pl_ShowTextU(pdf, u"Hello");  // 22.78 long.
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(pdf.content(),
              "1 0 0 RG 0.5 w 10 99.25 m 32.78 99.25 l 10 98.25 m 32.78 98.25 l S 0 G [ 3.75 1.5 ] "
              "0 d 1 w 10 108.75 m 32.78 108.75 l S [ ] 0 d 0.5 w 10 102.5 m 32.78 102.5 l S BT "
              "/F1 10 Tf 10 100 Td (Hello) Tj ET");
}

// Two upright glyphs at size 20 make a column of 40, so both lines run from y 190 to 150.
TEST(Decorations, FrameAColumnOfUprightGlyphs) {
    TestPdf pdf(PL_PDF_1_7);
    pdf.openWithPage();
    ASSERT_EQ(pl_SetWriteDirect(pdf, PL_WRITE_DOWNWARD, false), PL_OK);
    selectFont(pdf, u"IPAGothic", 20, PL_FONT_UNDERLINE | PL_FONT_OVERLINE);
    pl_TextTo(pdf, 100, 190);
    ASSERT_EQ(pl_ShowTextU(pdf, u"縦書"), PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());
    // Each line runs down the page, from its own x.
    const std::string content = pdf.content();
    // The back-reference demands the same x at both ends, so a slanted or horizontal line does not
    // match.
    const std::regex line(R"((-?[\d.]+) 190 m \1 150 l S)");
    std::vector<double> lines;
    for (auto it = std::sregex_iterator(content.begin(), content.end(), line);
         it != std::sregex_iterator(); ++it)
        lines.push_back(std::stod((*it)[1]));
    ASSERT_EQ(lines.size(), 2U) << content;
    const std::vector<GlyphPosition> glyphs = glyphPositions(pdf.path());
    ASSERT_EQ(glyphs.size(), 2U);
    // The glyphs, a whole em wide from their origin, lie between the underline and the overline.
    EXPECT_LT(lines[0], glyphs[0].x);
    EXPECT_GT(lines[1], glyphs[0].x + 20);
}

// Changes the text matrix and the page matrix between pieces. "c" follows two letters of 0.6 ×
// 6.56 = 3.936, at x = 17.872, which the matrix doubles to 35.744, just as y goes from 100 to 200.
// The change of the page matrix has to end the text object, since cm is not allowed inside one.
TEST(TextState, EachPieceKeepsTheStateItWasShownIn) {
    TestPdf pdf;
    pdf.openWithPage();
    selectFont(pdf, u"Courier", 10, PL_FONT_SUPERSCRIPT);
    pl_TextTo(pdf, 10, 100);
    pl_ShowTextU(pdf, u"a");
    pl_ShowTextU(pdf, u"b");  // Both raised once, in one string.
    pl_SetTm(pdf, 2, 0, 0, 2, 0, 0);
    pl_ShowTextU(pdf, u"c");  // Only this one is scaled, and so is its position.
    pl_SetCm(pdf, 1, 0, 0, 1, 50, 0);
    pl_TextTo(pdf, 5, 5);
    pl_ShowTextU(pdf, u"d");
    pl_ShowTextU(pdf, u"e");  // Continues after "d", not at the origin.
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(pdf.content(),
              "BT /F1 6.56 Tf 7.4 Ts 10 100 Td (ab) Tj 2 0 0 2 35.744 200 Tm (c) Tj ET 1 0 0 1 "
              "50 0 cm BT /F1 6.56 Tf 2 0 0 2 10 10 Tm (de) Tj ET");
}

// The mirrored matrix stays in force within the text object, so the writer has to state the
// identity explicitly for "b". A plain Td of 0 -50 would be taken through the mirrored matrix and
// move the letter up to 150 instead of down to 50.
TEST(TextState, FlippingBackRestoresTheIdentity) {
    TestPdf pdf;
    pdf.openWithPage();
    selectFont(pdf, u"Courier", 10);
    pl_SetWriteDirect(pdf, PL_WRITE_HORIZONTAL, true);
    pl_TextTo(pdf, 10, 100);
    pl_ShowTextU(pdf, u"a");
    pl_SetWriteDirect(pdf, PL_WRITE_HORIZONTAL, false);
    pl_TextTo(pdf, 10, 50);
    pl_ShowTextU(pdf, u"b");
    ASSERT_TRUE(pdf.closesSoundly());
    // Each letter stands where it was put, the first one mirrored.
    EXPECT_EQ(pdf.content(), "BT /F1 10 Tf 1 0 0 -1 10 100 Tm (a) Tj 1 0 0 1 10 50 Tm (b) Tj ET");
    const std::vector<GlyphPosition> glyphs = glyphPositions(pdf.path());
    ASSERT_EQ(glyphs.size(), 2U);
    EXPECT_NEAR(glyphs[0].y, 100, 0.01);
    EXPECT_NEAR(glyphs[1].y, 50, 0.01);
}

}  // namespace
}  // namespace inkwell::test
