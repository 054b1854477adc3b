// The exports of inkwell/encryption.h and inkwell/conformance.h.
#include <inkwell/conformance.h>
#include <inkwell/encryption.h>

#include "inkwell/api/exported.h"

using namespace inkwell;

// Passes encryption options, the PDF/A and PDF/X settings and output intents on to the document.
// An intent is first loaded, which yields a handle, and then put to use through
// pl_SetOutputIntent.
PL_ERROR pl_PutEncryptOpt(C_Pdf* pdf, const PL_EncryptOptionTD* options) {
    return exported(pdf, [&] {
        pdf->security.setOptions(required(options));
        // Checks the options as the security part holds them, not the caller's record, so they
        // have to be stored first.
        pdf->conformance.CheckEncryption(pdf->security.options());
    });
}

PL_ERROR pl_SetPdfAOpt(C_Pdf* pdf, PL_InvalidPdfAActionE action) {
    return exported(pdf, [&] { pdf->conformance.pdfA.PdfAOption = action; });
}

PL_ERROR pl_SetPdfXOpt(C_Pdf* pdf, PL_InvalidPdfXActionE action) {
    return exported(pdf, [&] { pdf->conformance.pdfX.PdfXOption = action; });
}

PL_ERROR pl_LoadStdOutputIntent(C_Pdf* pdf, PL_OutIntentStdE condition, unsigned& handle,
                                const PL_OI_PropTD* properties) {
    return exported(pdf, [&] {
        // Without properties the intent starts from a default-constructed OutputIntent.
        handle = pdf->outputIntents.LoadStdOutputIntent(
            condition, properties ? OutputIntent::fromApiRecord(*properties) : OutputIntent());
    });
}

PL_ERROR pl_LoadGenOutputIntent(C_Pdf* pdf, unsigned profile, const PL_OI_PropTD& properties,
                                unsigned& handle) {
    return exported(pdf, [&] {
        handle = pdf->outputIntents.LoadGenOutputIntent(profile,
                                                        OutputIntent::fromApiRecord(properties));
    });
}

PL_ERROR pl_SetOutputIntent(C_Pdf* pdf, unsigned handle, PL_OutputIntent_OptionE use) {
    return exported(pdf, [&] {
        // In a document that is neither PDF/X nor PDF/A the call does nothing, and the handle is
        // not looked at.
        if (pdf->options.isPdfX() || pdf->options.isPdfA())
            pdf->outputIntents.SetOutputIntent(handle, use);
    });
}
