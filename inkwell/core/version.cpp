// The split of a PL_Version into version and flavours.
#include "inkwell/core/version.h"

#include <algorithm>
#include <iterator>

namespace inkwell {
namespace {

// Splits a combined version value into a PDF minor version and its PDF/X and PDF/A kinds; this
// list decides which combinations are accepted.
constexpr PL_Version kFlavours[] = {
    PL_PDFX_1_2001,       PL_PDFX_1A_2001,     PL_PDFX_3_2002,      PL_PDFX_1A_2003,
    PL_PDFX_2_2003,       PL_PDFX_3_2003,      PL_PDFA_1A,          PL_PDFA_1B,
    PL_PDFA_1A_X_1A_2003, PL_PDFA_1A_X_2_2003, PL_PDFA_1A_X_3_2003, PL_PDFA_1B_X_1A_2003,
    PL_PDFA_1B_X_2_2003,  PL_PDFA_1B_X_3_2003,
};

constexpr int kVersionBits = 0xFF;
constexpr int kPdfXShift = 8;
constexpr int kPdfAShift = 12;

}  // namespace

VersionInfo MapVersion(PL_Version version) {
    if (version <= PL_PDF_1_7) return {std::max<int>(version, 0)};
    // The bare PL_PDFX and PL_PDFA also serve as masks below, so they are answered before any bits
    // are split.
    if (version == PL_PDFX) return {.pdfX = PdfXKind::X1_2001};
    if (version == PL_PDFA) return {.pdfA = PdfAKind::A1a};
    if (std::ranges::find(kFlavours, version) == std::end(kFlavours))
        return {version <= PL_PDFX_3_2002 ? PL_PDF_1_3 : PL_PDF_1_4};
    // PDF/X bits of 0x300 shift down to 3, which is X3_2002.
    return {version & kVersionBits, static_cast<PdfXKind>((version & PL_PDFX) >> kPdfXShift),
            static_cast<PdfAKind>((version & PL_PDFA) >> kPdfAShift)};
}

}  // namespace inkwell
