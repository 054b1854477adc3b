// Writes a two-page report with bookmarks, a link between its pages, a web link and a note:
// annotate_pdf OUTPUT.pdf
#include <iostream>
#include <string>

#include <inkwell/inkwell.h>

namespace {

constexpr float kPageWidth = 420;
constexpr float kPageHeight = 297;

const unsigned char* bytes(const char* text) {
    return reinterpret_cast<const unsigned char*>(text);
}

void addArea(C_Pdf* pdf, PL_AnnotTypeE kind, PL_RectangleTD area, const char16_t* contents) {
    pl_Annot_Bgn(pdf, kind, 0, 0);
    const PL_CommDataTD common = {.given = PL_COMM_COLOR,
                                  .x1 = area.x1,
                                  .y1 = area.y1,
                                  .x2 = area.x2,
                                  .y2 = area.y2,
                                  .color = {PL_CS_DEVICE_RGB, 1, 0.8F, 0.2F, 0},
                                  .contents = contents,
                                  .flags = PL_ANNOT_PRINT};
    pl_Annot_SetCommData(pdf, &common);
}

void writeSummaryPage(C_Pdf* pdf) {
    pl_CreatePage(pdf);
    const PL_DestTD top = {PL_DEST_XYZ, 0, kPageHeight, PL_DEST_UNSET, 0, 0};
    pl_SetNames(pdf, bytes("summary"), &top);
    pl_AddOutlineLevel(pdf, &top, u"Summary", true);

    // Leads to the figures on the next page, which the name "figures" will stand for.
    addArea(pdf, PL_ANNOT_LINK, {40, 200, 200, 220}, nullptr);
    pl_Annot_SetLinkSrc(pdf, u"figures");
    addArea(pdf, PL_ANNOT_LINK, {40, 160, 200, 180}, nullptr);
    pl_Annot_SetLinkOther(pdf, u"https://example.org/report", PL_LINK_URI, PL_NEW_WINDOW_YES);

    addArea(pdf, PL_ANNOT_TEXT, {360, 250, 380, 270}, u"Figures are in thousands.");
    const PL_AtTextTD note = {bytes("Comment")};
    const PL_MarkupDataTD author = {.title = u"Accounts"};
    pl_Annot_SetText(pdf, &note, &author);
    pl_Annot_End(pdf);
    pl_ClosePage(pdf, false);
}

void writeFiguresPage(C_Pdf* pdf) {
    pl_CreatePage(pdf);
    const PL_DestTD figures = {PL_DEST_FIT_H, kPageHeight - 40, 0, 0, 0, 0};
    // Beside "Summary", with an item of its own below it.
    pl_AddOutline(pdf, &figures, u"Figures", true);
    pl_AddOutlineLevel(pdf, &figures, u"By quarter", true);
    pl_CloseOutlineLevel(pdf);

    addArea(pdf, PL_ANNOT_LINK, {0, 0, 0, 0}, nullptr);
    const PL_AtLinkDestTD target = {u"figures", figures};
    pl_Annot_SetLinkDest(pdf, &target);
    pl_Annot_End(pdf);
    pl_ClosePage(pdf, false);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: annotate_pdf OUTPUT.pdf\n";
        return 2;
    }
    C_Pdf* pdf = nullptr;
    if (pl_Initial(&pdf, 2) != PL_OK) return 1;
    pl_SetPdfVersion(pdf, PL_PDF_1_6);

    if (pl_OpenPdf(pdf, argv[1], PL_COORD_BOTTOM_LEFT, kPageWidth, kPageHeight) == PL_OK) {
        writeSummaryPage(pdf);
        writeFiguresPage(pdf);
        pl_ClosePdf(pdf);
    }

    // The document remembers its last failure, so one test at the end covers every call.
    std::string failure;
    icu::UnicodeString(pl_GetErrorMessage(pdf)).toUTF8String(failure);
    pl_Finish(&pdf);
    if (!failure.empty()) std::cerr << failure << '\n';
    return failure.empty() ? 0 : 1;
}
