// The options that decide how fonts get into the file, and the fonts of appearances.
#include "inkwell/api/c_pdf.h"
#include "tests/inkwell/test_pdf.h"
#include "tests/inkwell/text_fonts.h"

namespace inkwell::test {
namespace {

using testing::HasSubstr;
using testing::Not;

// Both options are put before pl_InitFonts. The second replaces the first, so the mode that counts
// is the listed one with Liberation Sans. Had the list given with PL_EMBED_ALL been remembered,
// Liberation Serif would be embedded as well and F2 would come out as Type0.
TEST(FontOptions, ListedFamiliesAreEmbeddedOnceInitialised) {
    TestPdf pdf;
    pdf.open();
    // A list that comes with another mode is not one.
    const PL_EmbedFaceName ignored[] = {u"Liberation Serif"};
    const PL_EmbedOptionTD all{PL_EMBED_ALL, 1, ignored, true, true, false, false};
    ASSERT_EQ(pl_PutEmbOpt(pdf, &all), PL_OK);
    const PL_EmbedFaceName listed[] = {u"Liberation Sans"};
    const PL_EmbedOptionTD options{PL_EMBED_LISTED, 1, listed, true, true, false, false};
    ASSERT_EQ(pl_PutEmbOpt(pdf, &options), PL_OK);
    ASSERT_EQ(pl_InitFonts(pdf), PL_OK);
    ASSERT_EQ(pl_CreatePage(pdf), PL_OK);
    // Resource names follow the order of selection: Sans becomes F1 and Serif F2, which the paths
    // below depend on.
    for (const char16_t* face : {u"Liberation Sans", u"Liberation Serif"}) {
        selectFont(pdf, face, 10);
        pl_ShowTextU(pdf, u"Text");
    }
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_THAT(pdf.show("pages/1/Resources/Font/F1"), HasSubstr("/Subtype/Type0"));
    EXPECT_THAT(pdf.show("pages/1/Resources/Font/F2"), HasSubstr("/Subtype/TrueType"));
    EXPECT_EQ(singleSpaced(pdf.text()), "TextText");
}

TEST(FontOptions, PdfAFontsCarryTheirLicenceAndGlyphList) {
    TestPdf pdf(PL_PDFA_1B);
    pdf.open();
    pl_SetPdfAOpt(pdf, PL_PDFA_IGNORE);  // Selection then asks for embedding.
    // The list is empty, so no family is asked for by name, and F1 is still expected as a
    // composite font with a descriptor of its own.
    const PL_EmbedOptionTD options{PL_EMBED_LISTED, 0, nullptr, true, true, false, true};
    ASSERT_EQ(pl_PutEmbOpt(pdf, &options), PL_OK);
    ASSERT_EQ(pl_CreatePage(pdf), PL_OK);
    selectFont(pdf, u"Liberation Sans", 10);
    pl_ShowTextU(pdf, u"Licensed");
    selectFont(pdf, u"Helvetica", 10);
    pl_ShowTextU(pdf, u"Named");
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_THAT(pdf.show("pages/1/Resources/Font/F1/Metadata"), HasSubstr("/Subtype/XML"));
    EXPECT_THAT(pdf.show("pages/1/Resources/Font/F1/DescendantFonts/1/FontDescriptor"),
                HasSubstr("/CIDSet"));
    // The set names every glyph of the subset, the missing glyph's CID 0 among them.
    const std::string cids =
        pdf.stream("pages/1/Resources/Font/F1/DescendantFonts/1/FontDescriptor/CIDSet");
    ASSERT_FALSE(cids.empty());
    // A CIDSet is a row of bits with the high bit of each byte first, so CID 0 is the 0x80 bit of
    // the first byte.
    EXPECT_TRUE(static_cast<unsigned char>(cids[0]) & 0x80);
    // Helvetica is a simple font here and lists its glyphs by name in the descriptor. The list
    // starts with A and AE although the text shown is "Named", so it covers more than the letters
    // used.
    EXPECT_THAT(pdf.show("pages/1/Resources/Font/F2/FontDescriptor"),
                HasSubstr("/CharSet(/A/AE/AEacute"));
}

TEST(FontOptions, TheEncodeOptionShowsJapaneseFacesOwnBackslash) {
    for (const bool own : {false, true}) {
        TestPdf pdf(PL_PDF_1_7);
        pdf.openWithPage();
        pl_PutEncodeOpt(pdf, own);
        selectFont(pdf, u"IPAGothic", 10);
        pl_ShowTextU(pdf, u"a\\b");
        ASSERT_TRUE(pdf.closesSoundly());
        EXPECT_EQ(singleSpaced(pdf.text()), "a\\b");
        const std::string content = pdf.content();
        // The face's own backslash needs a second font resource, so F2 appears in the content just
        // when the option is on. The extracted text is the same either way.
        EXPECT_EQ(content.find("/F2") != std::string::npos, own) << content;
    }
}

TEST(FontOptions, TheEncodeOptionHoldsForTheTextShownAfterIt) {
    TestPdf pdf(PL_PDF_1_7);
    pdf.openWithPage();
    selectFont(pdf, u"IPAGothic", 10);
    float y = 100;
    for (const bool own : {false, true, false}) {
        pl_PutEncodeOpt(pdf, own);
        // The decrement comes before the call uses the value, so the lines stand at 80, 60 and 40.
        // In the content these become one Td of 10 80 and two of 0 -20.
        pl_TextTo(pdf, 10, y -= 20);
        ASSERT_EQ(pl_ShowTextU(pdf, u"a\\b"), PL_OK);
    }
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(singleSpaced(pdf.text()), "a\\b a\\b a\\b");
    // Only the middle line shows the face's own backslash, by glyph id in a font of its own,
    // which then shows the rest of that line.
    EXPECT_THAT(pdf.content(),
                testing::MatchesRegex("BT /F1 10 Tf 10 80 Td <0061005C0062> Tj 0 -20 Td <0061> "
                                      "Tj /F2 10 Tf <[0-9A-F]{8}> Tj /F1 10 Tf 0 -20 Td "
                                      "<0061005C0062> Tj ET"));
}

TEST(AppearanceFonts, AreNamedAfterTheirBaseFontAndWrittenAtClose) {
    TestPdf pdf;
    pdf.openWithPage();
    // Times-Bold is looked up but shows no text. Its object must still be in the finished file,
    // which the last check reads by object number.
    const NamedFont font =
        pdf->fonts.LookupFontHandle(PF_FontTD::FromApiFont(fontNamed(u"Times-Bold", 10)));
    EXPECT_EQ(font.name, "Times-Bold");
    const NamedFont marks = pdf->fonts.base14Font();
    EXPECT_EQ(marks.name, "ZapfDingbats");
    pdf->text.enterBase14Mode();
    selectFont(pdf, u"Helvetica", 10);
    float width = 0;
    ASSERT_EQ(pl_GetStrWidthU(pdf, u"4", &width), PL_OK);
    // Helvetica is selected, yet base 14 mode measures and shows the 4 with ZapfDingbats, where it
    // is 0.846 em wide: at size 10 that is 8.46.
    EXPECT_FLOAT_EQ(width, 8.46F);  // The check mark.
    ASSERT_EQ(pl_ShowTextU(pdf, u"4"), PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(pdf.content(), "BT /ZapfDingbats 10 Tf (4) Tj ET");
    EXPECT_THAT(pdf.show(std::to_string(font.object.number)), HasSubstr("/BaseFont/Times-Bold"));
}

TEST(AppearanceFonts, TextInAnAppearanceNamesItsFontAfterTheBaseFont) {
    TestPdf pdf;
    pdf.openWithPage();
    ContentContext appearance(ContentKind::Appearance);
    {
        // While the scope lives, the text calls write into the appearance's bytes and not into the
        // page. The bytes are compared after finish and after the scope has ended.
        ScopedContent scope(pdf->content, appearance);
        pdf->text.SelectFont(PF_FontTD::FromApiFont(fontNamed(u"Helvetica", 9)),
                             FontUse::NamedResource);
        pdf->text.SetTextPosition(2, 3);
        pdf->text.ShowTextUnicode(u"Field");
        // The widths of F, i, e, l and d are 611, 222, 556, 222 and 556, together 2167 thousandths
        // of an em, which at size 9 makes 19.503.
        EXPECT_FLOAT_EQ(pdf->text.GetStringWidth(u"Field"), 19.503F);
        scope.finish();
    }
    EXPECT_EQ(singleSpaced(appearance.bytes), "BT /Helvetica 9 Tf 2 3 Td (Field) Tj ET");
    ASSERT_TRUE(pdf.closesSoundly());
}

}  // namespace
}  // namespace inkwell::test
