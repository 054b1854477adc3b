// Text in the standard fonts: operators, widths, font objects and what readers extract.
#include "inkwell/api/c_pdf.h"
#include "tests/inkwell/test_pdf.h"
#include "tests/inkwell/text_fonts.h"

namespace inkwell::test {
namespace {

using testing::HasSubstr;

float widthOf(TestPdf& pdf, const char16_t* text) {
    float width = -1;
    EXPECT_EQ(pl_GetStrWidthU(pdf, text, &width), PL_OK) << pdf.errorMessage();
    return width;
}

TEST(StandardFontText, ExtractsAsShownAndMeasuresByTheStandardWidths) {
    TestPdf pdf;
    pdf.openWithPage();
    selectFont(pdf, u"Helvetica", 10);
    // H 722, e 556, l 222, l 222, o 556 thousandths of the size, by the font's metric file.
    EXPECT_FLOAT_EQ(widthOf(pdf, u"Hello"), 22.78F);
    pl_TextTo(pdf, 20, 100);
    ASSERT_EQ(pl_ShowTextU(pdf, u"Hello"), PL_OK);
    ASSERT_EQ(pl_ShowTextU(pdf, u" World \u00e9\u20ac"), PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(singleSpaced(pdf.text()), "Hello World é€");
    EXPECT_EQ(extractedText(pdf.path()), "Hello World é€");
    EXPECT_EQ(pdf.content(), "BT /F1 10 Tf 20 100 Td (Hello World \\351\\200) Tj ET");
    EXPECT_EQ(pdf.show("pages/1/Resources/Font/F1"),
              "<</Type/Font/Subtype/Type1/BaseFont/Helvetica/Name/F1/Encoding/WinAnsiEncoding>>");
}

TEST(StandardFontText, JoinsPiecesOfOneLineIntoOneArray) {
    TestPdf pdf;
    pdf.openWithPage();
    selectFont(pdf, u"Courier", 10);
    pl_TextTo(pdf, 10, 100);
    pl_ShowTextU(pdf, u"ab");  // Every Courier glyph is 600 wide: this ends at x = 22.
    pl_TextTo(pdf, 32, 100);
    pl_ShowTextU(pdf, u"cd");
    pl_ShowTextU(pdf, u"ef");
    pl_TextTo(pdf, 10, 80);
    pl_ShowTextU(pdf, u"gh");
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(pdf.content(), "BT /F1 10 Tf 10 100 Td [(ab) -1000(cdef)] TJ 0 -20 Td (gh) Tj ET");
    EXPECT_EQ(singleSpaced(pdf.text()), "ab cdef gh");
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
    EXPECT_EQ(pdf.content(), "BT /F1 20 Tf 1 Tc 4 Tw 50 Tz 10 100 Td (a bX) Tj ET");
}

TEST(StandardFontText, GivesCharactersBeyondWinAnsiCodesOfAFurtherEncoding) {
    TestPdf pdf;
    pdf.openWithPage();
    selectFont(pdf, u"Helvetica", 12);
    pl_TextTo(pdf, 10, 100);
    pl_ShowTextU(pdf, u"\u0151 und \u0171 \u03a9");
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(singleSpaced(pdf.text()), "ő und ű Ω");
    EXPECT_EQ(extractedText(pdf.path()), "ő und ű Ω");
    EXPECT_THAT(pdf.show("pages/1/Resources/Font/F2"), HasSubstr("/Differences"));
    EXPECT_THAT(pdf.show("pages/1/Resources/Font/F2"), HasSubstr("/ToUnicode"));
}

TEST(StandardFontText, SymbolFontsKeepTheirOwnEncoding) {
    TestPdf pdf;
    pdf.openWithPage();
    selectFont(pdf, u"Symbol", 12);
    pl_TextTo(pdf, 10, 100);
    pl_ShowTextU(pdf, u"\u03b1\u03b2");
    selectFont(pdf, u"ZapfDingbats", 12);
    pl_ShowTextU(pdf, u"\u2713");
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(singleSpaced(pdf.text()), "αβ✓");
    const std::string symbol = pdf.show("pages/1/Resources/Font/F1");
    EXPECT_THAT(symbol, HasSubstr("/BaseFont/Symbol"));
    EXPECT_THAT(symbol, testing::Not(HasSubstr("/Encoding")));
}

TEST(TextFailures, GiveTheirCodes) {
    TestPdf pdf;
    pdf.openWithPage();
    EXPECT_EQ(pl_ShowTextU(pdf, u"no font"), PL_ERR_EMPTY_FONT_NAME);
    const PL_FontTD unknown = fontNamed(u"No Such Face", 10);
    EXPECT_EQ(pl_SetFont(pdf, &unknown), PL_ERR_FONT_NOT_FOUND);
    EXPECT_THAT(pdf.errorMessage(), HasSubstr("No Such Face"));
    EXPECT_EQ(pl_ShowTextU(pdf, u"still failing"), PL_ERR_FONT_NOT_FOUND);
    EXPECT_EQ(pl_SetTextParas(pdf, PL_OP_Tf, 1), PL_ERR_TEXT_PARAMETER);
    selectFont(pdf, u"Helvetica", 10);
    const PL_StrMapPairTD beyond[] = {{0, 0}, {3, 1}};
    EXPECT_EQ(pl_ShowTextU2(pdf, u"abc", u"xy", {2, beyond}), PL_ERR_STRING_MAP);
    EXPECT_TRUE(pdf.closesSoundlyDespiteFailures());
}

}  // namespace
}  // namespace inkwell::test
