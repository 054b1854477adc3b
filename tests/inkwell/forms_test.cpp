// Form fields as qpdf reads them and mutool draws them.
#include <cstring>
#include <limits>
#include <vector>

#include "inkwell/api/c_pdf.h"
#include "tests/inkwell/icc_profiles.h"
#include "tests/inkwell/test_pdf.h"
#include "tests/inkwell/text_fonts.h"
#include "tests/support/command.h"

namespace inkwell::test {
namespace {

// The given bits say which of the border colour, background and border count; the tests clear one
// to leave that part out. A null value stands for none given. The background of 1, 1, 0.8 renders
// as 255, 255, 204 and the border as pure blue, the colours that the rendering tests look for.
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

// A plain left-aligned field at 10 points with its switches off. Tests copy it and turn on the one
// switch they are about, so the expected field flags come from that switch alone.
PL_TextFieldTD textField() {
    return {PL_FIELD_ALIGN_LEFT, fontNamed(u"Helvetica", 10), 0, false, false, false, false, false};
}

// A field takes two steps: a load call checks the data and returns a handle, and pl_AcroForm_Set
// then puts the widget on the open page. The helpers for loading can run without a page, but set
// needs one. Faulty data is refused by the load, which is why the refusal tests can go on and
// close the same document.
class Forms : public testing::Test {
protected:
    // The handle starts at 0, so a load that fails without setting it returns a value that
    // pl_AcroForm_Set refuses. EXPECT is used because an ASSERT cannot return from a function with
    // a result.
    unsigned text(const PL_WCommDataTD& common, const PL_TextFieldTD& field = textField()) {
        unsigned handle = 0;
        EXPECT_EQ(pl_AcroForm_LoadTextField(pdf, common, field, handle), PL_OK);
        return handle;
    }
    // The mark size is 0, which shows up as "/ZapfDingbats 0 Tf" in the default appearance, and
    // the mark colour is a half green that renders near 0, 128, 0. The widget's value names the on
    // state; without one a check box uses Yes.
    unsigned toggle(const PL_WCommDataTD& common, bool radio, bool on,
                    PL_ButtonStyleE style = PL_BUTTON_CHECK) {
        unsigned handle = 0;
        const PL_RadioChkBtnTD button{radio, style, 0, {PL_CS_DEVICE_RGB, 0, 0.5F, 0, 0}, on};
        EXPECT_EQ(pl_AcroForm_LoadRadioCheckButton(pdf, common, button, handle), PL_OK);
        return handle;
    }
    // This loads the group without placing it. The group must be set before any kid names it as
    // parent, or the kid is refused with PL_ERR_FIELD_PARENT_UNSET.
    unsigned group(PL_FieldTypeE kind, const char16_t* name, int flags = 0) {
        unsigned handle = 0;
        EXPECT_EQ(pl_AcroForm_LoadFormGroup(pdf, {kind, name, flags}, handle), PL_OK);
        return handle;
    }
    // The items are taken by value so that a test can write them in the call; the vector stays
    // alive until the load has returned. Each item is its shown text, its export value or null,
    // and whether it is selected.
    unsigned choice(const PL_WCommDataTD& common, bool combo, std::vector<PL_ItemTD> items,
                    bool multiple = false) {
        unsigned handle = 0;
        const PL_ChoiceFieldTD field{fontNamed(u"Helvetica", 10),
                                     combo,
                                     false,
                                     false,
                                     multiple,
                                     false,
                                     false,
                                     items.data(),
                                     static_cast<int>(items.size())};
        EXPECT_EQ(pl_AcroForm_LoadChoiceField(pdf, common, field, handle), PL_OK);
        return handle;
    }
    // The icon is the handle of a form, such as icon() returns, and 0 stands for no icon. The down
    // and rollover parts are left null or 0, so a button that shows those faces has to fall back
    // on the normal caption.
    unsigned button(const PL_WCommDataTD& common, const char16_t* caption,
                    PL_IconTextPosE position = PL_CAPTION_ONLY, unsigned icon = 0) {
        unsigned handle = 0;
        const PL_PushBtnTD field{
            caption, icon, nullptr, 0, nullptr, 0, {}, position, fontNamed(u"Helvetica", 10)};
        EXPECT_EQ(pl_AcroForm_LoadPushButton(pdf, common, field, handle), PL_OK);
        return handle;
    }
    /// A green square, to be shown as an icon.
    unsigned icon() {
        // The handle is known when pl_EndForm returns, so the square has to be drawn between the
        // two calls. It fills the whole 10 by 10 box, which makes any point inside a drawn icon
        // pure green.
        int form = 0;
        EXPECT_EQ(pl_BgnForm(pdf, {0, 0, 10, 10}), PL_OK);
        pl_SetColor(pdf, PL_OP_rg, 0, 1, 0, 0);
        pdf.fillRect(0, 0, 10, 10);
        EXPECT_EQ(pl_EndForm(pdf, form), PL_OK);
        return static_cast<unsigned>(form);
    }
    // A parent of 0 puts the field at the top level, and the first 0 after it leaves the widget on
    // the open page. ASSERT ends just this helper and not the test that called it.
    void set(unsigned field, unsigned parent = 0) {
        ASSERT_EQ(pl_AcroForm_Set(pdf, field, parent, 0, 0), PL_OK) << pdf.errorMessage();
    }

