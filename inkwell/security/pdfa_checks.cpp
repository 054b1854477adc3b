// The rules of PDF/A-1.
#include "inkwell/security/pdfa_checks.h"

#include <algorithm>

namespace inkwell {

// Judges facts handed in by the caller against the PDF/A-1 rules, changing neither the options nor
// the intents. Where a rule comes down to a condition, the two require helpers throw if it fails
// while enforced() holds, the image one naming the image's file. Colour rules go through
// intentsCover to the shared list of output intents, so the same colour can fail before an intent
// is put to use and pass afterwards.
void PdfAChecks::require(bool holds, PL_ERROR code, std::u16string_view suffix) const {
    if (!holds && enforced()) throw WriteError(code, suffix);
}

void PdfAChecks::requireOfImage(bool holds, PL_ERROR code, const ImageFacts& image) const {
    if (!holds && enforced()) throw fileError(code, image.fileName, u"\n");
}

bool PdfAChecks::hasIntent(IccSignature colorSpace) const {
    return intents_.HasColorSpace(colorSpace, PL_OUTPUT_INTENT_PDFA);
}

bool PdfAChecks::intentsCover(ColorSpaceKind space) const {
    // Gray is covered by an RGB or a CMYK intent. Spaces that are not device spaces need no intent
    // and pass, and so does PL_CS_NONE, which a caller has to rule out itself.
    switch (space) {
    case PL_CS_DEVICE_RGB: return hasIntent(IccSignature::Rgb);
    case PL_CS_DEVICE_CMYK: return hasIntent(IccSignature::Cmyk);
    case PL_CS_DEVICE_GRAY: return hasIntent(IccSignature::Rgb) || hasIntent(IccSignature::Cmyk);
    default: return true;
    }
}

void PdfAChecks::CheckPdfaEncryption(const EncryptOptions& encryption) const {
    // Restricted permissions count as encryption even when both passwords are empty.
    require(!encryption.wanted(), PL_ERR_PDFA_ENCRYPTION);
}

void PdfAChecks::CheckPdfaGState(const GStateFacts& state) const {
    require(state.isOpaque(options_.precision), PL_ERR_PDFA_GSTATE);
}

void PdfAChecks::CheckPdfaFontEmbedding(FontEmbedding embedding,
                                        std::u16string_view faceName) const {
    if (!enforced()) return;
    switch (embedding) {
    case FontEmbedding::Embedded: return;
    case FontEmbedding::ForbiddenByLicense: throw fontError(PL_ERR_PDFA_FONT_LICENSE, faceName);
    case FontEmbedding::Unsupported: throw fontError(PL_ERR_PDFA_FONT_UNSUPPORTED, faceName);
    case FontEmbedding::NotRequested: throw fontError(PL_ERR_PDFA_FONT_OPTION, faceName);
    }
}

void PdfAChecks::CheckPdfaSetColor(PL_OperatorE op, ColorSpaceKind space) const {
    // Gray set through sc or SC is held to the stricter rule of RGB.
    const bool selectedGray = (op == PL_OP_sc || op == PL_OP_SC) && space == PL_CS_DEVICE_GRAY;
    // With a CMYK intent alone, gray set through sc fails here, while gray set through another
    // operator passes.
    CheckPdfaColorSpace(selectedGray ? PL_CS_DEVICE_RGB : space);
}

void PdfAChecks::CheckPdfaColorSpace(ColorSpaceKind space) const {
    require(intentsCover(space), PL_ERR_PDFA_COLOR_SPACE, u"\n");
}

void PdfAChecks::CheckPdfaImageSoftMask(const ImageFacts& image) const {
    requireOfImage(!image.hasSoftMask, PL_ERR_PDFA_IMAGE_SOFT_MASK, image);
}

void PdfAChecks::CheckPdfaImageCompression(const ImageFacts& image) const {
    requireOfImage(!image.lzwCompressed, PL_ERR_PDFA_IMAGE_COMPRESSION, image);
}

void PdfAChecks::CheckPdfaImageColorSpace(const ImageFacts& image) const {
    const ColorSpaceKind device = image.colorClass == ImageColorClass::Palette
                                      ? PL_CS_DEVICE_RGB
                                      : deviceSpaceOf(image.colorClass);
    // A class without a device space has to be refused explicitly, since intentsCover lets
    // PL_CS_NONE through.
    requireOfImage(device != PL_CS_NONE && intentsCover(device), PL_ERR_PDFA_IMAGE_COLOR_SPACE,
                   image);
}

void PdfAChecks::CheckPdfaImageMask(const ImageFacts& mask) const {
    requireOfImage(mask.bitsPerComponent == 1 || !options_.atLeast(PL_PDF_1_4),
                   PL_ERR_PDFA_IMAGE_MASK, mask);
}

void PdfAChecks::CheckPdfaAnnotType(PL_AnnotTypeE type) const {
    require(type != PL_ANNOT_SOUND && type != PL_ANNOT_MOVIE && type != PL_ANNOT_FILE_ATTACHMENT,
            PL_ERR_PDFA_ANNOT_TYPE);
}

void PdfAChecks::CheckPdfaAnnotFlags(PL_AnnotTypeE type, int flags) const {
    const int needed =
        PL_ANNOT_PRINT | (type == PL_ANNOT_TEXT ? PL_ANNOT_NO_ZOOM | PL_ANNOT_NO_ROTATE : 0);
    const int forbidden = PL_ANNOT_INVISIBLE | PL_ANNOT_HIDDEN | PL_ANNOT_NO_VIEW;
    // One comparison checks that the needed bits are all set and the forbidden ones all clear;
    // other bits are ignored. A text annotation with PL_ANNOT_PRINT alone fails, because the two
    // further bits are missing.
    require((flags & (needed | forbidden)) == needed, PL_ERR_PDFA_ANNOT_FLAGS);
}

void PdfAChecks::CheckPdfaAnnotColor(ColorSpaceKind mode) const {
    require(intentsCover(mode), PL_ERR_PDFA_ANNOT_COLOR, u"\n");
}

void PdfAChecks::CheckPdfaAnnotCA(float opacity, const std::optional<PF_RectangleTD>& popup) const {
    require(options_.precision.equal(opacity, 1), PL_ERR_PDFA_ANNOT_OPACITY);
    // No rectangle at all is fine, but a zero one is reported as a bad parameter.
    if (enforced() && popup && popup->isZero(options_.precision))
        throw parameterError(PL_ERR_ANNOT_PARAMETER, u"Rect");
}

void PdfAChecks::CheckPdfaActionType() const {
    require(false, PL_ERR_PDFA_ACTION);
}

void PdfAChecks::CheckPdfaNamedAction(std::u16string_view name) const {
    require(
        name == u"NextPage" || name == u"PrevPage" || name == u"FirstPage" || name == u"LastPage",
        PL_ERR_PDFA_ACTION);
}

void PdfAChecks::CheckPdfaTriggerEvents(std::span<const unsigned> actionHandles) const {
    // Handle 0 stands for no action, and an empty span passes.
    require(std::ranges::all_of(actionHandles, [](unsigned handle) { return handle == 0; }),
            PL_ERR_PDFA_TRIGGER_EVENT);
}

void PdfAChecks::CheckPdfaProfileColorSpace(IccSignature colorSpace) const {
    // RGB and CMYK intents exclude each other, while a second intent of the same colour space gets
    // through here.
    const bool clashes = (colorSpace == IccSignature::Cmyk && hasIntent(IccSignature::Rgb)) ||
                         (colorSpace == IccSignature::Rgb && hasIntent(IccSignature::Cmyk));
    require(!clashes, PL_ERR_PDFA_COLOR_SPACE);
}

void PdfAChecks::CheckPdfaIntentProfiles(const OutputIntent& intent, PL_OutputIntent_OptionE use,
                                         bool imported) const {
    if (intent.profile == 0) {
        require(!(use & PL_OUTPUT_INTENT_PDFA), PL_ERR_EMPTY_PROFILE);
        return;
    }
    // Several intents may serve PDF/A if they share one profile. Beside an entry with profile 3,
    // an intent with profile 3 passes and one with profile 5 fails; entries without a profile do
    // not count.
    const bool another = std::ranges::any_of(intents_.entries(), [&](const OutputIntent& entry) {
        return entry.serves(PL_OUTPUT_INTENT_PDFA) && entry.profile != 0 &&
               entry.profile != intent.profile;
    });
    require(!another, imported ? PL_ERR_PDFA_IMPORTED_PROFILE : PL_ERR_PDFA_INTENT_PROFILES, u"\n");
}

bool PdfAChecks::acceptsImport(PdfAKind source) const {
    // An A1a file is accepted whatever the document's flavour; another source must have exactly
    // the document's own.
    return !enforced() || (PdfAOption & PL_PDFA_IGNORE_IMPORTED) || source == PdfAKind::A1a ||
           source == options_.version.pdfA;
}

}  // namespace inkwell
