// The exports of inkwell/document.h.
#include <memory>

#include <inkwell/document.h>

#include "inkwell/api/exported.h"
#include "inkwell/core/file_streams.h"

using namespace inkwell;

namespace {

PL_ERROR openByName(C_Pdf* pdf, const std::string& path, PL_CoordTypeE coordinates, float width,
                    float height) {
    return exported(pdf, [&] {
        PageTree::RequireWritablePaper(width, height);
        pdf->output.open(path);
        pdf->OpenOutput(coordinates, width, height);
    });
}

}  // namespace

PL_ERROR pl_Initial(C_Pdf** pdf, int precisionLevel) {
    return createdForCaller(pdf, precisionLevel);
}

PL_ERROR pl_Finish(C_Pdf** pdf) {
    if (!pdf || !*pdf) return PL_OK;
    const std::unique_ptr<C_Pdf> document(*pdf);
    if (document->output.state() == DocumentState::ClosedTemporarily) {
        const PL_ERROR closing = pl_ClosePdf(document.get());
        if (closing != PL_OK) return closing;
    }
    // The destruction removes a named file after any failure; the caller hears which one, and
    // hears it of a stream too.
    return document->errors.LastErrorCode();
}

void pl_Abort(C_Pdf** pdf) {
    if (!pdf || !*pdf) return;
    const std::unique_ptr<C_Pdf> document(*pdf);
    document->output.discard();
}

const char16_t* pl_GetErrorMessage(C_Pdf* pdf) {
    return pdf ? pdf->errors.LastErrorMessage().c_str() : u"";
}

PL_ERROR pl_SetPdfVersion(C_Pdf* pdf, PL_Version version) {
    return exported(pdf, [&] {
        pdf->options.setVersion(version);
        pdf->security.InitEncryptDefaults();
        pdf->images.UpdateNoPassOpt();
    });
}

bool pl_IsPDFX(PL_Version version) {
    return (version & PL_PDFX) != 0;
}

bool pl_IsPDFA(PL_Version version) {
    return (version & PL_PDFA) != 0;
}

void pl_SetHeaderComment(C_Pdf* pdf, const char* bytes, int length) {
    exported(pdf, [&] {
        const auto comment = requiredArray(bytes, length);
        pdf->HeaderComment.append(comment.begin(), comment.end());
    });
}

PL_ERROR pl_SetHeaderComment(C_Pdf* pdf, std::istream& bytes) {
    return exported(pdf, [&] { pdf->HeaderComment += CopyStreamBytes(bytes); });
}

void pl_SetObjOpt(C_Pdf* pdf, bool objectStreams) {
    exported(pdf, [&] { pdf->options.setObjectStreams(objectStreams); });
}

void pl_PutCompressOpt(C_Pdf* pdf, const PL_CompressOptionTD* options) {
    if (!pdf || !options) return;
    const PL_MonoCompressMethodE monoMethod = pdf->options.imageCompression.mono;
    pl_PutCompressOpt2(pdf, {options->method, options->quality, options->method, options->quality,
                             monoMethod, options->compressStreams});
}

void pl_PutCompressOpt2(C_Pdf* pdf, const PL_CompressOption2TD& options) {
    exported(pdf, [&] { pdf->options.setCompression(options); });
}

void pl_PutASCIIFilter(C_Pdf* pdf, bool ascii) {
    exported(pdf, [&] { pdf->options.AsciiFilterOption = ascii; });
}

PL_ERROR pl_SetDocInfo(C_Pdf* pdf, const PL_InfoTD* info) {
    return exported(pdf, [&] {
        pdf->info.update(required(info));
        pdf->conformance.pdfX.CheckPdfxDocInfo();
    });
}

PL_ERROR pl_SetDocumentLang(C_Pdf* pdf, const char* language) {
    return exported(pdf, [&] {
        if (language) pdf->catalog.settings.DocumentLanguage = language;
    });
}

PL_ERROR pl_SetBaseUri(C_Pdf* pdf, const icu::UnicodeString& uri) {
    return exported(pdf, [&] {
        if (!uri.isEmpty()) pdf->catalog.settings.BaseUri = ToWideString(uri);
    });
}

PL_ERROR pl_OpenPdf(C_Pdf* pdf, const char* path, PL_CoordTypeE coordinates, float width,
                    float height) {
    return openByName(pdf, bytesFrom(path), coordinates, width, height);
}

PL_ERROR pl_OpenPdf(C_Pdf* pdf, const icu::UnicodeString& path, PL_CoordTypeE coordinates,
                    float width, float height) {
    return openByName(pdf, Utf8Text(ToWideString(path)), coordinates, width, height);
}

PL_ERROR pl_OpenPdf_Stream(C_Pdf* pdf, std::ostream& stream, PL_CoordTypeE coordinates, float width,
                           float height) {
    return exported(pdf, [&] {
        PageTree::RequireWritablePaper(width, height);
        pdf->output.open(stream);
        pdf->OpenOutput(coordinates, width, height);
    });
}

PL_ERROR pl_ClosePdf(C_Pdf* pdf) {
    return exported(pdf, [&] { pdf->Close(); });
}

PL_ERROR pl_ClosePdf_Temp(C_Pdf* pdf) {
    return exported(pdf, [&] { pdf->output.CloseTemporarily(); });
}

PL_ERROR pl_ReOpenPdf(C_Pdf* pdf) {
    return exported(pdf, [&] { pdf->output.ReopenOutput(); });
}
