// The PDF/X and PDF/A checks together.
#pragma once

#include "inkwell/security/pdfa_checks.h"
#include "inkwell/security/pdfx_checks.h"

namespace inkwell {

/// Where both standards have a say, these run PDF/X's check and then PDF/A's. For the rest, ask
/// `pdfX` or `pdfA` directly.
class Conformance : public ColorCheck {
public:
    explicit Conformance(DocumentCore& core);

    void CheckEncryption(const EncryptOptions& encryption) const;
    void CheckSetColor(PL_OperatorE op, ColorSpaceKind space) const override;
    void CheckColorSpace(ColorSpaceKind space) const;
    void CheckGState(const GStateFacts& state) const;
    /// For pl_CheckImage, which judges the compression before the colour space.
    void CheckImage(const ImageFacts& image) const;
    /// For the frame of an image about to be placed, whose colour space is judged first.
    void CheckSelectedImage(const ImageFacts& image) const;
    void CheckImageMask(const ImageFacts& mask) const;
    void CheckFontEmbedding(FontEmbedding embedding, std::u16string_view faceName) const;

    /// PL_OK, PL_ERR_PDFX_IMPORT or PL_ERR_PDFA_IMPORT; the importer adds its file's name.
    [[nodiscard]] PL_ERROR CheckImportedConformance(PL_Version source) const;

    OutputIntentList intents;
    PdfXChecks pdfX;
    PdfAChecks pdfA;

private:
    void checkImage(const ImageFacts& image, bool colorSpaceFirst) const;
};

}  // namespace inkwell
