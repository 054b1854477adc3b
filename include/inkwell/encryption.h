// Encryption with the standard security handler: RC4 with keys of 40 to 128 bits, or AES-128.
#pragma once

#include <inkwell/types.h>

/// What a reader who has only the user password may do (ISO 32000-1, table 22).
enum PL_PermissionE : int {
    PL_PERMIT_PRINT = 0x004,
    PL_PERMIT_MODIFY = 0x008,
    PL_PERMIT_COPY = 0x010,
    PL_PERMIT_ANNOTATE = 0x020,
    // Revision 2 cannot withhold these four.
    PL_PERMIT_FILL_FORMS = 0x100,
    PL_PERMIT_ACCESSIBILITY = 0x200,
    PL_PERMIT_ASSEMBLE = 0x400,
    PL_PERMIT_PRINT_HIGH_QUALITY = 0x800,

    PL_PERMIT_ALL = -4,
};

struct PL_EncryptOptionTD {
    /// Both are zero-terminated printable ASCII and may be empty. Without a user password anybody
    /// can open the file; without an owner password the user password gives all rights.
    char userPassword[33];
    char ownerPassword[33];

    /// PL_PermissionE bits.
    int permissions;

    /// For revision 3: 40 to 128 bits in steps of 8. Anything else means 128.
    int keyLength;

    /// 2 is RC4 with 40 bits, 3 RC4 with `keyLength` bits (from PDF 1.4), 4 AES-128 (from PDF 1.6).
    /// Anything else, or a revision too new for the document, means the best that it can have.
    int revision;
};

/// Call it after pl_SetPdfVersion and before pl_OpenPdf. The document is encrypted if it has a
/// password or its permissions are not PL_PERMIT_ALL.
///
/// PDF/A and most of PDF/X forbid encryption: the options are stored all the same, but the call
/// gives PL_ERR_PDFA_ENCRYPTION or PL_ERR_PDFX_ENCRYPTION.
TABULON_API PL_ERROR pl_PutEncryptOpt(C_Pdf* pdf, const PL_EncryptOptionTD* options);
