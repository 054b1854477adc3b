// Text in the standard fonts: operators, widths, font objects and what readers extract.
#include <limits>
#include <utility>

#include "common/unicode.h"
#include "inkwell/api/c_pdf.h"
#include "platform/fontis/font_catalog.h"
#include "platform/fontis/font_info.h"
#include "tests/inkwell/test_pdf.h"
#include "tests/inkwell/text_fonts.h"

namespace inkwell::test {
namespace {

using testing::HasSubstr;

// Shows text through the pl_* calls and holds several views of it against each other: the widths
// that the writer measures, the operators in the page content, the font dictionaries, and the text
// and glyph positions that readers find. Where a piece follows another without a new position, its
// measured width must equal the advance that readers compute, so many expectations are sums of
// widths. A test sets the font and text parameters before it measures or shows, and closes the
// document before it reads. Tests that provoke errors close it with closesSoundlyDespiteFailures,
// as a recorded error would fail the stricter check.
float widthOf(TestPdf& pdf, const char16_t* text) {
    // Stays at -1 if the call writes no width, which no real text measures.
    float width = -1;
    EXPECT_EQ(pl_GetStrWidthU(pdf, text, &width), PL_OK) << pdf.errorMessage();
    return width;
}

/// Opens a page and shows the text at (10, 100) in the face.
void showOnAPage(TestPdf& pdf, std::u16string_view face, float size, const char16_t* text) {
    // Opens the document itself, so the caller must pass one that is not open yet. If the font
    // cannot be set, the ASSERT in selectFont leaves only selectFont, and the text is still tried.
    pdf.openWithPage();
    selectFont(pdf, face, size);
    pl_TextTo(pdf, 10, 100);
    pl_ShowTextU(pdf, text);
}

TEST(StandardFontText, ExtractsAsShownAndMeasuresByTheStandardWidths) {
    TestPdf pdf;
    pdf.openWithPage();
    selectFont(pdf, u"Helvetica", 10);
    // H 722, e 556, l 222, l 222, o 556 thousandths of the size, by the font's metric file.
    EXPECT_FLOAT_EQ(widthOf(pdf, u"Hello"), 22.78F);
    pl_TextTo(pdf, 20, 100);
    ASSERT_EQ(pl_ShowTextU(pdf, u"Hello"), PL_OK);
    // Continues where "Hello" ended, without a new position, so both calls must end up in a single
    // string.
    ASSERT_EQ(pl_ShowTextU(pdf, u" World \u00e9\u20ac"), PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(singleSpaced(pdf.text()), "Hello World é€");
    EXPECT_EQ(extractedText(pdf.path()), "Hello World é€");
    // The accented e and the euro sign are the WinAnsi codes 351 and 200, in octal.
    EXPECT_EQ(pdf.content(), "BT /F1 10 Tf 20 100 Td (Hello World \\351\\200) Tj ET");
    // No widths and no descriptor, because readers know the standard fonts by name; the next test
    // asks for both.
    EXPECT_EQ(pdf.show("pages/1/Resources/Font/F1"),
              "<</Type/Font/Subtype/Type1/BaseFont/Helvetica/Name/F1/Encoding/WinAnsiEncoding>>");
}

TEST(StandardFontText, AreDescribedInFullWhenTreatedLikeAnyOtherFont) {
    TestPdf pdf;
    pdf.open();
    // The options are put in place before the font is used, and turn the short dictionary of the
    // test above into a full one.
    const PL_EmbedOptionTD options{PL_EMBED_LISTED, 0, nullptr, true, true, false, true};
    ASSERT_EQ(pl_PutEmbOpt(pdf, &options), PL_OK);
    ASSERT_EQ(pl_CreatePage(pdf), PL_OK);
    selectFont(pdf, u"Helvetica", 10);
    pl_TextTo(pdf, 20, 100);
    ASSERT_EQ(pl_ShowTextU(pdf, u"Hello \u20ac"), PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(pdf.render().warnings, "");
    EXPECT_EQ(singleSpaced(pdf.text()), "Hello €");
    EXPECT_EQ(extractedText(pdf.path()), "Hello €");
    const std::string font = pdf.show("pages/1/Resources/Font/F1");
    EXPECT_THAT(font, HasSubstr("/BaseFont/Helvetica"));
    // From the space, 278 thousandths by the font's metric file, to the euro sign, 556.
    EXPECT_THAT(font, HasSubstr("/FirstChar 32/LastChar 128/Widths[278 0 "));
    EXPECT_THAT(font, HasSubstr(" 556]"));
    EXPECT_THAT(pdf.show("pages/1/Resources/Font/F1/FontDescriptor"),
                HasSubstr("/FontName/Helvetica"));
    EXPECT_THAT(pdf.stream("pages/1/Resources/Font/F1/ToUnicode"), HasSubstr("endbfchar"));
}

TEST(StandardFontText, JoinsPiecesOfOneLineIntoOneArray) {
    TestPdf pdf;
    pdf.openWithPage();
    selectFont(pdf, u"Courier", 10);
    pl_TextTo(pdf, 10, 100);
    pl_ShowTextU(pdf, u"ab");  // Every Courier glyph is 600 wide: this ends at x = 22.
    // The gap from 22 to 32 is 10 units, or 1000 thousandths at size 10. TJ subtracts its numbers,
    // so a gap forwards is written as -1000.
    pl_TextTo(pdf, 32, 100);
    pl_ShowTextU(pdf, u"cd");
    // Follows "cd" directly, so it joins that string without a number between them.
    pl_ShowTextU(pdf, u"ef");
    // Td counts from the start of the line at (10, 100), not from the end of the text, so the step
    // is 0 -20.
    pl_TextTo(pdf, 10, 80);
    pl_ShowTextU(pdf, u"gh");
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(pdf.content(), "BT /F1 10 Tf 10 100 Td [(ab) -1000(cdef)] TJ 0 -20 Td (gh) Tj ET");
    EXPECT_EQ(singleSpaced(pdf.text()), "ab cdef gh");
}

TEST(StandardFontText, AGapOfWholeThousandthsKeepsItsNumberWhereverTheLineStarts) {
    // Ten units after the end of the text at size 10 are 1000 thousandths, also where the caller's
    // sums of starts and widths are rounded to its floats; at half the width they are 2000.
    for (const auto& [scaling, number] : {std::pair{100.0F, "-1000"}, std::pair{50.0F, "-2000"}}) {
        for (const char16_t* word : {u"Hello", u"ab", u"Total"}) {
            for (const float start : {10.0F, 33.3F, 71.7F, 100.5F, 540.0F}) {
                // Every combination gets a document of its own, so no position or rounding carries
                // over from one to the next.
                TestPdf pdf;
                pdf.openWithPage();
                selectFont(pdf, u"Helvetica", 10);
                // Must precede the measuring, since the reported widths already include the
                // scaling. The gap of 10 units is not scaled, so at 50 per cent it takes twice the
                // number: 10 / (10 * 0.5) * 1000 = 2000.
                pl_SetTextParas(pdf, PL_OP_Tz, scaling);
                float end = start;
                for (const char16_t* piece : {word, u"W", u"Z"}) {
                    pl_TextTo(pdf, end, 100);
                    pl_ShowTextU(pdf, piece);
                    // Adds up in floats on purpose, as a caller would. The sum strays a little
                    // from the exact end of the text, and the writer still has to give the round
                    // number.
                    end += widthOf(pdf, piece) + 10;
                }
                ASSERT_TRUE(pdf.closesSoundly());
                const std::string shown = tabulon::toUtf8(word);
                EXPECT_THAT(pdf.content(),
                            HasSubstr("[(" + shown + ") " + number + "(W) " + number + "(Z)] TJ"))
                    << shown << " from " << start << " at " << scaling;
            }
        }
    }
}

TEST(StandardFontText, ASingleCharacterNeedsNoCharacterSpacing) {
    TestPdf pdf;
    pdf.openWithPage();
    selectFont(pdf, u"Courier", 10);
    // Character spacing follows a glyph, so after a lone "a" it would only move a position that
    // the next TextTo sets anyway. Tc is therefore expected only before "bc".
    pl_SetTextParas(pdf, PL_OP_Tc, 2);
    pl_TextTo(pdf, 10, 100);
    pl_ShowTextU(pdf, u"a");
    pl_TextTo(pdf, 10, 80);
    pl_ShowTextU(pdf, u"bc");
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(pdf.content(), "BT /F1 10 Tf 10 100 Td (a) Tj 2 Tc 0 -20 Td (bc) Tj ET");
}

TEST(StandardFontText, APieceOfOneCharacterWithinALineLeavesTheSpacingToThePiecesAfterIt) {
    TestPdf pdf;
    pdf.openWithPage();
    selectFont(pdf, u"Courier", 10);
    pl_TextTo(pdf, 10, 100);
    pl_ShowTextU(pdf, u"ab");
    pl_SetTextParas(pdf, PL_OP_Tc, 2);
    pl_TextTo(pdf, 10, 80);
    // The omega has a further encoding of its own: a piece between two others.
    pl_ShowTextU(pdf, u"c\u03a9de");
    ASSERT_TRUE(pdf.closesSoundly());
    // The piece "c" starts at 10 and advances 6 + 2 = 8, so the omega is put at 18 by "8 0 Td",
    // and "de" at 26 by the next. As these steps include the spacing, Tc itself can wait until
    // "de", which has two characters.
    EXPECT_EQ(
        pdf.content(),
        "BT /F1 10 Tf 10 100 Td (ab) Tj 0 -20 Td (c) Tj /F2 10 Tf 8 0 Td (\\260) Tj /F1 10 Tf "
        "2 Tc 8 0 Td (de) Tj ET");
    // Every Courier glyph is 6 wide, and 2 of character spacing follow it.
    std::vector<double> starts;
    for (const GlyphPosition& glyph : glyphPositions(pdf.path())) starts.push_back(glyph.x);
    EXPECT_THAT(starts, testing::ElementsAre(10, 16, 10, 18, 26, 34));
}

TEST(StandardFontText, PositionsFollowTheMeasuredWidths) {
    TestPdf pdf;
    pdf.openWithPage();
    selectFont(pdf, u"Times-Roman", 20);
    pl_SetTextParas(pdf, PL_OP_Tc, 1);
    pl_SetTextParas(pdf, PL_OP_Tw, 4);
    pl_SetTextParas(pdf, PL_OP_Tz, 50);
    // (a 444 + space 250 + b 500) × 20 / 1000 + 3 Tc + 1 Tw, at half the width.
    EXPECT_FLOAT_EQ(widthOf(pdf, u"a b"), (23.88F + 3 + 4) / 2);
    pl_TextTo(pdf, 10, 100);
    pl_ShowTextU(pdf, u"a b");
    pl_ShowTextU(pdf, u"X");
    ASSERT_TRUE(pdf.closesSoundly());
    // The X joins the string of "a b" with neither a step nor a number, as it starts exactly where
    // that text ends.
    EXPECT_EQ(pdf.content(), "BT /F1 20 Tf 1 Tc 4 Tw 50 Tz 10 100 Td (a bX) Tj ET");
}

TEST(StandardFontText, NextLineStepsByTheLeadingFromTheLineStart) {
    TestPdf pdf;
    // With the origin at the top left, the caller's y is turned round before it is written: 200 -
    // 20 = 180.
    pdf.openWithPage(PL_COORD_TOP_LEFT);
    selectFont(pdf, u"Courier", 10);
    pl_SetTextParas(pdf, PL_OP_TL, 12);
    float advance = 0;
    ASSERT_EQ(pl_GetCharWidth(pdf, u'x', &advance), PL_OK);
    EXPECT_FLOAT_EQ(advance, 6);
    pl_TextTo(pdf, 10, 20);  // From the top: at y = 180.
    pl_ShowTextU(pdf, u"one");
    // Goes back to x = 10, where "one" started, and down by the leading of 12, hence "0 -12 Td".
    ASSERT_EQ(pl_NextLine(pdf), PL_OK);
    pl_ShowTextU(pdf, u"two");
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(pdf.content(), "BT /F1 10 Tf 12 TL 10 180 Td (one) Tj 0 -12 Td (two) Tj ET");
}

TEST(StandardFontText, MirroredTextStartsWhereItIsPut) {
    TestPdf pdf;
    pdf.openWithPage();
    pl_SetCm(pdf, 1, 0, 0, -1, 0, TestPdf::kPageSize);  // y counts down from the top
    // The last argument mirrors the glyphs, which undoes the flip of the page for them. The
    // position is still flipped: y = 50 ends up at 200 - 50 = 150.
    ASSERT_EQ(pl_SetWriteDirect(pdf, PL_WRITE_HORIZONTAL, true), PL_OK);
    selectFont(pdf, u"Helvetica-Bold", 60);
    pl_TextTo(pdf, 10, 50);
    ASSERT_EQ(pl_ShowTextU(pdf, u"I"), PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());
    // Mirrored twice, the I stands upright on its baseline at 150, its stem 4 to 13 to the right.
    const Rendering page = pdf.render();
    EXPECT_EQ(colorAt(page, 18, 170), kBlack);
    EXPECT_EQ(colorAt(page, 18, 140), kWhite);
    EXPECT_EQ(singleSpaced(pdf.text()), "I");
}

TEST(StandardFontText, MeasuresNothingOutsidePagesAndForms) {
    TestPdf pdf;
    pdf.open();
    selectFont(pdf, u"Courier", 10);
    float width = -1;
    // Outside a page these calls succeed but leave the output alone, so a caller cannot tell from
    // the result code that nothing was measured.
    EXPECT_EQ(pl_GetStrWidthU(pdf, u"abc", &width), PL_OK);
    EXPECT_EQ(pl_GetStrWidthU2(pdf, u"abc", &width), PL_OK);
    EXPECT_EQ(pl_GetCharWidth(pdf, u'a', &width), PL_OK);
    EXPECT_EQ(width, -1);
    ASSERT_EQ(pl_CreatePage(pdf), PL_OK);
    // The font is selected again because the page has just begun; only now is there a width, 600
    // thousandths of 10.
    selectFont(pdf, u"Courier", 10);
    EXPECT_EQ(pl_GetCharWidth(pdf, u'a', &width), PL_OK);
    EXPECT_FLOAT_EQ(width, 6);
    EXPECT_TRUE(pdf.closesSoundly());
}

TEST(StandardFontText, CutsLongStringsAndUpToPdf14TheStringsAfterAMissingGlyph) {
    // The two versions differ only in what follows a missing glyph: in 1.4 the string ends after
    // it, in 1.5 it goes on.
    for (const PL_Version version : {PL_PDF_1_4, PL_PDF_1_5}) {
        TestPdf pdf(version);
        pdf.openWithPage();
        selectFont(pdf, u"Courier", 1);
        pl_TextTo(pdf, 10, 100);
        // Long enough to be cut: the 300 characters are expected as one string of 241 and one of
        // 59.
        pl_ShowTextU(pdf, std::u16string(300, u'a').c_str());
        pl_TextTo(pdf, 10, 50);
        pl_ShowTextU(pdf, u"b\u0e01c");  // Courier has no Thai.
        ASSERT_TRUE(pdf.closesSoundly());
        // The zero byte is appended as a character, because a string built from a literal would
        // end at it.
        const std::string b = std::string("(b") + '\0';  // Code 0, in a string of bytes.
        const std::string missing = version == PL_PDF_1_4 ? b + ") Tj (c) Tj" : b + "c) Tj";
        std::string content = pdf.content();
        // A wrapped string has a backslash before the line break, and content() has turned the
        // break into a space. Both are removed to get the string as a reader would see it.
        for (std::size_t wrap; (wrap = content.find("\\ ")) != std::string::npos;)
            content.erase(wrap, 2);  // Long strings are wrapped.
        EXPECT_EQ(content, "BT /F1 1 Tf 10 100 Td (" + std::string(241, 'a') + ") Tj (" +
                               std::string(59, 'a') + ") Tj 0 -50 Td " + missing + " ET");
    }
}

TEST(StandardFontText, GivesCharactersBeyondWinAnsiCodesOfAFurtherEncoding) {
    TestPdf pdf;
    // The partial differential sign lies in a third encoding, right after the omega.
    showOnAPage(pdf, u"Helvetica", 12, u"\u0151 und \u0171 \u03a9\u2202");
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(singleSpaced(pdf.text()), "ő und ű Ω∂");
    EXPECT_EQ(extractedText(pdf.path()), "ő und ű Ω∂");
    EXPECT_THAT(pdf.show("pages/1/Resources/Font/F3"), HasSubstr("/partialdiff"));
    EXPECT_THAT(pdf.show("pages/1/Resources/Font/F2"), HasSubstr("/Differences"));
    EXPECT_THAT(pdf.show("pages/1/Resources/Font/F2"), HasSubstr("/ToUnicode"));
}

TEST(StandardFontText, GlyphIdsTakeWordSpacingWhereReadersGiveIt) {
    // Loads the face apart from the document, to find out which glyph ids the writer should be
    // given.
    qlf::FontCatalog catalog;
    const auto face = qlf::FS_FontInfo::createFont(u"Helvetica", {}, catalog);
    ASSERT_TRUE(face && face->planes());
    const qlf::Type1Planes& planes = *face->planes();
    icu::UnicodeString glyphs;
    for (const char16_t character : std::u16string_view(u"a b"))
        glyphs.append(static_cast<UChar>(planes.glyphOf(*planes.getType1CharCode(character))));
    TestPdf pdf;
    pdf.openWithPage();
    selectFont(pdf, u"Helvetica", 10);
    pl_SetTextParas(pdf, PL_OP_Tw, 10);
    pl_TextTo(pdf, 10, 100);
    // Without a text, the space is known by its code, 32, to which readers give the spacing.
    ASSERT_EQ(pl_ShowTextGI(pdf, glyphs), PL_OK);
    // Shown without a new position, so that its place reveals the width that the writer gave to
    // the glyph ids.
    ASSERT_EQ(pl_ShowTextU(pdf, u"x"), PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());
    const std::vector<GlyphPosition> shown = glyphPositions(pdf.path());
    // The glyphs are a, space, b and x, so index 2 is the b and index 3 the x.
    ASSERT_EQ(shown.size(), 4U);
    // Comes to 28.34. The word spacing of 10 counts once, after the space; the x then follows the
    // b at 33.9 without any.
    EXPECT_NEAR(shown[2].x, 10 + 5.56 + 2.78 + 10, 0.01);  // a 556, space 278
    EXPECT_NEAR(shown[3].x, shown[2].x + 5.56, 0.01);      // b 556
}

TEST(TrueTypeText, GoesByGlyphIdWhereWinAnsiHasNoCodeOrNoText) {
    TestPdf pdf;
    // The no-break space has no WinAnsi code that would give it back as itself, and the omega has
    // none at all. Both are written by glyph id in F2, and the rest by code in F1.
    showOnAPage(pdf, u"Liberation Sans", 12, u"1\u00a0€ \u03a9");
    ASSERT_TRUE(pdf.closesSoundly());
    // Readers show both spaces alike; the file keeps them apart.
    EXPECT_EQ(singleSpaced(pdf.text()), "1 € Ω");
    EXPECT_EQ(extractedText(pdf.path()), "1 € Ω");
    // Only this mapping tells a reader that the glyph stands for a no-break space, as it looks
    // like any other space.
    EXPECT_THAT(pdf.stream("pages/1/Resources/Font/F2/ToUnicode"), HasSubstr("<00A0>"));
    EXPECT_THAT(pdf.show("pages/1/Resources/Font/F1"), HasSubstr("/Encoding/WinAnsiEncoding"));
    EXPECT_THAT(pdf.show("pages/1/Resources/Font/F2"), HasSubstr("/Encoding/Identity-H"));
    // The glyph ids depend on the installed font file, so the pattern fixes only their form of
    // four hexadecimal digits.
    EXPECT_THAT(pdf.content(), testing::MatchesRegex(
                                   "BT /F1 12 Tf 10 100 Td \\(1\\) Tj /F2 12 Tf <[0-9A-F]{4}> Tj "
                                   "/F1 12 Tf \\(\\\\200 \\) Tj /F2 12 Tf <[0-9A-F]{4}> Tj ET"));
}

TEST(StandardFontText, SymbolFontsKeepTheirOwnEncoding) {
    TestPdf pdf;
    showOnAPage(pdf, u"Symbol", 12, u"\u03b1\u03b2");
    selectFont(pdf, u"ZapfDingbats", 12);
    // Follows the Symbol text without a new position, so the two faces share a line.
    pl_ShowTextU(pdf, u"\u2713");
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(singleSpaced(pdf.text()), "αβ✓");
    EXPECT_EQ(extractedText(pdf.path()), "αβ✓");
    // Readers know the standard fonts: the dictionary is their name.
    EXPECT_EQ(pdf.show("pages/1/Resources/Font/F1"),
              "<</Type/Font/Subtype/Type1/BaseFont/Symbol/Name/F1>>");
}

// One combination of face, embedding and direction. The first piece needs a space, so that word
// spacing has an effect, and the pieces must have 4, 1 and 1 characters, because the test finds
// its glyphs by index.
struct PlacementCase {
    const char16_t* face;
    bool embedded;
    PL_TxtWrtModeE mode;
    const char16_t* pieces[3] = {u"Ab c", u"D", u"E"};
    bool upright = false;  ///< East Asian glyphs in a column, which no rise turns aside.
};

class TextPlacement : public testing::TestWithParam<PlacementCase> {};

// Each piece is shown where the one before it ends, by the width that the writer reports.
TEST_P(TextPlacement, ReadersPutGlyphsWhereTheMeasuredWidthsSay) {
    const PlacementCase& param = GetParam();
    TestPdf pdf(PL_PDF_1_7);
    pdf.open();
    const PL_EmbedOptionTD options{PL_EMBED_ALL, 0, nullptr, true, true, false, false};
    if (param.embedded) {
        ASSERT_EQ(pl_PutEmbOpt(pdf, &options), PL_OK);
    }
    ASSERT_EQ(pl_CreatePage(pdf), PL_OK);
    pl_SetWriteDirect(pdf, param.mode, false);
    selectFont(pdf, param.face, 10);
    // Scales text space by 1.5, so a start at (10, 120) is reported by readers at (15, 180). The
    // measured widths stay unscaled, and the test multiplies them itself.
    pl_SetTm(pdf, 1.5F, 0, 0, 1.5F, 0, 0);
    pl_SetTextParas(pdf, PL_OP_Tc, 0.5F);
    pl_SetTextParas(pdf, PL_OP_Tw, 3);
    pl_SetTextParas(pdf, PL_OP_Tz, 80);
    const float x = 10, y = 120;
    float first = 0, second = 0;
    // Measured with spacing and scaling already set, as these are part of the advance to the next
    // piece.
    ASSERT_EQ(pl_GetStrWidthU(pdf, param.pieces[0], &first), PL_OK);
    pl_TextTo(pdf, x, y);
    ASSERT_EQ(pl_ShowTextU(pdf, param.pieces[0]), PL_OK);
    // The rise applies to the second piece alone and must not change where the third one starts.
    pl_SetTextParas(pdf, PL_OP_Ts, param.upright ? 0 : 2);
    ASSERT_EQ(pl_GetStrWidthU(pdf, param.pieces[1], &second), PL_OK);
    ASSERT_EQ(pl_ShowTextU(pdf, param.pieces[1]), PL_OK);
    pl_SetTextParas(pdf, PL_OP_Ts, 0);
    ASSERT_EQ(pl_ShowTextU(pdf, param.pieces[2]), PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());

    const std::vector<GlyphPosition> glyphs = glyphPositions(pdf.path());
    ASSERT_EQ(glyphs.size(), 6U);
    // The place that lies the given distance from the start in the writing direction. For a
    // distance of 20 that is 30 units: horizontal text gets to (45, 180), downward text to (15,
    // 150) and upward text to (15, 210).
    const auto along = [&](double distance) {
        const double scaled = 1.5 * distance;
        switch (param.mode) {
        case PL_WRITE_DOWNWARD: return std::pair(1.5 * x, 1.5 * y - scaled);
        case PL_WRITE_UPWARD: return std::pair(1.5 * x, 1.5 * y + scaled);
        case PL_WRITE_HORIZONTAL: break;
        }
        return std::pair(1.5 * x + scaled, 1.5 * y);
    };
    // Readers report an upright glyph by its horizontal origin, half a glyph (here a whole em)
    // to the left of the column and 880 thousandths above its top (ISO 32000-1, 9.7.4.3). The
    // column stands beside the line, as the first glyph shows.
    const double originX = param.upright ? glyphs[0].x - 1.5 * x : 0;
    // At size 10 scaled by 1.5, the 880 thousandths are 13.2 units downwards.
    const double originY = param.upright ? -1.5 * 10 * 0.88 : 0;
    auto [dx, dy] = along(first);
    dx += originX;
    dy += originY;
    // The rise of 2 lifts the glyph towards its own top, which turned text turns aside.
    const double rise = param.upright ? 0 : 1.5 * 2;
    // The rise comes to 3 units. Upward text is turned to the left, so the top of its glyphs
    // points towards smaller x; downward text is turned to the right, towards larger x.
    const double riseX = param.mode == PL_WRITE_HORIZONTAL ? 0
                         : param.mode == PL_WRITE_UPWARD   ? -rise
                                                           : rise;
    // Glyphs 0 to 3 are the first piece, so 4 is the raised one, one measured width from the
    // start.
    EXPECT_NEAR(glyphs[4].x, dx + riseX, 0.02);
    EXPECT_NEAR(glyphs[4].y, dy + (param.mode == PL_WRITE_HORIZONTAL ? rise : 0), 0.02);
    const auto [ex, ey] = along(first + second);
    // The third piece lies both widths along and is not raised, so a rise that lasted too long
    // would show here.
    EXPECT_NEAR(glyphs[5].x, ex + originX, 0.02);
    EXPECT_NEAR(glyphs[5].y, ey + originY, 0.02);
}

// Covers a standard font, and a TrueType font both embedded and not, across the three directions.
// Only the East Asian face written downwards stays upright; its texts replace the default pieces
// but keep the space and the 4, 1 and 1 characters.
INSTANTIATE_TEST_SUITE_P(
    Fonts, TextPlacement,
    testing::Values(
        PlacementCase{u"Helvetica", false, PL_WRITE_HORIZONTAL},
        PlacementCase{u"Liberation Sans", true, PL_WRITE_HORIZONTAL},
        PlacementCase{u"Liberation Sans", false, PL_WRITE_HORIZONTAL},
        PlacementCase{u"Times-Roman", false, PL_WRITE_UPWARD},
        PlacementCase{u"Liberation Sans", true, PL_WRITE_DOWNWARD},
        PlacementCase{u"IPAGothic", true, PL_WRITE_DOWNWARD, {u"縦書 き", u"の", u"字"}, true},
        PlacementCase{u"IPAGothic", false, PL_WRITE_DOWNWARD, {u"縦書 き", u"の", u"字"}, true}));

TEST(TextPlacement, ColourAndScriptChangesContinueWhereTheTextEnded) {
    TestPdf pdf;
    pdf.openWithPage();
    PL_FontTD font = fontNamed(u"Helvetica", 10);
    float x = 10;
    // The only position that the test gives. All later pieces depend on the writer going on from
    // the end of the one before.
    pl_TextTo(pdf, x, 100);
    const std::pair<const char16_t*, int> pieces[] = {
        {u"Ab", 0}, {u"C", 0}, {u"D", PL_FONT_SUPERSCRIPT}, {u"E", PL_FONT_SUBSCRIPT}, {u"F", 0}};
    std::vector<float> starts;
    float gray = 0;
    for (const auto& [text, style] : pieces) {
        font.style = style;
        font.color = {PL_CS_DEVICE_GRAY, gray, 0, 0, 0};
        // A new grey for every piece forces a change of colour between "Ab" and "C" too, where the
        // style stays the same.
        gray += 0.1F;
        ASSERT_EQ(pl_SetFont(pdf, &font), PL_OK);
        float width = 0;
        // Measured after the font is set, so that the width is that of the piece in its own style.
        ASSERT_EQ(pl_GetStrWidthU(pdf, text, &width), PL_OK);
        starts.push_back(x);
        ASSERT_EQ(pl_ShowTextU(pdf, text), PL_OK);
        x += width;
    }
    ASSERT_TRUE(pdf.closesSoundly());
    const std::vector<GlyphPosition> glyphs = glyphPositions(pdf.path());
    ASSERT_EQ(glyphs.size(), 6U);
    for (std::size_t piece = 1; piece < starts.size(); ++piece)
        EXPECT_NEAR(glyphs[piece + 1].x, starts[piece], 0.01) << piece;
    // A superscript is raised by 0.74 of the size, and a subscript, as stored files expect, by
    // 0.056.
    EXPECT_NEAR(glyphs[3].y, 107.4, 0.01);
    EXPECT_NEAR(glyphs[4].y, 100.56, 0.01);
    EXPECT_NEAR(glyphs[5].y, 100, 0.01);
}

TEST(StandardFontText, FinishingTheFontsKeepsWhatWasShown) {
    TestPdf pdf;
    showOnAPage(pdf, u"Helvetica", 10, u"kept");
    ASSERT_EQ(pl_FinishFonts(pdf), PL_OK);
    // Finishing the fonts also drops the selected one, so a font must be set again before more
    // text.
    EXPECT_EQ(pl_ShowTextU(pdf, u"no font"), PL_ERR_EMPTY_FONT_NAME);
    selectFont(pdf, u"Courier", 10);
    pl_TextTo(pdf, 10, 50);
    ASSERT_EQ(pl_ShowTextU(pdf, u"again"), PL_OK);
    ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
    // Still succeeds after the document is closed.
    EXPECT_EQ(pl_FinishFonts(pdf), PL_OK);
    EXPECT_EQ(singleSpaced(pdf.text()), "kept again");
}

TEST(StandardFontText, EmptyTextsShowAndWriteNothing) {
    TestPdf pdf;
    pdf.openWithPage();
    const PL_StrMapPairTD pairs[] = {{0, 0}};
    const PL_GlyphTD glyph = {36, 0};
    EXPECT_EQ(pl_ShowTextU(pdf, u""), PL_OK);  // not even for want of a font
    selectFont(pdf, u"Helvetica", 10);
    EXPECT_EQ(pl_ShowTextU(pdf, u""), PL_OK);
    // One of the two strings is empty in each of these calls. Either one is enough for nothing to
    // be shown, even with a map that pairs characters.
    EXPECT_EQ(pl_ShowTextU2(pdf, u"", u"fi", {1, pairs}), PL_OK);
    EXPECT_EQ(pl_ShowTextU2(pdf, u"fi", u"", {1, pairs}), PL_OK);
    // Without glyph ids there is nothing to show, though the call also passes a glyph record and a
    // map.
    EXPECT_EQ(pl_ShowTextGI(pdf, u"", {1, &glyph}, {1, pairs}), PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());
    // The page has no content stream at all, so setting the font left nothing behind either.
    EXPECT_EQ(pdf.show("pages/1/Contents"), "null");
}

TEST(TextFailures, GiveTheirCodes) {
    TestPdf pdf;
    pdf.openWithPage();
    EXPECT_EQ(pl_ShowTextU(pdf, u"no font"), PL_ERR_EMPTY_FONT_NAME);
    const PL_FontTD unknown = fontNamed(u"No Such Face", 10);
    EXPECT_EQ(pl_SetFont(pdf, &unknown), PL_ERR_FONT_NOT_FOUND);
    EXPECT_THAT(pdf.errorMessage(), HasSubstr("No Such Face"));
    // The failed selection stays in force: text keeps failing with its code until a font is set
    // successfully, as happens below.
    EXPECT_EQ(pl_ShowTextU(pdf, u"still failing"), PL_ERR_FONT_NOT_FOUND);
    EXPECT_EQ(pl_SetTextParas(pdf, PL_OP_Tf, 1), PL_ERR_TEXT_PARAMETER);
    selectFont(pdf, u"Helvetica", 10);
    // The 3 in the second pair is past the end of either string, whose last indices are 2 and 1.
    const PL_StrMapPairTD beyond[] = {{0, 0}, {3, 1}};
    EXPECT_EQ(pl_ShowTextU2(pdf, u"abc", u"xy", {2, beyond}), PL_ERR_STRING_MAP);
    const PL_GlyphTD glyph = {36, 500};
    // A negative count is refused before its pointer matters.
    EXPECT_EQ(pl_ShowTextGI(pdf, u"a", {-1, &glyph}, {1, beyond}), PL_ERR_INVALID_PARAMETER);
    EXPECT_TRUE(pdf.closesSoundlyDespiteFailures());
}

TEST(TextFailures, TextBeyondTheIntegersOfReadersIsRefusedAndTheRestStays) {
    TestPdf pdf;
    pdf.openWithPage();
    selectFont(pdf, u"Helvetica", 10);
    // A signed 32-bit integer ends at 2147483647, so 3e9 is too large while the 2e9 used further
    // down still fits.
    EXPECT_EQ(pl_TextTo(pdf, 1e19F, 100), PL_ERR_INVALID_PARAMETER);
    EXPECT_EQ(pl_TextTo(pdf, 3e9F, 100), PL_ERR_INVALID_PARAMETER);
    EXPECT_EQ(pl_TextTo(pdf, 10, -3e9F), PL_ERR_INVALID_PARAMETER);
    EXPECT_EQ(pl_SetTm(pdf, 1e20F, 0, 0, 1, 0, 0), PL_ERR_INVALID_PARAMETER);
    EXPECT_EQ(pl_SetTm(pdf, 1, 0, 0, 1, 0, 3e9F), PL_ERR_INVALID_PARAMETER);
    // Tries values of both signs, because a limit checked on one side only would let the other
    // through.
    for (const auto& [parameter, value] :
         {std::pair{PL_OP_Tc, 1e20F}, std::pair{PL_OP_TL, 3e9F}, std::pair{PL_OP_Ts, -3e9F},
          std::pair{PL_OP_Tw, 3e9F}, std::pair{PL_OP_Tz, 3e9F}, std::pair{PL_OP_Tr, 3e9F},
          // Readers know the render modes 0 to 7 alone.
          std::pair{PL_OP_Tr, 8.0F}, std::pair{PL_OP_Tr, -1.0F}})
        EXPECT_EQ(pl_SetTextParas(pdf, parameter, value), PL_ERR_INVALID_PARAMETER) << parameter;
    pl_TextTo(pdf, 10, 80);
    EXPECT_EQ(pl_ShowTextU(pdf, u"near"), PL_OK);
    // Two places that readers hold, whose distance they do not.
    pl_TextTo(pdf, 2e9F, 60);
    EXPECT_EQ(pl_ShowTextU(pdf, u"far"), PL_OK);
    // The step from 2e9 to -2e9 is -4e9, which does not fit, so this place cannot be written as a
    // step from the last one.
    pl_TextTo(pdf, -2e9F, 60);
    EXPECT_EQ(pl_ShowTextU(pdf, u"away"), PL_OK);
    pl_TextTo(pdf, 10, 40);
    EXPECT_EQ(pl_ShowTextU(pdf, u"again"), PL_OK);
    EXPECT_TRUE(pdf.closesSoundlyDespiteFailures());
    // "far" and "away" lie outside the page and are not in its text. That "again" is there shows
    // that the writer found its way back.
    EXPECT_EQ(singleSpaced(pdf.text()), "near again");
}

TEST(TextFailures, FontSettingsThatReadersCannotHoldAreRefusedAndTheTextStays) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    TestPdf pdf;
    pdf.openWithPage();
    // Besides NaN and infinity, 1e20 is a finite value that is still too large, so a test for
    // finiteness alone would not do.
    for (const float bad : {kNaN, 1e20F, kInfinity}) {
        EXPECT_EQ(pl_SetObliqueSkew(pdf, bad), PL_ERR_INVALID_PARAMETER) << bad;
        EXPECT_EQ(pl_SetBoldRatio(pdf, bad), PL_ERR_INVALID_PARAMETER) << bad;
        const PL_FontTD sized = fontNamed(u"Liberation Sans", bad);
        EXPECT_EQ(pl_SetFont(pdf, &sized), PL_ERR_INVALID_PARAMETER) << bad;
        PL_FontTD colored = fontNamed(u"Liberation Sans", 10, PL_FONT_UNDERLINE);
        // Only the colour of the underline is bad and the rest of the font is valid, so the check
        // has to reach into the stroke records.
        colored.underline.color.c1 = bad;
        EXPECT_EQ(pl_SetFont(pdf, &colored), PL_ERR_INVALID_PARAMETER) << bad;
    }
    // Asks for a slanted, bold face after the bad skews and bold ratios were refused. Had one of
    // them been stored, it could reach the file here.
    selectFont(pdf, u"Liberation Sans", 10, PL_FONT_OBLIQUE, 700);
    pl_TextTo(pdf, 10, 80);
    EXPECT_EQ(pl_ShowTextU(pdf, u"near"), PL_OK);
    EXPECT_TRUE(pdf.closesSoundlyDespiteFailures());
    EXPECT_EQ(singleSpaced(pdf.text()), "near");
}

TEST(TextFailures, PlacesAndSettingsThatAreNoNumbersAreRefusedAndTheTextAfterThemStays) {
    TestPdf pdf;
    pdf.openWithPage();
    selectFont(pdf, u"Helvetica", 10);
    for (const float none :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        EXPECT_EQ(pl_TextTo(pdf, none, 100), PL_ERR_INVALID_PARAMETER) << none;
        // Only one entry of the matrix is bad, so each of them has to be checked, not just the
        // position.
        EXPECT_EQ(pl_SetTm(pdf, 1, 0, 0, none, 10, 10), PL_ERR_INVALID_PARAMETER) << none;
        EXPECT_EQ(pl_SetTextParas(pdf, PL_OP_Tc, none), PL_ERR_INVALID_PARAMETER) << none;
    }
    // The font was set before the refused calls and is not set again: they must leave both the
    // font and the text parameters as they were.
    pl_TextTo(pdf, 10, 80);
    EXPECT_EQ(pl_ShowTextU(pdf, u"near"), PL_OK);
    EXPECT_TRUE(pdf.closesSoundlyDespiteFailures());
    EXPECT_EQ(singleSpaced(pdf.text()), "near");
}

}  // namespace
}  // namespace inkwell::test
