// The rules of PDF/X (ISO 15930).
#pragma once

#include <string_view>

#include "inkwell/core/document_core.h"
#include "inkwell/security/output_intent_list.h"
#include "inkwell/security/security_handler.h"

namespace inkwell {

/// Each check throws its code if the rule is broken. All pass unless the rules are enforced().
class PdfXChecks {
public:
    PdfXChecks(const DocumentCore& core, const OutputIntentList& intents)
        : core_(core), intents_(intents) {}

    PL_InvalidPdfXActionE PdfXOption = PL_PDFX_REFUSE;

    bool enforced() const { return core_.options.isPdfX() && !(PdfXOption & PL_PDFX_IGNORE); }

    // These two judge what the document has stored.
    void CheckPdfxDocInfo() const;
    void CheckPdfxViewPreferences() const;

    void CheckPdfxEncryption(const EncryptOptions& encryption) const;
    void CheckPdfxGState(const GStateFacts& state) const;
    void CheckPdfxFontEmbedding(FontEmbedding embedding, std::u16string_view faceName) const;

    // Colour
    void CheckPdfxSetColor(PL_OperatorE op, ColorSpaceKind space) const;
    void CheckPdfxColorSpace(ColorSpaceKind space) const;
    void CheckPdfxDefaultColorSpace() const;

    // Images
    void CheckPdfxImageSoftMask(const ImageFacts& image) const;
    void CheckPdfxImageCompression(const ImageFacts& image) const;
    void CheckPdfxImageColorSpace(const ImageFacts& image) const;
    void CheckPdfxImageMask(const ImageFacts& mask) const;

    // Annotations and fields must keep off the bleed box of their page. Rectangles are in PDF's
    // coordinates, and anything passes on a page that has not been begun.
    void CheckPdfxAnnotPosition(const PF_RectangleTD& rectangle, int pageIndex) const;
    void CheckPdfxFieldPosition(const PF_RectangleTD& rectangle) const;

    /// For chaining actions, which never passes.
    void CheckPdfxAction() const;

    // Output intents
    void CheckPdfxProfile(const ProfileFacts& profile) const;
    void CheckPdfxIntentCount(bool imported) const;

    /// Whether pages may be imported from a file of that flavour.
    bool acceptsImport(PdfXKind source) const;

private:
    PdfXKind kind() const { return core_.options.version.pdfX; }
    bool isX1() const;
    bool isX3() const;
    void require(bool holds, PL_ERROR code, std::u16string_view suffix = {}) const;
    void requireOfImage(bool holds, PL_ERROR code, const ImageFacts& image) const;
    bool isCharacterized(ColorSpaceKind space) const;
    bool keepsOffPage(const PF_RectangleTD& rectangle, int pageIndex) const;

    const DocumentCore& core_;
    const OutputIntentList& intents_;
};

}  // namespace inkwell
