// Writes a bar chart as a one-page PDF file: draw_pdf OUTPUT.pdf
#include <iostream>
#include <string>

#include <inkwell/inkwell.h>

namespace {

constexpr float kPageWidth = 420;
constexpr float kPageHeight = 297;
constexpr float kMargin = 40;
constexpr float kBarWidth = 48;
constexpr float kBarPitch = 68;

void drawChart(C_Pdf* pdf) {
    pl_SetColor(pdf, PL_OP_rg, 0.16F, 0.42F, 0.69F, 0);
    float left = kMargin + (kBarPitch - kBarWidth) / 2;
    for (const float height : {80.0F, 125.0F, 110.0F, 170.0F, 205.0F}) {
        pl_Rect(pdf, left, kMargin, kBarWidth, height);
        left += kBarPitch;
    }
    pl_Paint(pdf, PL_OP_f);

    pl_SetLineWidth(pdf, 1.5F);
    pl_GraphicTo(pdf, kMargin, kPageHeight - kMargin);
    pl_LineTo(pdf, kMargin, kMargin);
    pl_LineTo(pdf, kPageWidth - kMargin, kMargin);
    pl_Paint(pdf, PL_OP_S);

    PL_FontTD font = {.faceName = u"Helvetica-Bold",
                      .weight = 700,
                      .size = 14,
                      .color = {PL_CS_DEVICE_GRAY, 0.2F, 0, 0, 0}};
    pl_SetFont(pdf, &font);
    const char16_t* title = u"Sales by quarter";
    float width = 0;
    pl_GetStrWidthU(pdf, title, &width);
    pl_TextTo(pdf, (kPageWidth - width) / 2, kPageHeight - kMargin + 12);
    pl_ShowTextU(pdf, title);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: draw_pdf OUTPUT.pdf\n";
        return 2;
    }
    C_Pdf* pdf = nullptr;
    if (pl_Initial(&pdf, 2) != PL_OK) return 1;

    pl_SetPdfVersion(pdf, PL_PDF_1_6);
    const PL_InfoTD info = {.title = u"A bar chart"};
    pl_SetDocInfo(pdf, &info);
    const PL_CompressOptionTD compression = {.compressStreams = 1, .quality = 80};
    pl_PutCompressOpt(pdf, &compression);

    if (pl_OpenPdf(pdf, argv[1], PL_COORD_BOTTOM_LEFT, kPageWidth, kPageHeight) == PL_OK) {
        pl_CreatePage(pdf);
        drawChart(pdf);
        pl_ClosePage(pdf, false);
        pl_ClosePdf(pdf);
    }

    // The document remembers its last failure, so one test at the end covers every call.
    std::string failure;
    icu::UnicodeString(pl_GetErrorMessage(pdf)).toUTF8String(failure);
    pl_Finish(&pdf);
    if (!failure.empty()) std::cerr << failure << '\n';
    return failure.empty() ? 0 : 1;
}
