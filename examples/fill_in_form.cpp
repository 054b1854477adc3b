// Writes an order form with a text field, a formatted amount, a list, a choice of sizes, a check
// box and a button that resets the form: fill_in_form OUTPUT.pdf
#include <algorithm>
#include <iostream>
#include <string_view>

#include <inkwell/inkwell.h>

namespace {

constexpr PL_ColorTD kBlack = {PL_CS_DEVICE_GRAY, 0, 0, 0, 0};
constexpr PL_ColorTD kPaper = {PL_CS_DEVICE_RGB, 0.94F, 0.96F, 1, 0};

PL_FontTD helvetica(float size) {
    PL_FontTD font{};
    std::ranges::copy(std::u16string_view(u"Helvetica"), font.faceName);
    font.weight = 400;
    font.size = size;
    font.color = kBlack;
    return font;
}

/// A widget with a black border on pale blue, printed with the page.
PL_WCommDataTD widget(PL_RectangleTD area, const char16_t* name, const char16_t* value = nullptr) {
    return {.given = PL_WCOMM_BORDER_COLOR | PL_WCOMM_BACKGROUND | PL_WCOMM_BORDER,
            .x1 = area.x1,
            .y1 = area.y1,
            .x2 = area.x2,
            .y2 = area.y2,
            .borderColor = kBlack,
            .background = kPaper,
            .name = name,
            .borderStyle = PL_BORDER_SOLID,
            .borderWidth = 1,
            .annotFlags = PL_ANNOT_PRINT,
            .value = value};
}

/// Every call must succeed; the first failure ends the program.
bool ok(PL_ERROR result) {
    if (result != PL_OK) std::cerr << "error " << result << '\n';
    return result == PL_OK;
}

bool writeFields(C_Pdf* pdf) {
    unsigned handle = 0;
    const PL_TextFieldTD name = {.alignment = PL_FIELD_ALIGN_LEFT, .font = helvetica(11)};
    if (!ok(pl_AcroForm_LoadTextField(pdf, widget({40, 280, 260, 300}, u"name"), name, handle)) ||
        !ok(pl_AcroForm_Set(pdf, handle, 0, 0, 0)))
        return false;

    // Shown as $1,250.00, while the value stays as it was typed.
    PL_WCommDataTD amount = widget({280, 280, 380, 300}, u"amount", u"1250");
    amount.format = {
        .decimals = 2, .currency = 1, .currencyPrepend = true, .kind = PL_FORMAT_NUMBER};
    const PL_TextFieldTD right = {.alignment = PL_FIELD_ALIGN_RIGHT, .font = helvetica(11)};
    if (!ok(pl_AcroForm_LoadTextField(pdf, amount, right, handle)) ||
        !ok(pl_AcroForm_Set(pdf, handle, 0, 0, 0)))
        return false;

    const PL_ItemTD colours[] = {
        {u"Red", u"R", false}, {u"Green", u"G", true}, {u"Blue", u"B", false}};
    const PL_ChoiceFieldTD list = {.font = helvetica(10), .items = colours, .count = 3};
    if (!ok(pl_AcroForm_LoadChoiceField(pdf, widget({40, 200, 160, 260}, u"colour"), list,
                                        handle)) ||
        !ok(pl_AcroForm_Set(pdf, handle, 0, 0, 0)))
        return false;

    // The buttons of one group, of which one is on.
    unsigned sizes = 0;
    if (!ok(pl_AcroForm_LoadFormGroup(pdf, {PL_FIELD_RADIO_BUTTON, u"size", 0}, sizes)) ||
        !ok(pl_AcroForm_Set(pdf, sizes, 0, 0, 0)))
        return false;
    const char16_t* names[] = {u"S", u"M", u"L"};
    for (int i = 0; i < 3; ++i) {
        const float x = 180 + 30 * static_cast<float>(i);
        const PL_RadioChkBtnTD radio = {true, PL_BUTTON_CIRCLE, 0, kBlack, i == 1};
        if (!ok(pl_AcroForm_LoadRadioCheckButton(
                pdf, widget({x, 240, x + 18, 258}, u"size", names[i]), radio, handle)) ||
            !ok(pl_AcroForm_Set(pdf, handle, sizes, 0, 0)))
            return false;
    }

    const PL_RadioChkBtnTD check = {false, PL_BUTTON_CHECK, 0, kBlack, true};
    if (!ok(pl_AcroForm_LoadRadioCheckButton(pdf, widget({180, 200, 198, 218}, u"gift"), check,
                                             handle)) ||
        !ok(pl_AcroForm_Set(pdf, handle, 0, 0, 0)))
        return false;

    unsigned reset = 0;
    const char16_t* typed[] = {u"name", u"amount"};
    if (!ok(pl_Action_CreateResetForm(pdf, {typed, 2, 0}, reset))) return false;
    PL_WCommDataTD clear = widget({280, 200, 380, 224}, u"clear");
    clear.borderStyle = PL_BORDER_BEVELED;
    clear.highlight = PL_HIGHLIGHT_PUSH;
    clear.actions[PL_TRIGGER_CURSOR_UP] = reset;
    const PL_PushBtnTD button = {.normalCaption = u"Clear", .font = helvetica(11)};
    return ok(pl_AcroForm_LoadPushButton(pdf, clear, button, handle)) &&
           ok(pl_AcroForm_Set(pdf, handle, 0, 0, 0));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: fill_in_form OUTPUT.pdf\n";
        return 2;
    }
    C_Pdf* pdf = nullptr;
    pl_Initial(&pdf, 2);
    bool written = ok(pl_OpenPdf(pdf, argv[1], PL_COORD_BOTTOM_LEFT, 420, 340)) &&
                   ok(pl_CreatePage(pdf)) && writeFields(pdf) && ok(pl_ClosePage(pdf, false));
    written = ok(pl_ClosePdf(pdf)) && written;
    pl_Finish(&pdf);
    return written ? 0 : 1;
}
