// Writes a one-page PDF that shows a picture, encrypted with AES so that anybody may open and print
// it but only the owner may change it: protect_pdf PICTURE OWNER-PASSWORD-FILE OUTPUT.pdf
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include <inkwell/inkwell.h>

namespace {

constexpr float kPageWidth = 595;
constexpr float kPageHeight = 842;
constexpr float kMargin = 50;

/// The first line of the file, which must fit the writer's 32 characters.
bool readPassword(const char* path, char (&password)[33]) {
    std::ifstream file(path);
    std::string line;
    if (!std::getline(file, line) || line.empty() || line.size() >= sizeof password) return false;
    std::memcpy(password, line.c_str(), line.size() + 1);
    return true;
}

/// Draws the picture across the page's width, keeping its proportions.
void placePicture(C_Pdf* pdf, const char* path) {
    float pixelsWide = 0;
    float pixelsHigh = 0;
    if (pl_GetImageWH(pdf, path, pixelsWide, pixelsHigh, 0) != PL_OK || pixelsWide <= 0) return;
    C_Image* picture = nullptr;
    if (pl_InitImage(&picture) != PL_OK) return;
    if (pl_OpenImage(pdf, path, picture) == PL_OK) {
        const float width = kPageWidth - 2 * kMargin;
        const float height = width * pixelsHigh / pixelsWide;
        pl_PutImage(pdf, picture, kMargin, kPageHeight - kMargin - height, width, height);
    }
    pl_CloseImage(pdf, picture);
    pl_FinishImage(&picture);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: protect_pdf PICTURE OWNER-PASSWORD-FILE OUTPUT.pdf\n";
        return 2;
    }
    PL_EncryptOptionTD encryption = {.permissions = PL_PERMIT_PRINT | PL_PERMIT_PRINT_HIGH_QUALITY,
                                     .revision = 4};
    if (!readPassword(argv[2], encryption.ownerPassword)) {
        std::cerr << argv[2] << ": the first line must hold a password of 1 to 32 characters\n";
        return 2;
    }

    C_Pdf* pdf = nullptr;
    if (pl_Initial(&pdf, 2) != PL_OK) return 1;
    pl_SetPdfVersion(pdf, PL_PDF_1_6);
    pl_PutEncryptOpt(pdf, &encryption);
    std::memset(encryption.ownerPassword, 0, sizeof encryption.ownerPassword);

    if (pl_OpenPdf(pdf, argv[3], PL_COORD_BOTTOM_LEFT, kPageWidth, kPageHeight) == PL_OK) {
        pl_CreatePage(pdf);
        placePicture(pdf, argv[1]);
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
