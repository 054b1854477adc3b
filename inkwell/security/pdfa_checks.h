// The rules of PDF/A-1 (ISO 19005-1).
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include <inkwell/annotation_kinds.h>

#include "inkwell/core/document_options.h"
#include "inkwell/core/records.h"
#include "inkwell/security/output_intent_list.h"
#include "inkwell/security/security_handler.h"

namespace inkwell {

/// Each check throws its code if the rule is broken. All pass unless the rules are enforced().
class PdfAChecks {
public:
    PdfAChecks(const DocumentOptions& options, const OutputIntentList& intents)
        : options_(options), intents_(intents) {}

    PL_InvalidPdfAActionE PdfAOption = PL_PDFA_REFUSE;

    bool enforced() const { return options_.isPdfA() && !(PdfAOption & PL_PDFA_IGNORE); }

    void CheckPdfaEncryption(const EncryptOptions& encryption) const;
    void CheckPdfaGState(const GStateFacts& state) const;
    void CheckPdfaFontEmbedding(FontEmbedding embedding, std::u16string_view faceName) const;

    // Colour
    void CheckPdfaSetColor(PL_OperatorE op, ColorSpaceKind space) const;
    void CheckPdfaColorSpace(ColorSpaceKind space) const;

    // Images
    void CheckPdfaImageSoftMask(const ImageFacts& image) const;
    void CheckPdfaImageCompression(const ImageFacts& image) const;
    void CheckPdfaImageColorSpace(const ImageFacts& image) const;
    void CheckPdfaImageMask(const ImageFacts& mask) const;

    // Annotations
    void CheckPdfaAnnotType(PL_AnnotTypeE type) const;
    void CheckPdfaAnnotFlags(PL_AnnotTypeE type, int flags) const;
    void CheckPdfaAnnotColor(ColorSpaceKind mode) const;
    /// `popup` is the markup data's rectangle, if it gives one.
    void CheckPdfaAnnotCA(float opacity, const std::optional<PF_RectangleTD>& popup) const;

    // Actions
    /// For JavaScript, ImportData, Sound, Movie, Launch and ResetForm actions, which never pass.
    void CheckPdfaActionType() const;
    void CheckPdfaNamedAction(std::u16string_view name) const;
    void CheckPdfaTriggerEvents(std::span<const unsigned> actionHandles) const;

    // Output intents
    /// For an intent about to be loaded, whether from a profile or a registered condition.
    void CheckPdfaProfileColorSpace(IccSignature colorSpace) const;
    /// For an intent about to be put to `use`.
    void CheckPdfaIntentProfiles(const OutputIntent& intent, PL_OutputIntent_OptionE use,
                                 bool imported) const;

    /// Whether pages may be imported from a file of that flavour.
    bool acceptsImport(PdfAKind source) const;

private:
    void require(bool holds, PL_ERROR code, std::u16string_view suffix = {}) const;
    void requireOfImage(bool holds, PL_ERROR code, const ImageFacts& image) const;
    bool hasIntent(IccSignature colorSpace) const;
    bool intentsCover(ColorSpaceKind space) const;

    const DocumentOptions& options_;
    const OutputIntentList& intents_;
};

}  // namespace inkwell
