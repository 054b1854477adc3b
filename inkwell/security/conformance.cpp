// The order of the checks that PDF/X and PDF/A both have.
#include "inkwell/security/conformance.h"

namespace inkwell {

// Puts each shared check to PDF/X first and PDF/A second, so PDF/X has the first say wherever both
// standards do. The constructor gives both checkers the same `intents` list, which is how they see
// the output intents loaded later. It then registers itself with the document's colours as their
// ColorCheck, the interface through which CheckSetColor is reached. The image checks share one
// helper, because only their order differs.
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
    checkImage(image, false);
}

void Conformance::CheckSelectedImage(const ImageFacts& image) const {
    checkImage(image, true);
}

// The soft mask comes first either way; the flag only swaps the other two. With false the order is
// soft mask, compression, colour space; with true it is soft mask, colour space, compression.
void Conformance::checkImage(const ImageFacts& image, bool colorSpaceFirst) const {
    // The two checkers have differently named methods, so the order is written once here and the
    // methods come in as member pointers.
    const auto inTurn = [&](const auto& family, auto softMask, auto compression, auto colorSpace) {
        (family.*softMask)(image);
        if (colorSpaceFirst) (family.*colorSpace)(image);
        (family.*compression)(image);
        if (!colorSpaceFirst) (family.*colorSpace)(image);
    };
    inTurn(pdfX, &PdfXChecks::CheckPdfxImageSoftMask, &PdfXChecks::CheckPdfxImageCompression,
           &PdfXChecks::CheckPdfxImageColorSpace);
    inTurn(pdfA, &PdfAChecks::CheckPdfaImageSoftMask, &PdfAChecks::CheckPdfaImageCompression,
           &PdfAChecks::CheckPdfaImageColorSpace);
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

// One source version maps to a flavour of each standard. A file that both refuse is reported as a
// PDF/X error.
PL_ERROR Conformance::CheckImportedConformance(PL_Version source) const {
    const VersionInfo flavours = MapVersion(source);
    if (!pdfX.acceptsImport(flavours.pdfX)) return PL_ERR_PDFX_IMPORT;
    return pdfA.acceptsImport(flavours.pdfA) ? PL_OK : PL_ERR_PDFA_IMPORT;
}

}  // namespace inkwell
