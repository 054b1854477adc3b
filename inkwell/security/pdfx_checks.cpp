// The rules of PDF/X.
#include "inkwell/security/pdfx_checks.h"

#include <algorithm>

namespace inkwell {
namespace {

using enum PdfXKind;

// Holds a document to the PDF/X flavour that it declares. kind() selects the rules: X-1 limits
// which colour spaces may appear, X-3 demands that device colours be characterized, and X2_2003
// meets neither colour rule. The checks read the document core and the shared output intents
// without changing them, so a result depends on the moment of the call: the current content's
// resources, the pages begun so far and the intents in use.
template <class Value>
bool isOneOf(Value value, std::initializer_list<Value> choices) {
    return std::ranges::find(choices, value) != choices.end();
}

/// Whether what conforms to `source` also conforms to `document`.
bool fitsInto(PdfXKind source, PdfXKind document) {
    // The relation runs one way: X1a_2003 fits into X3_2003, but X3_2003 does not fit into
    // X1a_2003.
    switch (source) {
    case None: return false;
    case X1_2001: return isOneOf(document, {X1_2001, X1a_2001});
    case X1a_2001: return true;
    case X3_2002: return isOneOf(document, {X3_2002, X2_2003, X3_2003});
    case X1a_2003: return isOneOf(document, {X1a_2003, X2_2003, X3_2003});
    case X2_2003: return document == X2_2003;
    case X3_2003: return isOneOf(document, {X2_2003, X3_2003});
    }
    // Only a value outside the enumeration gets here.
    return false;
}

}  // namespace

bool PdfXChecks::isX1() const {
    return isOneOf(kind(), {X1_2001, X1a_2001, X1a_2003});
}

bool PdfXChecks::isX3() const {
    return isOneOf(kind(), {X3_2002, X3_2003});
}

void PdfXChecks::require(bool holds, PL_ERROR code, std::u16string_view suffix) const {
    if (!holds && enforced()) throw WriteError(code, suffix);
}

void PdfXChecks::requireOfImage(bool holds, PL_ERROR code, const ImageFacts& image) const {
    if (!holds && enforced()) throw fileError(code, image.fileName, u"\n");
}

// A device colour means something only through a default colour space or an output intent.
bool PdfXChecks::isCharacterized(ColorSpaceKind space) const {
    // There may be no current content. A default space in its resources settles the matter before
    // the intents are asked, and that answer holds for this content only.
    const ContentContext* content = core_.content.CurrentContext();
    if (content && content->resources.hasDefaultColorSpace(space)) return true;
    const auto hasIntent = [&](IccSignature colorSpace) {
        return intents_.HasColorSpace(colorSpace, PL_OUTPUT_INTENT_PDFX);
    };
    switch (space) {
    case PL_CS_DEVICE_RGB: return hasIntent(IccSignature::Rgb);
    case PL_CS_DEVICE_CMYK: return hasIntent(IccSignature::Cmyk);
    // A gray or a CMYK intent covers gray; an RGB one does not.
    case PL_CS_DEVICE_GRAY: return hasIntent(IccSignature::Gray) || hasIntent(IccSignature::Cmyk);
    default: return true;
    }
}

void PdfXChecks::CheckPdfxDocInfo() const {
    require(!core_.info.creator.empty() && !core_.info.title.empty(), PL_ERR_PDFX_DOC_INFO);
}

void PdfXChecks::CheckPdfxViewPreferences() const {
    // The four box entries came with PDF 1.4, so an older version has nothing to judge.
    if (!core_.options.atLeast(PL_PDF_1_4)) return;
    const PL_ViewPrefTD& chosen = core_.catalog.settings.ViewerPreferences;
    for (const PL_ViewBoxE box :
         {chosen.viewArea, chosen.viewClip, chosen.printArea, chosen.printClip}) {
        require(box == PL_VIEW_BOX_MEDIA || box == PL_VIEW_BOX_BLEED, PL_ERR_PDFX_VIEW_PREFERENCES);
    }
}

void PdfXChecks::CheckPdfxEncryption(const EncryptOptions& encryption) const {
    const bool anyoneCanPrint =
        encryption.userPassword.empty() && (encryption.permissions & PL_PERMIT_PRINT);
    // X1_2001 tolerates encryption if the file opens without a password and may be printed,
    // X2_2003 accepts any, and the other flavours none. An owner password alone, with
    // PL_PERMIT_PRINT granted, passes in X1_2001 and fails in X3_2002.
    require(kind() == X1_2001 ? anyoneCanPrint : kind() == X2_2003 || !encryption.wanted(),
            PL_ERR_PDFX_ENCRYPTION);
}

void PdfXChecks::CheckPdfxGState(const GStateFacts& state) const {
    require(state.isOpaque(core_.options.precision), PL_ERR_PDFX_GSTATE);
}

void PdfXChecks::CheckPdfxFontEmbedding(FontEmbedding embedding,
                                        std::u16string_view faceName) const {
    if (!enforced()) return;
    switch (embedding) {
    case FontEmbedding::Embedded: return;
    case FontEmbedding::ForbiddenByLicense: throw fontError(PL_ERR_PDFX_FONT_LICENSE, faceName);
    case FontEmbedding::Unsupported: throw fontError(PL_ERR_PDFX_FONT_UNSUPPORTED, faceName);
    case FontEmbedding::NotRequested: throw fontError(PL_ERR_PDFX_FONT_OPTION, faceName);
    }
}

void PdfXChecks::CheckPdfxSetColor(PL_OperatorE op, ColorSpaceKind space) const {
    // Of the colours set in the current space, X-3 examines only RGB.
    if (isX3() && (op == PL_OP_sc || op == PL_OP_SC) && space != PL_CS_DEVICE_RGB) return;
    CheckPdfxColorSpace(space);
}

void PdfXChecks::CheckPdfxColorSpace(ColorSpaceKind space) const {
    // The list names what X-1 refuses, so a space that is not on it passes, such as device gray or
    // CMYK.
    if (isX1())
        require(!isOneOf(space, {PL_CS_DEVICE_RGB, PL_CS_CAL_GRAY, PL_CS_CAL_RGB, PL_CS_LAB,
                                 PL_CS_ICC_BASED}),
                PL_ERR_PDFX_COLOR_SPACE, u"\n");
    if (isX3()) require(isCharacterized(space), PL_ERR_PDFX_COLOR_SPACE, u"\n");
}

void PdfXChecks::CheckPdfxDefaultColorSpace() const {
    // X-1 refuses a default colour space outright, whereas X-3 lets one characterize a device
    // colour.
    if (enforced() && isX1())
        throw WriteError::withMessage(PL_ERR_PDFX_COLOR_SPACE,
                                      u"PDF/X fails because of default color space.\n");
}

void PdfXChecks::CheckPdfxImageSoftMask(const ImageFacts& image) const {
    requireOfImage(!image.hasSoftMask || !core_.options.atLeast(PL_PDF_1_4),
                   PL_ERR_PDFX_IMAGE_SOFT_MASK, image);
}

void PdfXChecks::CheckPdfxImageCompression(const ImageFacts& image) const {
    requireOfImage(!image.lzwCompressed || !isX1(), PL_ERR_PDFX_IMAGE_COMPRESSION, image);
}

void PdfXChecks::CheckPdfxImageColorSpace(const ImageFacts& image) const {
    const ColorSpaceKind device = deviceSpaceOf(image.colorClass);
    if (isX1())
        requireOfImage(device == PL_CS_DEVICE_GRAY || device == PL_CS_DEVICE_CMYK,
                       PL_ERR_PDFX_IMAGE_COLOR_SPACE, image);
    if (isX3()) requireOfImage(isCharacterized(device), PL_ERR_PDFX_IMAGE_COLOR_SPACE, image);
}

void PdfXChecks::CheckPdfxImageMask(const ImageFacts& mask) const {
    requireOfImage(mask.bitsPerComponent == 1 || !core_.options.atLeast(PL_PDF_1_4),
                   PL_ERR_PDFX_IMAGE_MASK, mask);
}

bool PdfXChecks::keepsOffPage(const PF_RectangleTD& rectangle, int pageIndex) const {
    const auto bleed = core_.pages.bleedBox(pageIndex);
    if (!bleed) return true;
    // Corners may come in either order, and the comparison below needs x1 and y1 to be the lower
    // ones.
    const PF_RectangleTD a = rectangle.normalized();
    const PF_RectangleTD b = bleed->normalized();
    // The rectangles are apart if they share no stretch in x or in y, and touching edges count as
    // apart. With a bleed box from x 0 to 600, a rectangle from 600 to 650 passes, as 600 >= 600;
    // one from 590 to 650 fails if it overlaps in y too, as 590 < 600. A rectangle of zero width
    // or height always passes.
    return std::max(a.x1, b.x1) >= std::min(a.x2, b.x2) ||
           std::max(a.y1, b.y1) >= std::min(a.y2, b.y2);
}

void PdfXChecks::CheckPdfxAnnotPosition(const PF_RectangleTD& rectangle, int pageIndex) const {
    // Arguments are evaluated before require looks at enforced(), so this test spares the box
    // lookup when the rules are off.
    if (enforced()) require(keepsOffPage(rectangle, pageIndex), PL_ERR_PDFX_ANNOT_POSITION);
}

void PdfXChecks::CheckPdfxFieldPosition(const PF_RectangleTD& rectangle) const {
    if (enforced())
        require(keepsOffPage(rectangle, core_.pages.PageCount()), PL_ERR_PDFX_FIELD_POSITION);
}

void PdfXChecks::CheckPdfxAction() const {
    require(false, PL_ERR_PDFX_ACTION);
}

void PdfXChecks::CheckPdfxProfile(const ProfileFacts& profile) const {
    using enum IccSignature;
    require(profile.deviceClass == Printer ||
                (kind() == X2_2003 && isOneOf(profile.deviceClass, {Monitor, Scanner, ColorSpace})),
            PL_ERR_PROFILE_DEVICE_CLASS);
    // A profile with one component passes whatever its colour space; otherwise X-1 needs CMYK, so
    // a three-component RGB profile fails.
    if (isX1()) require(profile.components == 1 || profile.colorSpace == Cmyk, PL_ERR_PDFX_PROFILE);
}

void PdfXChecks::CheckPdfxIntentCount(bool imported) const {
    // Intents that serve other uses only are not counted. As none and one both pass, a second
    // intent is caught only if it is already marked for PDF/X when this runs.
    const auto count = std::ranges::count_if(intents_.entries(), [](const OutputIntent& entry) {
        return entry.serves(PL_OUTPUT_INTENT_PDFX);
    });
    require(count <= 1, imported ? PL_ERR_PDFX_IMPORTED_INTENT : PL_ERR_PDFX_INTENT_COUNT, u"\n");
}

bool PdfXChecks::acceptsImport(PdfXKind source) const {
    return !enforced() || (PdfXOption & PL_PDFX_IGNORE_IMPORTED) || fitsInto(source, kind());
}

}  // namespace inkwell
