// Loads arbitrary bytes as an ICC profile into the PDF writer, and paints and intends output with
// it.
#include <inkwell/inkwell.h>

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A flavour that takes every profile version, and one that judges the profile for two
    // standards.
    const PL_Version version = size % 2 == 0 ? PL_PDF_1_6 : PL_PDFA_1B_X_3_2003;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    C_Pdf* pdf = nullptr;
    if (pl_Initial(&pdf, 2) != PL_OK) return 0;
    pl_SetPdfVersion(pdf, version);
    pl_CheckColorProfile_Buffer(pdf, bytes);
    const unsigned profile = pl_LoadColorProfile_Buffer(pdf, bytes);
    if (profile != 0) {
        PL_ColorProfileInfoTD info;
        pl_GetColorProfileInformation(
            pdf, profile,
            PL_CP_VERSION | PL_CP_DEVICE_CLASS | PL_CP_COLOR_SPACE | PL_CP_COMPONENTS | PL_CP_RANGE,
            info);
        unsigned intent = 0;
        if (pl_LoadGenOutputIntent(pdf, profile, {}, intent) == PL_OK)
            pl_SetOutputIntent(pdf, intent, PL_OUTPUT_INTENT_BOTH);
    }

    std::ostringstream output;
    pl_OpenPdf_Stream(pdf, output, PL_COORD_BOTTOM_LEFT, 100, 100);
    pl_CreatePage(pdf);
    PL_ColorSpaceTD space{.kind = PL_CS_ICC_BASED, .iccBased = {profile}};
    int handle = 0;
    if (profile != 0 && pl_LoadColorSpace(pdf, &space, handle) == PL_OK &&
        pl_SetColorSpace(pdf, handle, PL_OP_cs) == PL_OK) {
        pl_SetColor(pdf, PL_OP_sc, 0.5F, 0.5F, 0.5F, 0.5F);
        pl_Rect(pdf, 10, 10, 50, 50);
        pl_Paint(pdf, PL_OP_f);
    }
    pl_ClosePage(pdf, false);
    pl_ClosePdf(pdf);
    pl_Finish(&pdf);
    return 0;
}
