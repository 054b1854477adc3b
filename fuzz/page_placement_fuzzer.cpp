// Places the first pages of arbitrary bytes, taken as a PDF file, into an encrypted document.
#include <inkwell/inkwell.h>

#include <cstring>
#include <sstream>

// Runs one writer from setup to finish in memory, drawing each of up to three imported pages
// twice, once over the whole sheet and once through the extended call. Most results are ignored,
// so later calls also run after an earlier one has failed.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr int kMostPages = 3;
    C_Pdf* pdf = nullptr;
    if (pl_Initial(&pdf, 2) != PL_OK) return 0;
    pl_SetPdfVersion(pdf, PL_PDF_1_6);
    pl_SetObjOpt(pdf, true);
    pl_PutASCIIFilter(pdf, true);
    PL_EncryptOptionTD encryption = {"", "", PL_PERMIT_ALL, 128, 4};
    std::strcpy(encryption.ownerPassword, "owner");
    pl_PutEncryptOpt(pdf, &encryption);

    std::ostringstream output;
    std::istringstream source(std::string(reinterpret_cast<const char*>(data), size));
    C_ImpPdf* file = nullptr;
    pl_OpenPdf_Stream(pdf, output, PL_COORD_BOTTOM_LEFT, 595, 842);
    pl_ImpPdf_Initial_Stream(pdf, source, &file, "fuzzed.pdf");
    // Starting from 0 means that no page is made if the count call leaves this untouched.
    int pages = 0;
    pl_ImpPdf_GetPgCount(pdf, file, pages);
    for (int page = 1; page <= std::min(pages, kMostPages); ++page) {
        pl_CreatePage(pdf);
        pl_ImpPdf_SetPgNo(pdf, file, page);
        pl_ImpPdf_Do(pdf, file, 0, 0, 595, 842);
        pl_ImpPdf_DoEx(pdf, file, 0, 0, 100, 100, 10, 10, 50, 50);
        pl_ClosePage(pdf, false);
    }
    // The import handle needs the writer, so it is finished while the writer still exists.
    pl_ImpPdf_Finish(pdf, &file);
    pl_ClosePdf(pdf);
    pl_Finish(&pdf);
    return 0;
}
