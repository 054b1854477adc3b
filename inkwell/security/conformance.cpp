// The order of the checks that PDF/X and PDF/A both have.
#include "inkwell/security/conformance.h"

namespace inkwell {

Conformance::Conformance(DocumentCore& core) : pdfX(core, intents), pdfA(core.options, intents) {
    core.colors.setCheck(*this);
}

void Conformance::CheckEncryption(const EncryptOptions& encryption) const {
    pdfX.CheckPdfxEncryption(encryption);
    pdfA.CheckPdfaEncryption(encryption);
}

void Conformance::CheckSetColor(PL_OperatorE op, ColorSpaceKind space) const {
    pdfX.CheckPdfxSetColor(op, space);
    pdfA.CheckPdfaSetColor(op, space);
}

void Conformance::CheckColorSpace(ColorSpaceKind space) const {
    pdfX.CheckPdfxColorSpace(space);
    pdfA.CheckPdfaColorSpace(space);
}

void Conformance::CheckGState(const GStateFacts& state) const {
    pdfX.CheckPdfxGState(state);
    pdfA.CheckPdfaGState(state);
}

void Conformance::CheckImage(const ImageFacts& image) const {
    pdfX.CheckPdfxImageSoftMask(image);
    pdfX.CheckPdfxImageCompression(image);
    pdfX.CheckPdfxImageColorSpace(image);
    pdfA.CheckPdfaImageSoftMask(image);
    pdfA.CheckPdfaImageCompression(image);
    pdfA.CheckPdfaImageColorSpace(image);
}

void Conformance::CheckImageMask(const ImageFacts& mask) const {
    pdfX.CheckPdfxImageMask(mask);
    pdfX.CheckPdfxImageCompression(mask);
    pdfA.CheckPdfaImageMask(mask);
    pdfA.CheckPdfaImageCompression(mask);
}

void Conformance::CheckFontEmbedding(FontEmbedding embedding, std::u16string_view faceName) const {
    pdfX.CheckPdfxFontEmbedding(embedding, faceName);
    pdfA.CheckPdfaFontEmbedding(embedding, faceName);
}

PL_ERROR Conformance::CheckImportedConformance(PL_Version source) const {
    const VersionInfo flavours = MapVersion(source);
    if (!pdfX.acceptsImport(flavours.pdfX)) return PL_ERR_PDFX_IMPORT;
    return pdfA.acceptsImport(flavours.pdfA) ? PL_OK : PL_ERR_PDFA_IMPORT;
}

}  // namespace inkwell