    TestPdf pdf{PL_PDF_1_6};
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
    // The flags are bits: 4096 is 1 shifted by 12, for multiline, and 2 is required. The check box
    // has no flag, and its value is the name of its on state.
    EXPECT_EQ(pdf.query("[(f.fullname, f.value, f.fieldflags, f.pageposfrom1) for f in fields]"),
              "[('notes', 'first\\nsecond', 4096, 1), ('name', 'Ada', 2, 2), "
              "('agree', '/Sure', 0, 2)]");
}

TEST_F(Forms, ShowsTheValueOfAWidgetGivenByItsOtherCorners) {
    pdf.openWithPage();
    set(text(widget({190, 190, 10, 150}, u"name", u"Turned about")));
    ASSERT_TRUE(pdf.closesSoundly());
    // The corners are put in order before use: 190, 190, 10, 150 becomes 10, 150, 190, 190. The
    // box of the appearance is the size of that, 180 by 40; a negative size would leave the value
    // undrawn or clipped.
    EXPECT_EQ(pdf.query("[(a.Rect, a.AP.N.BBox) for a in pages[0].Annots]"),
              "[([10, 150, 190, 190], [0, 0, 180, 40])]");
    EXPECT_EQ(singleSpaced(pdf.text()), "Turned about");
}

TEST_F(Forms, PlacesWidgetsInPageSpaceOnPagesKeptForAnnotations) {
    pdf.openWithPage(PL_COORD_TOP_LEFT);
    set(text(widget({10, 10, 50, 30}, u"kept")));
    // With true the page is closed but stays available, which lets pl_Annot_Bgn still add to page
    // 1.
    ASSERT_EQ(pl_ClosePage(pdf, true), PL_OK);
    ASSERT_EQ(pl_Annot_Bgn(pdf, PL_ANNOT_TEXT, 1, 0), PL_OK);
    const PL_CommDataTD note = {.x1 = 60, .y1 = 10, .x2 = 80, .y2 = 30};
    ASSERT_EQ(pl_Annot_SetCommData(pdf, &note), PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());
    // The two kinds of annotation read the same coordinates differently. The widget keeps 10 to 30
    // as given, while the note follows the top-left origin on a page 200 high: 200 - 30 = 170 and
    // 200 - 10 = 190.
    EXPECT_EQ(pdf.query("[(a.Subtype, a.Rect) for a in pages[0].Annots]"),
              "[('/Widget', [10, 10, 50, 30]), ('/Text', [60, 170, 80, 190])]");
}

TEST_F(Forms, GivesAButtonItsStateAsValueAndEveryStateAnAppearance) {
    pdf.openWithPage();
    set(toggle(widget({10, 170, 30, 190}, u"on"), false, true));
    set(toggle(widget({40, 170, 60, 190}, u"off", u"a b"), false, false));
    ASSERT_TRUE(pdf.closesSoundly());
    // A box that is off has Off as its value and state, whatever on state it was given. Both boxes
    // still need an appearance for either state, or a reader would have nothing to show when the
    // user clicks.
    EXPECT_EQ(pdf.query("[(f.fullname, f.value, f.defaultvalue, f.annotation.appearancestate) "
                        "for f in fields]"),
              "[('on', '/Yes', '/Yes', '/Yes'), ('off', '/Off', '/Off', '/Off')]");
    // Escaped once: qpdf reads the name back as it was given.
    EXPECT_EQ(pdf.query("[sorted(a.AP.N.keys()) + sorted(a.AP.D.keys()) for a in pages[0].Annots]"),
              "[['Off', 'Yes', 'Off', 'Yes'], ['Off', 'a b', 'Off', 'a b']]");
}

TEST_F(Forms, GroupsRadioButtonsUnderOneValue) {
    pdf.openWithPage();
    // The group is named like its buttons, and it is set before them. Both are conditions for a
    // kid to be accepted.
    const unsigned choice = group(PL_FIELD_RADIO_BUTTON, u"size");
    set(choice);
    const char16_t* names[] = {u"S", u"M", u"L"};
    for (int i = 0; i < 3; ++i)
        set(toggle(widget({10.0F + 30 * i, 170, 30.0F + 30 * i, 190}, u"size", names[i]), true,
                   i == 1, PL_BUTTON_CIRCLE),
            choice);
    ASSERT_TRUE(pdf.closesSoundly());
    // Buttons of a group use their index as the on state, so the second button, the one turned on,
    // gives the value /1. The names S, M and L go to the group's Opt array in the same order.
    // 32768 is 1 shifted by 15, the radio flag. qpdf lists the value for each widget, although
    // just the group holds it.
    EXPECT_EQ(pdf.query("[(f.fullname, f.value, f.fieldflags) for f in fields]"),
              "[('size', '/1', 32768), ('size', '/1', 32768), ('size', '/1', 32768)]");
    EXPECT_EQ(pdf.query("(root.AcroForm.Fields[0].Opt, [a.V for a in pages[0].Annots], "
                        "[a.AS for a in pages[0].Annots])"),
              "(['S', 'M', 'L'], [None, None, None], ['/Off', '/1', '/Off'])");
    EXPECT_EQ(pdf.query("[(sorted(a.AP.N), a.AS[1:] in a.AP.N) for a in pages[0].Annots]"),
              "[(['0', 'Off'], True), (['1', 'Off'], True), (['2', 'Off'], True)]");
}

TEST_F(Forms, KeepsTheStatesOfRadiosThatTurnOnInUnison) {
    pdf.openWithPage();
    const unsigned choice = group(PL_FIELD_RADIO_BUTTON, u"tone", PL_FIELD_RADIOS_IN_UNISON);
    set(choice);
    set(toggle(widget({10, 10, 30, 30}, u"tone", u"A b"), true, false), choice);
    set(toggle(widget({40, 10, 60, 30}, u"tone", u"C#"), true, true), choice);
    ASSERT_TRUE(pdf.closesSoundly());
    // In unison, buttons with equal states switch together, so the states stay the given names and
    // there is no Opt array. An index would make each state different. The flags add up from
    // 33554432 for unison and 32768 for radio. The space and the # must survive being written in a
    // PDF name.
    EXPECT_EQ(pdf.query("[(f.T, f.V, f.Ff, f.Opt) for f in root.AcroForm.Fields], "
                        "[(a.AS, sorted(a.AP.N), a.V) for a in pages[0].Annots]"),
              "([('tone', '/C#', 33587200, None)], "
              "[('/Off', ['A b', 'Off'], None), ('/C#', ['C#', 'Off'], None)])");
}

// A list without multiple selection takes one value. In "one" the third item repeats the shown
// text Red and is dropped, which leaves Blue at index 1. In "several" the value uses export values
// where there are some, so b gives B. A combo box with nothing selected shows its first item, x,
// with an empty index array, while a list box then has no value.
TEST_F(Forms, ValuesAChoiceByItsSelectedOptions) {
    pdf.openWithPage();
    set(choice(widget({10, 10, 60, 60}, u"one"), false,
               {{u"Red", u"R", false}, {u"Blue", nullptr, true}, {u"Red", u"x", true}}));
    set(choice(widget({70, 10, 120, 60}, u"several"), false,
               {{u"a", nullptr, true}, {u"b", u"B", true}, {u"c", nullptr, false}}, true));
    set(choice(widget({130, 10, 180, 60}, u"none"), false, {{u"a", nullptr, false}}));
    set(choice(widget({10, 70, 60, 90}, u"combo"), true, {{u"x", nullptr, false}}));
    // A count of 2 with a null list is refused at the load, since there are no items to read.
    PL_ChoiceFieldTD lost{
        fontNamed(u"Helvetica", 10), false, false, false, false, false, false, nullptr, 2};
    unsigned handle = 0;
    EXPECT_EQ(pl_AcroForm_LoadChoiceField(pdf, widget({0, 0, 9, 9}, u"lost"), lost, handle),
              PL_ERR_EMPTY_POINTER);
    // A negative count is taken as an empty list, so the null pointer is not read and the field is
    // written without Opt, value or index array.
    lost.count = -1;
    ASSERT_EQ(pl_AcroForm_LoadChoiceField(pdf, widget({130, 70, 180, 90}, u"empty"), lost, handle),
              PL_OK);
    set(handle);
    ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
    EXPECT_EQ(pdf.query("[(a.T, a.V, a.I, a.Opt) for a in pages[0].Annots]"),
              "[('one', 'Blue', [1], [['R', 'Red'], 'Blue']), "
              "('several', ['a', 'B'], [0, 1], ['a', ['B', 'b'], 'c']), "
              "('none', None, [], ['a']), ('combo', 'x', [], ['x']), "
              "('empty', None, None, None)]");
}

TEST_F(Forms, LeavesTheValueOfChoicesInAGroupToTheGroup) {
    pdf.openWithPage();
    const unsigned colours = group(PL_FIELD_LIST_BOX, u"colour");
    set(colours);
    for (const float x : {10.0F, 70.0F})
        set(choice(widget({x, 10, x + 50, 60}, u"colour"), false,
                   {{u"Red", u"R", true}, {u"Blue", nullptr, false}}),
            colours);
    ASSERT_TRUE(pdf.closesSoundly());
    // The group carries the value R, the export value of the selected item, and its default. The
    // kids repeat just the default: a value of their own could disagree with the group's once the
    // user changes it.
    EXPECT_EQ(pdf.query("[(f.V, f.DV, [(k.V, k.DV) for k in f.Kids]) "
                        "for f in root.AcroForm.Fields]"),
              "[('R', 'R', [(None, 'R'), (None, 'R')])]");
}

TEST_F(Forms, EndsALineAtEachLineBreak) {
    pdf.openWithPage();
    PL_TextFieldTD multiline = textField();
    multiline.multiline = true;
    set(text(widget({10, 100, 190, 190}, u"notes",
                    u"one\r\ntwo\rthree\nfour five six seven "
                    u"eight nine ten eleven twelve"),
             multiline));
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_THAT(pdf.text(), testing::StartsWith("one\ntwo\nthree\nfour five six seven eight "
                                                "nine ten \neleven twelve\n"));
}

TEST_F(Forms, KeepsAPasswordOutOfTheFile) {
    pdf.openWithPage();
    PL_TextFieldTD password = textField();
    password.password = true;
    // Letters that neither the file's dates nor its identifier can hold by chance.
    set(text(widget({10, 150, 190, 190}, u"pin", u"sesame"), password));
    ASSERT_TRUE(pdf.closesSoundly());
    // 8192 is 1 shifted by 13, the password flag. Neither value nor default value is written, and
    // the appearance shows one asterisk for each of the six letters.
    EXPECT_EQ(pdf.query("[(a.V, a.DV, a.Ff) for a in pages[0].Annots]"), "[(None, None, 8192)]");
    EXPECT_THAT(pdf.bytes(), testing::Not(testing::HasSubstr("sesame")));
    EXPECT_EQ(singleSpaced(pdf.text()), "******");
}

TEST_F(Forms, ShowsAFormattedValueAndKeepsTheTypedOne) {
    pdf.openWithPage();
    PL_WCommDataTD amount = widget({10, 150, 190, 190}, u"amount", u"-1234.5");
    // The third number is the count of decimals, the fourth the negative style and the fifth the
    // currency. With 2, 2 and 1 the typed -1234.5 is shown as ($1,234.50).
    amount.format = {0, 0, 2, 2, 1, true, PL_FORMAT_NUMBER};
    set(text(amount));
    PL_WCommDataTD when = widget({10, 100, 190, 140}, u"when", u"2003-3-5");
    when.format = {13, 0, 0, 0, 0, false, PL_FORMAT_DATE};
    set(text(when));
    PL_WCommDataTD late = widget({10, 50, 190, 90}, u"late", u"0:15");
    late.format = {1, 0, 0, 0, 0, false, PL_FORMAT_TIME};
    set(text(late));
    ASSERT_TRUE(pdf.closesSoundly());
    // The value stays as it was typed, so that a reader can format it again after an edit; the
    // formatted text is found in the appearance alone. The keystroke and format scripts must get
    // the same arguments, or typing and showing would follow different rules. Time 0:15 becomes
    // 12:15 am.
    EXPECT_EQ(pdf.query("[(a.V, a.AA.K.JS, a.AA.F.JS) for a in pages[0].Annots]"),
              "[('-1234.5', 'AFNumber_Keystroke(2, 0, 2, 1, \"$\", true);', "
              "'AFNumber_Format(2, 0, 2, 1, \"$\", true);'), "
              "('2003-3-5', 'AFDate_KeystrokeEx(\"yyyy-mm-dd\")', "
              "'AFDate_FormatEx(\"yyyy-mm-dd\")'), "
              "('0:15', 'AFTime_Keystroke(1)', 'AFTime_Format(1)')]");
    EXPECT_EQ(singleSpaced(pdf.text()), "($1,234.50) 2003-03-05 12:15 am");
}

TEST(FormsInPdfA, InstallNoScript) {
    TestPdf pdf(PL_PDFA_1B);
    unsigned intent = 0;
    // The profile is loaded and set as output intent before the first page, because the file is to
    // be PDF/A, where device colours such as those of the widgets need one.
    pl_LoadGenOutputIntent(pdf, pl_LoadColorProfile_Buffer(pdf, srgbProfile()), {}, intent);
    pl_SetOutputIntent(pdf, intent, PL_OUTPUT_INTENT_PDFA);
    pdf.openWithPage();
    PL_WCommDataTD amount = widget({10, 150, 190, 190}, u"amount", u"5");
    // Outside PDF/A this format installs a keystroke and a format script. The value 5 must remain
    // while both scripts are left out.
    amount.format = {0, 0, 2, 0, 0, false, PL_FORMAT_NUMBER};
    unsigned handle = 0;
    ASSERT_EQ(pl_AcroForm_LoadTextField(pdf, amount, textField(), handle), PL_OK);
    ASSERT_EQ(pl_AcroForm_Set(pdf, handle, 0, 0, 0), PL_OK);
    const PL_RadioChkBtnTD check{false, PL_BUTTON_CROSS, 0, {PL_CS_DEVICE_GRAY, 0, 0, 0, 0}, true};
    ASSERT_EQ(pl_AcroForm_LoadRadioCheckButton(pdf, widget({10, 10, 30, 30}, u"x"), check, handle),
              PL_OK);
    ASSERT_EQ(pl_AcroForm_Set(pdf, handle, 0, 0, 0), PL_OK);
    PL_WCommDataTD pushed = widget({40, 10, 90, 30}, u"go");
    // The push highlight makes a button write D and R appearances in other files. Here it must
    // write N alone.
    pushed.highlight = PL_HIGHLIGHT_PUSH;
    const PL_PushBtnTD go{
        u"Go", 0, nullptr, 0, nullptr, 0, {}, PL_CAPTION_ONLY, fontNamed(u"Helvetica", 10)};
    ASSERT_EQ(pl_AcroForm_LoadPushButton(pdf, pushed, go, handle), PL_OK);
    ASSERT_EQ(pl_AcroForm_Set(pdf, handle, 0, 0, 0), PL_OK);
    EXPECT_EQ(pl_ClosePdf(pdf), PL_OK) << pdf.errorMessage();
    // Readers of PDF/A show the normal appearances only.
    EXPECT_EQ(pdf.query("[(a.V, a.AA, sorted(a.AP)) for a in pages[0].Annots]"),
              "[('5', None, ['N']), ('/Yes', None, ['N']), (None, None, ['N'])]");
}

TEST_F(Forms, RefusesAnUnknownFormatWhenLoadedAndTheDocumentStays) {
    pdf.openWithPage();
    unsigned handle = 0;
    // The values 6 and -1 lie on either side of the known kinds, and both must be caught when the
    // field is loaded. A combo box shows a formatted value like a text field, so it is held to the
    // same check.
    for (const int kind : {6, -1}) {
        PL_WCommDataTD odd = widget({10, 150, 190, 190}, u"odd", u"5");
        odd.format.kind = static_cast<PL_FormatKindE>(kind);
        EXPECT_EQ(pl_AcroForm_LoadTextField(pdf, odd, textField(), handle), PL_ERR_FIELD_FORMAT);
        const PL_ItemTD items[] = {{u"5", nullptr, true}};
        const PL_ChoiceFieldTD combo{
            .font = fontNamed(u"Helvetica", 10), .combo = true, .items = items, .count = 1};
        EXPECT_EQ(pl_AcroForm_LoadChoiceField(pdf, odd, combo, handle), PL_ERR_FIELD_FORMAT);
    }
    // A list box shows no format, so it has none to refuse.
    PL_WCommDataTD list = widget({10, 100, 190, 140}, u"list");
    list.format.kind = static_cast<PL_FormatKindE>(6);
    set(choice(list, false, {{u"one", nullptr, true}}));
    set(text(widget({10, 150, 190, 190}, u"fine", u"5")));
    ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
    EXPECT_EQ(pdf.query("[a.T for a in pages[0].Annots]"), "['list', 'fine']");
}

TEST_F(Forms, RefusesAnOnStateTooLongForReadersWhenLoadedAndTheDocumentStays) {
    pdf.openWithPage();
    // 127 characters are already too many. The button passed below is off, and it is refused all
    // the same, because an appearance is named after the on state even while the box is off.
    const std::u16string tooLong(127, u'N');
    unsigned handle = 0;
    EXPECT_EQ(pl_AcroForm_LoadRadioCheckButton(pdf, widget({10, 10, 30, 30}, u"x", tooLong.c_str()),
                                               {}, handle),
              PL_ERR_NAME_LENGTH);
    set(toggle(widget({40, 10, 60, 30}, u"y"), false, true));
    ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
    EXPECT_EQ(pdf.query("[a.T for a in pages[0].Annots]"), "['y']");
}

TEST_F(Forms, RefusesAnActionThatIsNoneWhenLoadedAndTheDocumentStays) {
    pdf.openWithPage();
    unsigned action = 0, handle = 0;
    ASSERT_EQ(pl_Action_CreateNamed(pdf, {u"NextPage"}, action), PL_OK);
    PL_WCommDataTD unknown = widget({10, 150, 190, 190}, u"odd", u"5");
    // One action has been created, so the number after it belongs to none. The check is made when
    // the field is loaded, for text fields and buttons alike, so no widget can be written that
    // refers to a missing object.
    unknown.actions[PL_TRIGGER_CURSOR_UP] = action + 1;
    EXPECT_EQ(pl_AcroForm_LoadTextField(pdf, unknown, textField(), handle), PL_ERR_ACTION_PARENT);
    EXPECT_EQ(pl_AcroForm_LoadRadioCheckButton(pdf, unknown, {}, handle), PL_ERR_ACTION_PARENT);
    PL_WCommDataTD known = widget({10, 150, 190, 190}, u"fine", u"5");
    known.actions[PL_TRIGGER_CURSOR_UP] = action;
    set(text(known));
    ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
    EXPECT_EQ(pdf.query("[(a.T, a.AA.U.N) for a in pages[0].Annots]"), "[('fine', '/NextPage')]");
}

TEST_F(Forms, DrawsThePressedFacesOfAButtonThatShowsThem) {
    pdf.openWithPage();
    PL_WCommDataTD pushed = widget({10, 10, 90, 30}, u"go");
    // The highlight decides whether pressed and rollover faces are written. The plain button below
    // has no H entry and just the N appearance.
    pushed.highlight = PL_HIGHLIGHT_PUSH;
    set(button(pushed, u"Go"));
    set(button(widget({10, 40, 90, 60}, u"plain"), u"Plain"));
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(pdf.query("[(a.H, sorted(a.AP), a.MK.CA) for a in pages[0].Annots]"),
              "[('/P', ['D', 'N', 'R'], 'Go'), (None, ['N'], 'Plain')]");
    // The faces that were not given show the normal caption.
    EXPECT_THAT(pdf.stream("pages/1/Annots/1/AP/R"), testing::HasSubstr("(Go)"));
}

// A handle has the kind of field in its high bits and a number from 1 below: the first push button
// is 0x20000001, the first text field 0x80000001. Loading equal data again finds the first handle,
// while another action makes a new one, 0x20000002. A different format is not taken as a
// difference, so the formatted text field shares the handle of the plain one.
TEST_F(Forms, FindsARepeatedLoadWhateverItsFormatButTellsActionsApart) {
    pdf.openWithPage();
    const PL_WCommDataTD common = widget({10, 150, 190, 190}, u"go");
    PL_WCommDataTD other = common;
    unsigned action = 0;
    ASSERT_EQ(pl_Action_CreateNamed(pdf, {u"NextPage"}, action), PL_OK);
    other.actions[PL_TRIGGER_CURSOR_UP] = action;
    const unsigned first = button(common, u"Go");
    EXPECT_EQ(first, 0x20000001U);
    EXPECT_EQ(button(common, u"Go"), first);
    EXPECT_EQ(button(other, u"Go"), 0x20000002U);
    EXPECT_EQ(text(common), 0x80000001U);
    PL_WCommDataTD formatted = common;
    formatted.format = {0, 0, 2, 0, 0, false, PL_FORMAT_NUMBER};
    EXPECT_EQ(text(formatted), 0x80000001U);
}

TEST_F(Forms, RefusesWhatCannotBePlaced) {
    // Loading works before a page is open; placing does not, since a widget belongs to a page.
    const unsigned early = text(widget({10, 150, 190, 190}, u"early"));
    EXPECT_EQ(pl_AcroForm_Set(pdf, early, 0, 0, 0), PL_ERR_CALL_ORDER);
    pdf.openWithPage();
    const unsigned names = group(PL_FIELD_TEXT, u"name");
    const unsigned field = text(widget({10, 150, 190, 190}, u"name"));
    const unsigned stranger = text(widget({10, 100, 190, 140}, u"other"));
    EXPECT_EQ(pl_AcroForm_Set(pdf, 0, 0, 0, 0), PL_ERR_FIELD_PARENT);
    // Two ways of naming no field: a number above those loaded, and the number 0, which is never
    // given out because counting starts at 1. Handle 0 as a whole has no kind either and gets
    // another code.
    EXPECT_EQ(pl_AcroForm_Set(pdf, 0x80000005U, 0, 0, 0), PL_ERR_EMPTY_FIELD);
    EXPECT_EQ(pl_AcroForm_Set(pdf, 0x80000000U, 0, 0, 0), PL_ERR_EMPTY_FIELD);
    EXPECT_EQ(pl_AcroForm_Set(pdf, field, names, 0, 0), PL_ERR_FIELD_PARENT_UNSET);
    set(names);
    // A kid must have the name of its group. "other" under "name" would change the name by which
    // the field is known.
    EXPECT_EQ(pl_AcroForm_Set(pdf, stranger, names, 0, 0), PL_ERR_FIELD_PARENT);
    set(field, names);
    set(field, names);  // The same again changes nothing.
    // A field that has been placed keeps its parent. Setting it again under the same group is
    // harmless and adds no second widget, but moving it to the top level is refused.
    EXPECT_EQ(pl_AcroForm_Set(pdf, field, 0, 0, 0), PL_ERR_FIELD_PARENT);
    // A caption needs a font to be drawn in, so an empty font is refused even though the rest is
    // in order.
    PL_PushBtnTD nameless{u"x", 0, nullptr, 0, nullptr, 0, {}, PL_CAPTION_ONLY, {}};
    unsigned handle = 0;
    EXPECT_EQ(pl_AcroForm_LoadPushButton(pdf, widget({0, 0, 9, 9}, u"b"), nameless, handle),
              PL_ERR_EMPTY_FONT_NAME);
    // No form has been made in this document, so 7 names nothing that could be drawn as the icon.
    const PL_PushBtnTD lost{
        u"x", 7, nullptr, 0, nullptr, 0, {}, PL_CAPTION_BELOW, fontNamed(u"Helvetica", 10)};
    EXPECT_EQ(pl_AcroForm_LoadPushButton(pdf, widget({0, 0, 9, 9}, u"b"), lost, handle),
              PL_ERR_EMPTY_FORM);
    ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
    // The kid has no name of its own because the group holds it, and the refused calls have left
    // no annotation behind.
    EXPECT_EQ(pdf.query("([k.T for k in root.AcroForm.Fields[0].Kids], len(pages[0].Annots))"),
              "([None], 1)");
}

TEST_F(Forms, LetsAGroupWriteWhatItsKidsShare) {
    pdf.openWithPage();
    const unsigned outer = group(PL_FIELD_TEXT, u"address");
    set(outer);
    const unsigned names = group(PL_FIELD_TEXT, u"street", PL_FIELD_READ_ONLY);
    // A group is not accepted as the kid of another group, so "street" and its read-only flag
    // never reach the file, and "address" ends up without kids.
    ASSERT_EQ(pl_AcroForm_Set(pdf, names, outer, 0, 0), PL_ERR_FIELD_PARENT);
    const unsigned lines = group(PL_FIELD_TEXT, u"line");
    set(lines);
    PL_TextFieldTD multiline = textField();
    multiline.multiline = true;
    set(text(widget({10, 150, 190, 190}, u"line", u"same"), multiline), lines);
    set(text(widget({10, 100, 190, 140}, u"line", u"same")), lines);
    ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
    // What the kids have in common moves up to the group: the name, the type, the value and the
    // flags. The flags come from the first kid, which is multiline and gives 4096, although the
    // second is not. A group without kids has no value or flags to write.
    EXPECT_EQ(pdf.query("[(f.T, f.FT, f.V, f.Ff, [(k.T, k.FT, k.V, k.Ff) for k in f.Kids or []]) "
                        "for f in root.AcroForm.Fields]"),
              "[('address', '/Tx', None, None, []), "
              "('line', '/Tx', 'same', 4096, [(None, None, None, None), "
              "(None, None, None, None)])]");
}

TEST_F(Forms, KeepsGroupsOutOfGroups) {
    pdf.openWithPage();
    // A group's own kind is that of groups, and its name is empty.
    const unsigned groups = group(PL_FIELD_GROUP, nullptr);
    set(groups);
    // The refusal leaves this group unplaced, so it can still be set at the top level afterwards
    // and take its kid.
    const unsigned names = group(PL_FIELD_TEXT, u"name");
    EXPECT_EQ(pl_AcroForm_Set(pdf, names, groups, 0, 0), PL_ERR_FIELD_PARENT);
    set(names);
    set(text(widget({10, 150, 190, 190}, u"name", u"Ada")), names);
    ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
    EXPECT_EQ(pdf.query("[f.value for f in fields]"), "['Ada']");
}

TEST_F(Forms, TurnsWidgetsByRightAnglesOnly) {
    pdf.openWithPage();
    // An angle is reduced to a full turn: -90 becomes 270 and 450 becomes 90. An angle that is not
    // a multiple of 90, such as 45, is dropped, and the widget is written upright.
    for (const int rotation : {-90, 450, 45}) {
        PL_WCommDataTD turned = widget({10, 10, 110, 30}, u"turned");
        turned.rotation = rotation;
        set(text(turned));
    }
    ASSERT_TRUE(pdf.closesSoundly());
    // A quarter turn swaps the sides of the 100 by 20 widget, so the appearance is laid out in a
    // box of 20 by 100 and its matrix turns it back to fit the rectangle. Without the swap the
    // text would be arranged for the wrong width.
    EXPECT_EQ(pdf.query("[(a.MK.R, a.AP.N.BBox, a.AP.N.Matrix) for a in pages[0].Annots]"),
              "[(270, [0, 0, 20, 100], [0, -1, 1, 0, 0, 100]), "
              "(90, [0, 0, 20, 100], [0, 1, -1, 0, 20, 0]), "
              "(None, [0, 0, 100, 20], [1, 0, 0, 1, 0, 0])]");
}

TEST_F(Forms, TagsWidgetsButNotGroups) {
    pl_SetTaggedPdfMode(pdf, true);
    pdf.openWithPage();
    unsigned form = 0;
    // The widget is set while this element is open, and that is how it becomes the element's kid.
    // The element has to be ended before the document is closed.
    ASSERT_EQ(pl_BgnMKContent(pdf, {.type = PL_ST_FORM}, {}, form), PL_OK);
    const unsigned agree = group(PL_FIELD_CHECK_BOX, u"agree");
    set(agree);
    set(toggle(widget({10, 10, 30, 30}, u"agree"), false, true), agree);
    // No page of the document but the open one is there for it.
    EXPECT_EQ(pl_AcroForm_Set(pdf, text(widget({40, 10, 90, 30}, u"later")), 0, 2, 0),
              PL_ERR_INVALID_PARAMETER);
    ASSERT_EQ(pl_EndMKContent(pdf, form), PL_OK);
    ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
    // One kid, the widget, whose key leads back to its element; the group is no kid.
    EXPECT_EQ(pdf.query("[(e.K.Type, e.K.Obj.StructParent, "
                        "root.StructTreeRoot.ParentTree.Nums[3] is e) "
                        "for e in root.StructTreeRoot.K.K]"),
              "[('/OBJR', 1, True)]");
}

TEST_F(Forms, GivesAFieldsFontEveryCharacterThatCanBeTyped) {
    pl_PutMissGlyphOpt(pdf, true);
    pdf.openWithPage();
    PL_TextFieldTD field = textField();
    field.font = fontNamed(u"Liberation Sans", 10);
    set(text(widget({10, 150, 190, 190}, u"name", u"abc"), field));
    ASSERT_TRUE(pdf.closesSoundly());
    // A reader that lets the user type into the field takes the widths from the form's font.
    EXPECT_EQ(pdf.query("[(f.FirstChar, f.LastChar, f.Widths[ord('e') - 32], "
                        "f.Widths[ord('\\xe9') - 32], f.Widths[ord('\\xff') - 32]) "
                        "for f in root.AcroForm.DR.Font.values()]"),
              "[(32, 255, 556, 556, 500)]");
    // The option that was set before the field was loaded must still be on after the file is
    // closed.
    EXPECT_TRUE(pdf->fonts.options.MissingGlyphOption);
}

TEST_F(Forms, DrawsEveryKindInItsColours) {
    pdf.openWithPage();
    set(text(widget({10, 170, 90, 190}, u"text", u"x")));
    PL_WCommDataTD cmyk = widget({100, 170, 190, 190}, u"cmyk");
    // Full magenta and yellow without cyan or black make red, so this field shows that the colour
    // space is honoured. The comparison allows for the conversion from CMYK.
    cmyk.background = {PL_CS_DEVICE_CMYK, 0, 1, 1, 0};
    set(text(cmyk));
    set(toggle(widget({10, 130, 30, 150}, u"on"), false, true, PL_BUTTON_SQUARE));
    set(toggle(widget({40, 130, 60, 150}, u"off"), false, false, PL_BUTTON_SQUARE));
    const unsigned radios = group(PL_FIELD_RADIO_BUTTON, u"radio");
    set(radios);
    set(toggle(widget({70, 130, 90, 150}, u"radio", u"a"), true, true, PL_BUTTON_CIRCLE), radios);
    set(choice(widget({10, 60, 90, 120}, u"list"), false,
               {{u"one", nullptr, false}, {u"two", nullptr, true}}));
    set(button(widget({100, 60, 190, 120}, u"button"), u"", PL_ICON_ONLY, icon()));
    ASSERT_TRUE(pdf.closesSoundly());
    const Rendering page = pdf.render();
    const Rgb background{255, 255, 204}, border{0, 0, 255};
    // The points avoid the content they are not about: 80, 180 lies right of the letter x, and 50,
    // 170 lies on the lower edge, inside the border of width 2. The square that is off shows the
    // background at its centre, where the one that is on shows the mark. At 50, 100 the selected
    // second item is drawn on a dark blue bar.
    EXPECT_EQ(colorAt(page, 80, 180), background);
    EXPECT_EQ(colorAt(page, 50, 170), border);
    EXPECT_TRUE(isNear(colorAt(page, 180, 180), kRed, 40)) << colorAt(page, 180, 180);
    EXPECT_TRUE(isNear(colorAt(page, 20, 140), {0, 128, 0}, 40)) << colorAt(page, 20, 140);
    EXPECT_EQ(colorAt(page, 50, 140), background);
    EXPECT_TRUE(isNear(colorAt(page, 80, 140), {0, 128, 0}, 40)) << colorAt(page, 80, 140);
    EXPECT_TRUE(isNear(colorAt(page, 50, 100), {10, 36, 106}, 20)) << colorAt(page, 50, 100);
    EXPECT_EQ(colorAt(page, 145, 90), kGreen);
}

TEST_F(Forms, DashesABorderWithTheDefaultDashWhenGivenNone) {
    pdf.openWithPage();
    PL_WCommDataTD dashed = widget({10, 150, 190, 170}, u"dashed");
    dashed.borderStyle = PL_BORDER_DASHED;
    set(text(dashed));
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(pdf.query("pages[0].Annots[0].BS.S, pages[0].Annots[0].BS.D"), "('/D', None)");
    // Readers take a dash of 3 on, 3 off for /BS without /D: the appearance shows the same.
    const Rendering page = pdf.render();
    int inked = 0;
    // The row lies inside the top border, which covers 168 to 170. Of the 160 columns about half,
    // 80, are inked with 3 on and 3 off. A solid line would give 160 and a missing one 0, both
    // outside the limits of 50 and 110.
    for (int x = 20; x < 180; ++x) inked += colorAt(page, x, 169) == Rgb{0, 0, 255} ? 1 : 0;
    EXPECT_GT(inked, 50);
    EXPECT_LT(inked, 110);
}

TEST_F(Forms, DescribesABorderForReadersThatDrawItThemselves) {
    pdf.openWithPage();
    PL_WCommDataTD thin = widget({10, 170, 190, 190}, u"thin");
    thin.borderWidth = 1;
    set(text(thin));
    PL_WCommDataTD none = widget({10, 140, 190, 160}, u"none");
    // The width and style stay filled in, so this shows that the given bit decides whether there
    // is a border.
    none.given &= ~PL_WCOMM_BORDER;
    set(text(none));
    PL_WCommDataTD dashed = widget({10, 110, 190, 130}, u"dashed");
    const float lengths[] = {3, 1};
    dashed.borderStyle = PL_BORDER_DASHED;
    // Two lengths with phase 0. The dash must be written in both Border and BS, since a reader may
    // use either of them.
    dashed.dash = {2, lengths, 0};
    set(text(dashed));
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(pdf.query("[(a.Border, a.BS and (a.BS.S, a.BS.W, a.BS.D)) for a in pages[0].Annots]"),
              "[([0, 0, 0], None), ([0, 0, 0, []], None), "
              "([0, 0, 2, [3, 1]], ('/D', 2, [3, 1]))]");
}

TEST_F(Forms, DrawsTheBorderThatItDescribes) {
    pdf.openWithPage();
    PL_WCommDataTD underline = widget({10, 10, 90, 26}, u"underline");
    underline.borderStyle = PL_BORDER_UNDERLINE;
    set(text(underline));
    PL_WCommDataTD unknown = widget({10, 40, 90, 56}, u"unknown", u"x");
    unknown.borderStyle = static_cast<PL_BorderStyleE>(7);
    set(text(unknown));
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(pdf.query("[a.BS.S for a in pages[0].Annots]"), "['/U', '/S']");
    // A line of width 2 is centred at 1, so that it lies wholly inside the lower edge of the field
    // instead of being cut in half by the box.
    EXPECT_THAT(singleSpaced(pdf.stream("pages/1/Annots/1/AP/N")),
                testing::HasSubstr("0 1 m 80 1 l s"));
    const std::string unknownFace = singleSpaced(pdf.stream("pages/1/Annots/2/AP/N"));
    // A style that is not known is drawn and described as solid. The rectangle is moved in by half
    // the border width on each side: 80 by 16 becomes 78 by 14, starting at 1, 1.
    EXPECT_THAT(unknownFace, testing::HasSubstr("1 1 78 14 re s"));
    EXPECT_THAT(unknownFace, testing::HasSubstr("(x) Tj"));
}

TEST_F(Forms, RefusesABorderThatReadersCannotDraw) {
    pdf.openWithPage();
    const float negative[] = {3, -1}, zeros[] = {0, 0}, fine[] = {3, 1}, huge[] = {3, 1e30F};
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Each refused row has one fault. The faults are a negative length, lengths that add up to
    // nothing, a negative count, a number too large, a phase or width that is not finite, and a
    // negative width. The last row is sound and shows that the others are not refused for what
    // they share.
    const struct {
        PL_LinePatternTD dash;
        float width;
        PL_ERROR code;
    } cases[] = {
        {{2, negative, 0}, 1, PL_ERR_INVALID_PARAMETER},
        {{2, zeros, 0}, 1, PL_ERR_INVALID_PARAMETER},
        {{-1, fine, 0}, 1, PL_ERR_INVALID_PARAMETER},
        {{2, huge, 0}, 1, PL_ERR_INVALID_PARAMETER},
        {{2, fine, kNaN}, 1, PL_ERR_INVALID_PARAMETER},
        {{2, fine, kInfinity}, 1, PL_ERR_INVALID_PARAMETER},
        {{2, fine, 0}, kNaN, PL_ERR_INVALID_PARAMETER},
        {{2, fine, 0}, -3, PL_ERR_INVALID_PARAMETER},
        {{2, fine, 0}, 1e30F, PL_ERR_INVALID_PARAMETER},
        {{2, fine, 0}, 2, PL_OK},
    };
    for (const auto& [dash, width, code] : cases) {
        PL_WCommDataTD dashed = widget({10, 110, 190, 130}, u"dashed");
        dashed.borderStyle = PL_BORDER_DASHED;
        dashed.borderWidth = width;
        dashed.dash = dash;
        unsigned handle = 0;
        EXPECT_EQ(pl_AcroForm_LoadTextField(pdf, dashed, textField(), handle), code)
            << dash.count << " " << dash.lengths[1] << " " << dash.phase << " " << width;
        // Rows of width 1 have their fault in the dash, so setting the same pattern for page lines
        // must give the same code. The other rows are left out, because pl_SetLineType is not
        // given the width.
        if (width == 1) {
            EXPECT_EQ(pl_SetLineType(pdf, &dash), code);
        }
    }
    ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
}

TEST_F(Forms, RefusesAPlaceOrColourThatReadersCannotHoldWhenTheFieldIsLoaded) {
    pdf.openWithPage();
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    PL_WCommDataTD grey = widget({10, 110, 190, 130}, u"grey");
    // One component that is not a number is enough to refuse the field, even though the rest of
    // the colour is in range.
    grey.background.c2 = kNaN;
    PL_WCommDataTD dark = widget({10, 110, 190, 130}, u"dark");
    dark.borderColor.c1 = 1e20F;
    // The four cases spoil a far corner, a near corner, the background and the border colour in
    // turn. They are refused at the load, so no handle is left to be placed and the document
    // closes with the one good field.
    for (const PL_WCommDataTD& common : {widget({10, 110, 1e20F, 130}, u"far"),
                                         widget({kNaN, 110, 190, 130}, u"nowhere"), grey, dark}) {
        unsigned handle = 0;
        EXPECT_EQ(pl_AcroForm_LoadTextField(pdf, common, textField(), handle),
                  PL_ERR_INVALID_PARAMETER);
    }
    set(text(widget({10, 110, 190, 130}, u"near")));
    ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
    EXPECT_EQ(pdf.query("[a.T for a in pages[0].Annots]"), "['near']");
}

TEST_F(Forms, RefusesAFontMarkOrIconPlaceThatReadersCannotHoldOrMisreadWhenTheFieldIsLoaded) {
    pdf.openWithPage();
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    PL_TextFieldTD unsized = textField(), shrunk = textField(), uncoloured = textField();
    unsized.font.size = kNaN;
    // A negative size is refused, whereas 0 is accepted and used for the marks of the buttons.
    shrunk.font.size = -5;
    uncoloured.font.color.c1 = kNaN;
    for (const PL_TextFieldTD& field : {unsized, shrunk, uncoloured}) {
        unsigned handle = 0;
        EXPECT_EQ(
            pl_AcroForm_LoadTextField(pdf, widget({10, 110, 190, 130}, u"bad"), field, handle),
            PL_ERR_INVALID_PARAMETER)
            << field.font.size;
    }
    // The first button has a bad mark size and the second a bad mark colour, so a radio button and
    // a check box each go through the check once.
    for (const PL_RadioChkBtnTD& button :
         {PL_RadioChkBtnTD{true, PL_BUTTON_CHECK, kNaN, {PL_CS_DEVICE_GRAY, 0, 0, 0, 0}, true},
          PL_RadioChkBtnTD{false, PL_BUTTON_CROSS, 0, {PL_CS_DEVICE_GRAY, kNaN, 0, 0, 0}, true}}) {
        unsigned handle = 0;
        EXPECT_EQ(pl_AcroForm_LoadRadioCheckButton(pdf, widget({10, 60, 30, 80}, u"mark"), button,
                                                   handle),
                  PL_ERR_INVALID_PARAMETER);
    }
    // The place of an icon is a fraction of the space left over, from 0 to 1. Numbers on both
    // sides of that range are tried as well as one that is not a number.
    for (const float place : {kNaN, -0.5F, 2.0F}) {
        PL_PushBtnTD button{};
        button.font = fontNamed(u"Helvetica", 10);
        button.normalCaption = u"go";
        button.iconFit = {.positionGiven = true, .x = place, .y = 0.5F};
        unsigned handle = 0;
        EXPECT_EQ(
            pl_AcroForm_LoadPushButton(pdf, widget({10, 60, 30, 80}, u"push"), button, handle),
            PL_ERR_INVALID_PARAMETER)
            << place;
    }
    set(text(widget({10, 110, 190, 130}, u"near", u"kept")));
    ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
    EXPECT_EQ(pdf.query("[(a.T, a.DA) for a in pages[0].Annots]"),
              "[('near', '/Helvetica 10 Tf 0 g')]");
    EXPECT_EQ(singleSpaced(pdf.text()), "kept");
}

TEST_F(Forms, WritesAFormatScriptThatTheFieldsOwnActionReplaces) {
    pdf.openWithPage();
    unsigned action = 0;
    ASSERT_EQ(pl_Action_CreateNamed(pdf, {u"NextPage"}, action), PL_OK);
    PL_WCommDataTD amount = widget({10, 150, 190, 190}, u"amount", u"5");
    amount.format = {0, 0, 2, 0, 0, false, PL_FORMAT_NUMBER};
    // The format brings scripts for two events, keystroke and format. The action takes over the
    // first, and the format script must stay in place for the second.
    amount.actions[PL_TRIGGER_KEYSTROKE] = action;
    set(text(amount));
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(pdf.query("[(a.AA.K.N, a.AA.F.JS) for a in pages[0].Annots]"),
              "[('/NextPage', 'AFNumber_Format(2, 0, 0, 0, \"\", false);')]");
    // The keystroke script is still written as an object, although the field's keystroke entry now
    // leads to the action. The extra backslashes are those of JSON around the quotes.
    EXPECT_THAT(outputOf({"qpdf", "--json=2", pdf.path()}),
                testing::HasSubstr("AFNumber_Keystroke(2, 0, 0, 0, \\\"\\\", false);"));
}

TEST_F(Forms, PlacesTheCaptionBesideItsIcon) {
    pdf.openWithPage();
    const unsigned green = icon();
    // The position is the loop's number, and the buttons are 25 wide and 27 apart: number 1 runs
    // from 32 to 57 and number 6 from 167 to 192. The points in the table below are worked out
    // from this, so a change here moves them.
    for (int i = 0; i < 7; ++i)
        set(button(widget({5.0F + 27 * i, 60, 30.0F + 27 * i, 95}, u"b"), u"Go",
                   static_cast<PL_IconTextPosE>(i), green));
    ASSERT_TRUE(pdf.closesSoundly());
    // Every button but the one that shows its icon alone has its caption.
    EXPECT_EQ(singleSpaced(pdf.text()), "Go Go Go Go Go Go");
    const Rendering page = pdf.render();
    const struct {
        int position, iconX, iconY, captionX, captionY;
    } layouts[] = {
        {PL_ICON_ONLY, 44, 77, 44, 77},      {PL_CAPTION_BELOW, 71, 85, 71, 66},
        {PL_CAPTION_ABOVE, 98, 70, 98, 90},  {PL_CAPTION_RIGHT, 118, 77, 132, 77},
        {PL_CAPTION_LEFT, 159, 77, 145, 77}, {PL_CAPTION_OVER, 170, 77, 170, 77},
    };
    for (const auto& layout : layouts) {
        EXPECT_EQ(colorAt(page, layout.iconX, layout.iconY), kGreen) << layout.position;
        // The rows with the caption to the right or left have different x values, 118 against 132
        // and 159 against 145. For these the icon must leave the caption's side free.
        if (layout.captionX != layout.iconX) {
            EXPECT_NE(colorAt(page, layout.captionX, layout.captionY), kGreen) << layout.position;
        }
    }
}

TEST(FormsInPdfX, StayOffThePage) {
    TestPdf pdf(PL_PDFX_3_2003);
    pdf.openWithPage();
    unsigned handle = 0;
    // The page is 200 wide, so this widget lies on it, while the one below starts at 210 and is
    // accepted. The refused load leaves the handle at 0 and uses up no number: the accepted field
    // is still the first, 0x80000001.
    EXPECT_EQ(pl_AcroForm_LoadTextField(pdf, widget({10, 10, 20, 20}, u"on"), textField(), handle),
              PL_ERR_PDFX_FIELD_POSITION);
    EXPECT_EQ(handle, 0U);
    EXPECT_EQ(
        pl_AcroForm_LoadTextField(pdf, widget({210, 10, 220, 20}, u"off"), textField(), handle),
        PL_OK);
    EXPECT_EQ(handle, 0x80000001U);
}

// One way of protecting a file, crossed with the two features that change how its objects are
// written. The name becomes part of the test's name, so it has to be unique and made of letters
// and digits.
struct Scheme {
    const char* name;
    int revision, keyLength;
    bool objectStreams, tagged;
};

class FormsEncrypted : public Forms, public testing::WithParamInterface<Scheme> {};

// The same set of fields is written under each scheme and read back with the password. Letters
// outside ASCII, brackets and a backslash are used because such strings need both escaping and
// encryption, and a wrong order of the two would damage them.
TEST_P(FormsEncrypted, ReadBackWithThePassword) {
    pl_SetObjOpt(pdf, GetParam().objectStreams);
    pl_SetTaggedPdfMode(pdf, GetParam().tagged);
    // The options, like the object streams and the tagged mode, are put before the first page is
    // opened. The user password is copied into its array afterwards, and the owner password stays
    // empty.
    PL_EncryptOptionTD options = {"", "", PL_PERMIT_ALL, GetParam().keyLength, GetParam().revision};
    std::strcpy(options.userPassword, "user");
    ASSERT_EQ(pl_PutEncryptOpt(pdf, &options), PL_OK);
    // The tools that read the file back need the password too; it is not taken from the options.
    pdf.password = "user";
    pdf.openWithPage();
    unsigned form = 0;
    if (GetParam().tagged) {
        ASSERT_EQ(pl_BgnMKContent(pdf, {.type = PL_ST_FORM}, {}, form), PL_OK);
    }
    set(text(widget({10, 170, 190, 190}, u"Näme (1)", u"Wert \\ ü")));
    set(toggle(widget({10, 140, 30, 160}, u"agree", u"Jä"), false, true));
    const unsigned sizes = group(PL_FIELD_RADIO_BUTTON, u"size");
    set(sizes);
    set(toggle(widget({40, 140, 60, 160}, u"size", u"S"), true, false, PL_BUTTON_CIRCLE), sizes);
    set(toggle(widget({70, 140, 90, 160}, u"size", u"M"), true, true, PL_BUTTON_CIRCLE), sizes);
    set(choice(widget({10, 60, 90, 120}, u"pick"), true,
               {{u"Grün", u"g", true}, {u"Blau", nullptr, false}}));
    set(button(widget({100, 60, 190, 120}, u"go"), u"Los"));
    if (GetParam().tagged) {
        ASSERT_EQ(pl_EndMKContent(pdf, form), PL_OK);
    }
    ASSERT_TRUE(pdf.closesSoundly());
    // In the flags, 32768 is radio, 131072 combo and 65536 push button. The third list keeps
    // widgets that have a state, one check box and two radio buttons, and asks that each state has
    // an appearance; a name encrypted or escaped in one place but not the other would fail here.
    EXPECT_EQ(pdf.query("[(f.fullname, f.value, f.fieldflags, f.pageposfrom1) for f in fields], "
                        "[a.DA for a in pages[0].Annots], "
                        "[a.AS[1:] in a.AP.N for a in pages[0].Annots if a.AS]"),
              "([('Näme (1)', 'Wert \\\\ ü', 0, 1), ('agree', '/Jä', 0, 1), "
              "('size', '/1', 32768, 1), ('size', '/1', 32768, 1), ('pick', 'g', 131072, 1), "
              "('go', None, 65536, 1)], "
              "['/Helvetica 10 Tf 0 g', '/ZapfDingbats 0 Tf 0 0.5 0 rg', '/ZapfDingbats 0 Tf 0 0.5 "
              "0 rg', "
              "'/ZapfDingbats 0 Tf 0 0.5 0 rg', '/Helvetica 10 Tf 0 g', '/Helvetica 10 Tf 0 g'], "
              "[True, True, True])");
    // Default appearances and values are strings and must not be readable in the raw bytes, with
    // or without object streams.
    EXPECT_THAT(pdf.bytes(), testing::Not(testing::HasSubstr("Helvetica 10 Tf")));
    EXPECT_THAT(pdf.bytes(), testing::Not(testing::HasSubstr("Wert")));
    if (GetParam().tagged) {
        // The kids follow the order in which the widgets were set. The two None entries are the
        // radio buttons, whose name is held by their group, and the group is not tagged.
        EXPECT_EQ(pdf.query("[[k.Obj.T for k in e.K] for e in root.StructTreeRoot.K.K]"),
                  "[['Näme (1)', 'agree', None, None, 'pick', 'go']]");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Schemes, FormsEncrypted,
    testing::Values(Scheme{"Rc4", 3, 128, false, false}, Scheme{"Rc4Streams", 3, 128, true, false},
                    Scheme{"Aes", 4, 128, false, false}, Scheme{"AesStreams", 4, 128, true, false},
                    Scheme{"AesStreamsTagged", 4, 128, true, true},
                    Scheme{"Rc4Tagged", 2, 40, false, true}),
    [](const testing::TestParamInfo<Scheme>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace inkwell::test
