// Form fields as qpdf reads them and mutool draws them.
#include "inkwell/api/c_pdf.h"
#include "tests/inkwell/test_pdf.h"
#include "tests/inkwell/text_fonts.h"

namespace inkwell::test {
namespace {

PL_WCommDataTD widget(PL_RectangleTD at, const char16_t* name, const char16_t* value = nullptr) {
    PL_WCommDataTD common{};
    common.given = PL_WCOMM_BORDER_COLOR | PL_WCOMM_BACKGROUND | PL_WCOMM_BORDER;
    common.x1 = at.x1, common.y1 = at.y1, common.x2 = at.x2, common.y2 = at.y2;
    common.borderColor = {PL_CS_DEVICE_RGB, 0, 0, 1, 0};
    common.background = {PL_CS_DEVICE_RGB, 1, 1, 0.8F, 0};
    common.name = name;
    common.value = value;
    common.borderStyle = PL_BORDER_SOLID;
    common.borderWidth = 2;
    common.annotFlags = PL_ANNOT_PRINT;
    return common;
}

PL_TextFieldTD textField() {
    return {PL_FIELD_ALIGN_LEFT, fontNamed(u"Helvetica", 10), 0, false, false, false, false, false};
}

class Forms : public testing::Test {
protected:
    unsigned text(const PL_WCommDataTD& common, const PL_TextFieldTD& field = textField()) {
        unsigned handle = 0;
        EXPECT_EQ(pl_AcroForm_LoadTextField(pdf, common, field, handle), PL_OK);
        return handle;
    }
    unsigned toggle(const PL_WCommDataTD& common, bool radio, bool on,
                    PL_ButtonStyleE style = PL_BUTTON_CHECK) {
        unsigned handle = 0;
        const PL_RadioChkBtnTD button{radio, style, 0, {PL_CS_DEVICE_RGB, 0, 0.5F, 0, 0}, on};
        EXPECT_EQ(pl_AcroForm_LoadRadioCheckButton(pdf, common, button, handle), PL_OK);
        return handle;
    }
    unsigned group(PL_FieldTypeE kind, const char16_t* name, int flags = 0) {
        unsigned handle = 0;
        EXPECT_EQ(pl_AcroForm_LoadFormGroup(pdf, {kind, name, flags}, handle), PL_OK);
        return handle;
    }
    void set(unsigned field, unsigned parent = 0) {
        ASSERT_EQ(pl_AcroForm_Set(pdf, field, parent, 0, 0), PL_OK) << pdf.errorMessage();
    }

    TestPdf pdf;
};

TEST_F(Forms, ShowsEachFieldsNameValueFlagsAndPage) {
    pdf.openWithPage();
    PL_TextFieldTD multiline = textField();
    multiline.multiline = true;
    set(text(widget({10, 150, 190, 190}, u"notes", u"first\nsecond"), multiline));
    pdf.nextPage();
    PL_WCommDataTD required = widget({10, 170, 100, 190}, u"name", u"Ada");
    required.fieldFlags = PL_FIELD_REQUIRED;
    set(text(required));
    set(toggle(widget({10, 140, 30, 160}, u"agree", u"Sure"), false, true));
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(pdf.query("[(f.fullname, f.value, f.fieldflags, f.pageposfrom1) for f in fields]"),
              "[('notes', 'first\\nsecond', 4096, 1), ('name', 'Ada', 2, 2), "
              "('agree', '/Sure', 0, 2)]");
}

TEST_F(Forms, GivesAButtonItsStateAsValueAndEveryStateAnAppearance) {
    pdf.openWithPage();
    set(toggle(widget({10, 170, 30, 190}, u"on"), false, true));
    set(toggle(widget({40, 170, 60, 190}, u"off", u"a b"), false, false));
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(pdf.query("[(f.fullname, f.value, f.defaultvalue, f.annotation.appearancestate) "
                        "for f in fields]"),
              "[('on', '/Yes', '/Yes', '/Yes'), ('off', '/Off', '/Off', '/Off')]");
    // Escaped once: qpdf reads the name back as it was given.
    EXPECT_EQ(pdf.query("[sorted(a.AP.N.keys()) + sorted(a.AP.D.keys()) for a in pages[0].Annots]"),
              "[['Off', 'Yes', 'Off', 'Yes'], ['Off', 'a b', 'Off', 'a b']]");
}

TEST_F(Forms, GroupsRadioButtonsUnderOneValue) {
    pdf.openWithPage();
    const unsigned choice = group(PL_FIELD_RADIO_BUTTON, u"size");
    set(choice);
    const char16_t* names[] = {u"S", u"M", u"L"};
    for (int i = 0; i < 3; ++i)
        set(toggle(widget({10.0F + 30 * i, 170, 30.0F + 30 * i, 190}, u"size", names[i]), true,
                   i == 1, PL_BUTTON_CIRCLE),
            choice);
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(pdf.query("[(f.fullname, f.value, f.fieldflags) for f in fields]"),
              "[('size', '/1', 32768), ('size', '/1', 32768), ('size', '/1', 32768)]");
    EXPECT_EQ(pdf.query("(root.AcroForm.Fields[0].Opt, [a.V for a in pages[0].Annots], "
                        "[a.AS for a in pages[0].Annots])"),
              "(['S', 'M', 'L'], [None, None, None], ['/Off', '/1', '/Off'])");
}

}  // namespace
}  // namespace inkwell::test
