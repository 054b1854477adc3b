// PDF/A and PDF/X: how strictly they are enforced, and their output intents.
//
// pl_SetPdfVersion chooses a flavour. From then on a call that would break one of its rules fails
// with a PL_ERR_PDFA_* or PL_ERR_PDFX_* code; nothing is converted or repaired. Device colours need
// an output intent, so set that before drawing.
#pragma once

#include <inkwell/types.h>

/// Bits of pl_SetPdfAOpt.
enum PL_InvalidPdfAActionE : int {
    PL_PDFA_REFUSE = 0,
    PL_PDFA_IGNORE = 2,           ///< Accept everything; the file may then not conform.
    PL_PDFA_IGNORE_IMPORTED = 4,  ///< Import pages whatever their file conforms to.
};

/// Bits of pl_SetPdfXOpt, with the same meanings.
enum PL_InvalidPdfXActionE : int {
    PL_PDFX_REFUSE = 0,
    PL_PDFX_IGNORE = 2,
    PL_PDFX_IGNORE_IMPORTED = 4,
};

/// The standards that an output intent serves.
enum PL_OutputIntent_OptionE : int {
    PL_OUTPUT_INTENT_PDFX = 1,
    PL_OUTPUT_INTENT_PDFA = 2,
    PL_OUTPUT_INTENT_BOTH = 3,
};

/// Printing conditions in the ICC's registry of characterisation data. All are CMYK.
enum PL_OutIntentStdE : int {
    // clang-format off
    PL_OI_CGATS_TR_001,
    PL_OI_FOGRA1, PL_OI_FOGRA2, PL_OI_FOGRA3, PL_OI_FOGRA4, PL_OI_FOGRA5, PL_OI_FOGRA6,
    PL_OI_FOGRA7, PL_OI_FOGRA8, PL_OI_FOGRA9, PL_OI_FOGRA11, PL_OI_FOGRA12, PL_OI_FOGRA13,
    PL_OI_FOGRA14, PL_OI_FOGRA15, PL_OI_FOGRA16, PL_OI_FOGRA17, PL_OI_FOGRA18, PL_OI_FOGRA19,
    PL_OI_FOGRA20, PL_OI_FOGRA21, PL_OI_FOGRA22, PL_OI_FOGRA23, PL_OI_FOGRA24, PL_OI_FOGRA25,
    PL_OI_FOGRA26, PL_OI_FOGRA27, PL_OI_FOGRA28, PL_OI_FOGRA29, PL_OI_FOGRA30, PL_OI_FOGRA31,
    PL_OI_FOGRA32, PL_OI_FOGRA33, PL_OI_FOGRA34, PL_OI_FOGRA35, PL_OI_FOGRA36, PL_OI_FOGRA37,
    PL_OI_FOGRA38, PL_OI_FOGRA39, PL_OI_FOGRA40,
    PL_OI_IFRA22, PL_OI_IFRA26, PL_OI_IFRA28, PL_OI_IFRA30,
    PL_OI_JC200103, PL_OI_JC200104, PL_OI_JCN2002, PL_OI_JCW2003,
    PL_OI_EUROSB104, PL_OI_EUROSB204,
    // clang-format on
};

/// The texts of an output intent. Each may be null.
struct PL_OI_PropTD {
    const char16_t* outputCondition;
    const char* outputConditionIdentifier;
    const char* registryName;
    const char16_t* info;
};

TABULON_API PL_ERROR pl_SetPdfAOpt(C_Pdf* pdf, PL_InvalidPdfAActionE action);
TABULON_API PL_ERROR pl_SetPdfXOpt(C_Pdf* pdf, PL_InvalidPdfXActionE action);

/// Loads an output intent for a registered printing condition. Of `properties`, which may be null,
/// only the condition and the info are used. Having no profile, it can serve PDF/X but not PDF/A.
TABULON_API PL_ERROR pl_LoadStdOutputIntent(C_Pdf* pdf, PL_OutIntentStdE condition,
                                            unsigned& handle, const PL_OI_PropTD* properties);

/// Loads an output intent that embeds the ICC profile with the handle `profile`, whose own name
/// becomes the identifier. Outside PDF/A the handle may be 0, for no profile.
TABULON_API PL_ERROR pl_LoadGenOutputIntent(C_Pdf* pdf, unsigned profile,
                                            const PL_OI_PropTD& properties, unsigned& handle);

/// Puts a loaded output intent into the document. PDF/X allows one, and all of PDF/A's must share
/// their profile. In a document that is neither, the call does nothing.
TABULON_API PL_ERROR pl_SetOutputIntent(C_Pdf* pdf, unsigned handle, PL_OutputIntent_OptionE use);
