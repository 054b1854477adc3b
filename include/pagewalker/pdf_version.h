// A PDF version together with the PDF/X and PDF/A flavours that a file claims.
#pragma once

/// The low byte is the x of PDF 1.x, bits 8 to 11 the PDF/X kind and bits 12 to 15 the PDF/A kind.
enum PL_Version : int {
    PL_PDF_1_0 = 0,
    PL_PDF_1_1 = 1,
    PL_PDF_1_2 = 2,
    PL_PDF_1_3 = 3,
    PL_PDF_1_4 = 4,
    PL_PDF_1_5 = 5,
    PL_PDF_1_6 = 6,
    PL_PDF_1_7 = 7,

    PL_PDFX_1_2001 = 0x0103,
    PL_PDFX_1A_2001 = 0x0203,
    PL_PDFX_3_2002 = 0x0303,
    PL_PDFX_1A_2003 = 0x0404,
    PL_PDFX_2_2003 = 0x0504,
    PL_PDFX_3_2003 = 0x0604,
    PL_PDFX = 0x0F00,  ///< Of unknown kind; also the mask of all PDF/X kinds.

    PL_PDFA_1A = 0x1004,
    PL_PDFA_1B = 0x2004,
    PL_PDFA = 0xF000,  ///< Of unknown kind; also the mask of all PDF/A kinds.

    PL_PDFA_1A_X_1A_2003 = 0x1404,
    PL_PDFA_1A_X_2_2003 = 0x1504,
    PL_PDFA_1A_X_3_2003 = 0x1604,
    PL_PDFA_1B_X_1A_2003 = 0x2404,
    PL_PDFA_1B_X_2_2003 = 0x2504,
    PL_PDFA_1B_X_3_2003 = 0x2604,
};
