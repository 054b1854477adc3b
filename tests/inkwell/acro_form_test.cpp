// The interactive form dictionary, as qpdf reads it.
#include "inkwell/api/c_pdf.h"
#include "tests/inkwell/test_pdf.h"

namespace inkwell::test {
namespace {

// Three fonts are noted under two names. The first name noted goes into /DA, with size 0 and
// black, and the repeated "Helv" adds no second entry to the font resources.
TEST(AcroForm, NamesItsFirstFontAndListsEveryOne) {
    TestPdf pdf;
    pdf.openWithPage();
    const auto addFont = [&](const char* baseFont) {
        return pdf->objects.add(ObjectKind::Font, [&] {
            auto font = pdf->tokens.dictionary();
            font.name("Type", "Font");
            font.name("Subtype", "Type1");
            font.name("BaseFont", baseFont);
        });
    };
    // This flag is what makes the close write a form. The test that leaves it unset finds no
    // /AcroForm at all.
    pdf->acroForm.AcroFormMark = true;
    pdf->acroForm.NoteDefaultAppearanceFont({"Helv", addFont("Helvetica")});
    pdf->acroForm.NoteDefaultAppearanceFont({"Zapf Dingbats", addFont("ZapfDingbats")});
    pdf->acroForm.NoteDefaultAppearanceFont({"Helv", addFont("Helvetica")});
    ASSERT_TRUE(pdf.closesSoundly());
    // Decoded by qpdf, so escaped exactly once.
    EXPECT_EQ(pdf.query("[(f.Fields, f.DA, [(k, v.BaseFont) for k, v in f.DR.Font.items()]) "
                        "for f in [root.AcroForm]]"),
              "[([], '/Helv 0 Tf 0 g', [('Helv', '/Helvetica'), "
              "('Zapf Dingbats', '/ZapfDingbats')])]");
}

TEST(AcroForm, ListsTheFontsOfFreeText) {
    TestPdf pdf;
    pdf.openWithPage();
    pdf->acroForm.AcroFormMark = true;
    // The setter for free text registers its font with the form. The form-wide /DA takes the name
    // from it but keeps size 0 and black, not the size 10 given below.
    ASSERT_EQ(pl_Annot_Bgn(pdf, PL_ANNOT_FREE_TEXT, 0, 0), PL_OK);
    const PL_CommDataTD box = {.x1 = 10, .y1 = 10, .x2 = 100, .y2 = 50, .contents = u"Due"};
    ASSERT_EQ(pl_Annot_SetCommData(pdf, &box), PL_OK);
    PL_AtFTextTD text = {};
    std::u16string_view face = u"Times-Roman";
    // The copy brings no terminator. The zeroed record supplies it.
    std::copy(face.begin(), face.end(), text.font.faceName);
    text.font.size = 10;
    ASSERT_EQ(pl_Annot_SetFText(pdf, &text, nullptr), PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(pdf.query("[(f.DA, [(k, v.BaseFont) for k, v in f.DR.Font.items()]) "
                        "for f in [root.AcroForm]]"),
              "[('/Times-Roman 0 Tf 0 g', [('Times-Roman', '/Times-Roman')])]");
}

TEST(AcroForm, TakesZapfDingbatsAsTheStandardFontOfCheckMarks) {
    TestPdf pdf;
    pdf.openWithPage();
    pdf->acroForm.AcroFormMark = true;
    PF_FontTD font{.faceName = u"ZapfDingbats", .size = 9};
    font.color = {PL_CS_DEVICE_CMYK, {0, 0.5F, 1, 1}};
    pdf->objects.add(ObjectKind::Annotation, [&] {
        auto field = pdf->tokens.dictionary();
        // Besides writing /DA into the field, this call notes the font for the form, so the name
        // turns up in /DR without a separate call.
        pdf->acroForm.WriteDefaultAppearance(field, font, true);
    });
    ASSERT_TRUE(pdf.closesSoundly());
    // The colour stays in its own device space, so that a CMYK black is not read as blue.
    EXPECT_THAT(pdf.bytes(), testing::HasSubstr("/DA (/ZapfDingbats 9 Tf 0 0.5 1 1 k)"));
    EXPECT_EQ(pdf.query("[(k, v.BaseFont) for k, v in root.AcroForm.DR.Font.items()]"),
              "[('ZapfDingbats', '/ZapfDingbats')]");
}

TEST(AcroForm, NeedsNoFont) {
    TestPdf pdf;
    pdf.openWithPage();
    pdf->acroForm.AcroFormMark = true;
    ASSERT_TRUE(pdf.closesSoundly());
    // The mark alone is enough for a form. With no font noted, /DR is empty and there is no /DA.
    EXPECT_EQ(pdf.query("root.AcroForm"), "{'DR': {}, 'Fields': []}");
}

TEST(AcroForm, WritesNoFormUntilAFieldIsAttached) {
    TestPdf pdf;
    pdf.openWithPage();
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(pdf.query("root.AcroForm"), "None");
}

TEST(DefaultAppearance, NamesFontSizeAndColour) {
    // A space in the font name is escaped as #20, and gray takes just the first component: {0.25,
    // 1, 0, 0} gives "0.25 g".
    EXPECT_EQ(
        DefaultAppearance("F 1", 9.5F, {PL_CS_DEVICE_GRAY, {0.25F, 1, 0, 0}}, PrecisionLevel(2)),
        "/F#201 9.5 Tf 0.25 g");
    EXPECT_EQ(DefaultAppearance("F", 9, {PL_CS_DEVICE_CMYK, {0, 0.5F, 0, 1}}, PrecisionLevel(2)),
              "/F 9 Tf 0 0.5 0 1 k");
}

}  // namespace
}  // namespace inkwell::test
