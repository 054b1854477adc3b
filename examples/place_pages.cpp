// Draws the pages of a PDF file two to a landscape sheet: place_pages INPUT.pdf OUTPUT.pdf
#include <algorithm>
#include <iostream>
#include <string>

#include <inkwell/inkwell.h>

namespace {

constexpr float kSheetWidth = 842;
constexpr float kSheetHeight = 595;
constexpr float kMargin = 20;

// Scales the selected page, turned as a viewer would show it, into half a sheet.
PL_ERROR placeInHalf(C_Pdf* pdf, C_ImpPdf* file, int half) {
    PL_PointTD origin{};
    float width = 0, height = 0;
    int rotation = 0;
    pl_ImpPdf_GetPgSizeEx(pdf, file, origin, width, height);
    pl_ImpPdf_GetPgRotate(pdf, file, rotation);
    if (rotation % 180 != 0) std::swap(width, height);

    const float room = kSheetWidth / 2 - 2 * kMargin;
    const float scale = std::min(room / width, (kSheetHeight - 2 * kMargin) / height);
    const float x = kMargin + static_cast<float>(half) * kSheetWidth / 2;
    return pl_ImpPdf_Do(pdf, file, x, kSheetHeight - kMargin - height * scale, width * scale,
                        height * scale);
}

PL_ERROR placeAll(C_Pdf* pdf, C_ImpPdf* file) {
    int pages = 0;
    if (const PL_ERROR result = pl_ImpPdf_GetPgCount(pdf, file, pages)) return result;
    for (int page = 1; page <= pages; ++page) {
        if (page % 2 == 1 && page > 1) pl_ClosePage(pdf, false);
        if (page % 2 == 1) pl_CreatePage(pdf);
        if (const PL_ERROR result = pl_ImpPdf_SetPgNo(pdf, file, page)) return result;
        if (const PL_ERROR result = placeInHalf(pdf, file, (page - 1) % 2)) return result;
    }
    return pl_ClosePage(pdf, false);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: place_pages INPUT.pdf OUTPUT.pdf\n";
        return 2;
    }
    C_Pdf* pdf = nullptr;
    if (pl_Initial(&pdf, 2) != PL_OK) return 1;
    pl_SetPdfVersion(pdf, PL_PDF_1_7);

    if (pl_OpenPdf(pdf, argv[2], PL_COORD_BOTTOM_LEFT, kSheetWidth, kSheetHeight) == PL_OK) {
        // The handle is set even when the file cannot be imported, and must be finished.
        C_ImpPdf* file = nullptr;
        if (pl_ImpPdf_Initial(pdf, argv[1], &file) == PL_OK &&
            pl_ImpPdf_Check(pdf, file) == PL_OK && placeAll(pdf, file) == PL_OK) {
            pl_ClosePdf(pdf);
        }
        pl_ImpPdf_Finish(pdf, &file);
    }

    std::string failure;
    icu::UnicodeString(pl_GetErrorMessage(pdf)).toUTF8String(failure);
    pl_Finish(&pdf);
    if (!failure.empty()) std::cerr << failure << '\n';
    return failure.empty() ? 0 : 1;
}
