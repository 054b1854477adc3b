// The PDF writer's cost per form field, each with its generated appearances.
#include <algorithm>
#include <string>

#include "bench/document_timing.h"
#include "tests/support/scratch_folder.h"

namespace {

// Times writing whole PDF documents of form fields, at three field counts so that the growth can
// be fitted. Each iteration writes the same path again from a fresh writer: compression is set,
// the file opened, the fields loaded page by page, and the document closed, which also tells
// whether any call failed. Size and memory are read once, after the loop.
constexpr int kFieldsPerPage = 50;

PL_FontTD helvetica() {
    PL_FontTD font{};
    const std::u16string_view name = u"Helvetica";
    // Copies nine characters and no terminator; the zeros from font{} end the name.
    std::ranges::copy(name, font.faceName);
    font.size = 9;
    font.weight = 400;
    font.color = {PL_CS_DEVICE_GRAY, 0, 0, 0, 0};
    return font;
}

/// Text fields with number formats, check boxes and list boxes in turn, in rows down the pages.
void writeFields(C_Pdf* pdf, std::int64_t count) {
    const PL_TextFieldTD text{
        PL_FIELD_ALIGN_RIGHT, helvetica(), 0, false, false, false, false, false};
    const PL_RadioChkBtnTD check{false, PL_BUTTON_CHECK, 0, {PL_CS_DEVICE_GRAY, 0, 0, 0, 0}, true};
    const PL_ItemTD items[] = {{u"one", nullptr, false}, {u"two", nullptr, true}};
    const PL_ChoiceFieldTD list{helvetica(), false, false, false, false, false, false, items, 2};
    for (std::int64_t field = 0; field < count; ++field) {
        if (field % kFieldsPerPage == 0) {
            if (field > 0) pl_ClosePage(pdf, false);
            pl_CreatePage(pdf);
        }
        const std::string name = "field " + std::to_string(field);
        // common.name only points at this string, so it must live until the field is loaded. The
        // running number keeps names distinct, as fields of one name would be one field in a PDF.
        const std::u16string name16(name.begin(), name.end());
        // Field 53 is in row 3 of the second page: y = 820 - 48 = 772, and its box reaches down to
        // 758.
        const float y = 820 - 16 * static_cast<float>(field % kFieldsPerPage);
        PL_WCommDataTD common{};
        common.given = PL_WCOMM_BORDER_COLOR | PL_WCOMM_BACKGROUND | PL_WCOMM_BORDER;
        common.x1 = 40, common.y1 = y - 14, common.x2 = 240, common.y2 = y;
        common.borderColor = {PL_CS_DEVICE_GRAY, 0, 0, 0, 0};
        common.background = {PL_CS_DEVICE_GRAY, 0.9F, 0, 0, 0};
        common.borderStyle = PL_BORDER_BEVELED;
        common.borderWidth = 1;
        common.name = name16.c_str();
        common.value = u"1234.5";
        common.annotFlags = PL_ANNOT_PRINT;
        unsigned handle = 0;
        // At 2500 fields this gives 834, 833 and 833 of the kinds, so the mix stays the same as
        // the count grows.
        switch (field % 3) {
        case 0:
            common.format = {0, 0, 2, 0, 1, true, PL_FORMAT_NUMBER};
            pl_AcroForm_LoadTextField(pdf, common, text, handle);
            break;
        case 1: pl_AcroForm_LoadRadioCheckButton(pdf, common, check, handle); break;
        default: pl_AcroForm_LoadChoiceField(pdf, common, list, handle); break;
        }
        pl_AcroForm_Set(pdf, handle, 0, 0, 0);
    }
    pl_ClosePage(pdf, false);
}

bool writeDocument(const std::string& path, std::int64_t fields) {
    C_Pdf* pdf = nullptr;
    pl_Initial(&pdf, 2);
    const PL_CompressOptionTD flate = {PL_COMPRESS_FLATE, 1, 0};
    pl_PutCompressOpt(pdf, &flate);
    pl_OpenPdf(pdf, path.c_str(), PL_COORD_BOTTOM_LEFT, 595, 842);
    writeFields(pdf, fields);
    return !tabulon::bench::closeDocument(pdf);
}

void FormFields(benchmark::State& state) {
    const tabulon::test::ScratchFolder folder;
    const std::string path = folder.file("bench.pdf");
    // Fonts are looked for once in a process; that first search is not timed.
    static const bool listed = writeDocument(path, 1);
    if (!listed) return state.SkipWithError("the first document failed");
    for ([[maybe_unused]] const auto iteration : state) {
        if (!writeDocument(path, state.range(0))) return state.SkipWithError("the document failed");
    }
    // The peak memory is that of the process and does not fall between runs, so a later size
    // reports at least the figure of an earlier one.
    tabulon::bench::countDocuments(state, path);
}
BENCHMARK(FormFields)->Apply(tabulon::bench::atThreeSizes);

}  // namespace
