// Deciding, once for each face, whether its program goes into the file.
#include "inkwell/text/font_embedding.h"

#include "inkwell/core/error.h"

namespace inkwell {
namespace {

// A face whose code pages include this bit is always embedded.
constexpr unsigned kAlwaysEmbeddedCodePage = 16;

// For Type 1 faces any coding but Plain counts as symbolic; for the others only TwoByteSymbolic
// does.
bool isSymbolic(const FontFace& face) {
    if (face.isType1()) return face.coding != FontCoding::Plain;
    return face.coding == FontCoding::TwoByteSymbolic;
}

FontEmbedding asConformanceFact(EmbeddingKind kind) {
    switch (kind) {
    case EmbeddingKind::Embedded:
    case EmbeddingKind::UncoveredEmbedded: return FontEmbedding::Embedded;
    case EmbeddingKind::Restricted: return FontEmbedding::ForbiddenByLicense;
    case EmbeddingKind::Unsupported: return FontEmbedding::Unsupported;
    // The kinds that write glyph indices without a program count as not requested. A kind added
    // later would end up here too, without a warning.
    default: return FontEmbedding::NotRequested;
    }
}

}  // namespace

EmbeddingPolicy::Permission EmbeddingPolicy::ClassifyFontEmbedding(const FontFace& face) const {
    // Comes before the licence is looked at: a standard font that is not to be embedded is
    // StandardFont whatever its embed status says.
    if (face.isStandard() && !options_.embedStandardFonts) return Permission::StandardFont;
    switch (face.info->getEmbedStatus()) {
    case qlf::EmbedStatus::Allowed: return Permission::Allowed;
    case qlf::EmbedStatus::Restricted: return Permission::Restricted;
    // Leaves the switch so that a status outside the three named ones also counts as Limited.
    case qlf::EmbedStatus::Limited: break;
    }
    return Permission::Limited;
}

// The order matters: a symbolic face that is not Type 1 becomes GlyphIds even when its licence
// forbids embedding. Of the rest, Limited and StandardFont both end as Unsupported.
EmbeddingKind EmbeddingPolicy::kindWithoutProgram(const FontFace& face, Permission permission) {
    if (isSymbolic(face) && !face.isType1()) return EmbeddingKind::GlyphIds;
    if (permission == Permission::Restricted) return EmbeddingKind::Restricted;
    return permission == Permission::Allowed ? EmbeddingKind::NotRequested
                                             : EmbeddingKind::Unsupported;
}

// Allowed and StandardFont pass. The site is a digit that appears in the message for Limited and
// tells which caller failed: 1 is CheckFontEmbedding, 2 DecideFontEmbedding and 3
// GetEmbeddingClass.
void EmbeddingPolicy::failIfRestricted(const FontFace& face, Permission permission,
                                       char16_t site) const {
    if (permission == Permission::Restricted) throw fontError(PL_ERR_EMBEDDING_LICENSE, face.name);
    if (permission == Permission::Limited)
        throw fontError(PL_ERR_EMBEDDING_UNSUPPORTED, face.name,
                        std::u16string(u" (") + site + u")");
}

EmbeddingPolicy::EmbeddingDecision EmbeddingPolicy::DecideFontEmbedding(
    const FontFace& face, EmbeddingRequest request) const {
    const Permission permission = ClassifyFontEmbedding(face);
    if (permission != Permission::Allowed) {
        if (options_.mode == PL_EMBED_ALL && options_.failOnRestriction)
            failIfRestricted(face, permission, u'2');
        return {kindWithoutProgram(face, permission), permission};
    }
    const qlf::FontFileType type = face.info->getFontFileType();
    // From here on embedding is permitted, and one reason is enough. For a plain face the request
    // can be that reason. A symbolic one ignores the request and follows embedSymbolFonts, which
    // does not reach CID-keyed CFF programs.
    const bool embed =
        options_.mode == PL_EMBED_ALL ||
        face.info->getOutlineTextMetrics().hasCodePage(kAlwaysEmbeddedCodePage) ||
        (isSymbolic(face) && options_.embedSymbolFonts && type != qlf::FontFileType::CidKeyedCff) ||
        (!isSymbolic(face) && request == EmbeddingKind::Embedded);
    if (embed) return {EmbeddingKind::Embedded, permission};
    // Gives GlyphIds for a symbolic face, or NotRequested if it is Type 1. The second can still be
    // raised to Embedded by refine.
    if (isSymbolic(face)) return {kindWithoutProgram(face, permission), permission};
    return {EmbeddingKind::NotRequested, permission};
}

// Applies what depends on the single call to a stored decision, without changing it. If the first
// call asked for nothing and NotRequested was stored, a later call asking for Embedded still gets
// it. The permission need not be checked again for that, since NotRequested is stored only for
// faces that allow embedding.
EmbeddingKind EmbeddingPolicy::refine(const FontFace& face, TextKind text, EmbeddingKind decided,
                                      EmbeddingRequest request) {
    if (request == EmbeddingKind::Embedded && decided == EmbeddingKind::NotRequested)
        return EmbeddingKind::Embedded;
    // Glyph indices cannot go through an encoding: they are embedded if the face allows it and
    // the options ask for unencoded glyphs to be embedded.
    if (text == TextKind::GlyphIndices && !face.isType1() && !hasProgram(decided)) {
        const bool embeddable = ClassifyFontEmbedding(face) == Permission::Allowed;
        return embeddable && options_.embedUnencodedGlyphs ? EmbeddingKind::Embedded
                                                           : EmbeddingKind::GlyphIds;
    }
    return decided;
}

EmbeddingKind EmbeddingPolicy::CheckFontEmbedding(const FontFace& face, TextKind text,
                                                  EmbeddingRequest request) {
    // The request is not part of the key. If the first call asks for embedding and Embedded is
    // stored, later calls for the same source and text kind get it even without asking.
    const FaceInfo key{face.info->source(), text};
    auto found = decisions_.find(key);
    if (found == decisions_.end())
        found = decisions_.emplace(key, DecideFontEmbedding(face, request)).first;
    const EmbeddingDecision& decision = found->second;
    // RegisterPresetFace stores its decisions without failing, so a forbidden preset face is
    // reported here, when it is first used.
    if (decision.preset && decision.permission != Permission::Allowed && options_.failOnRestriction)
        failIfRestricted(face, decision.permission, u'1');
    return refine(face, text, decision.kind, request);
}

// Asks for embedding only if the document follows one of the standards and that standard's option
// has its ignore bit set. Otherwise the plain decision stands.
EmbeddingRequest EmbeddingPolicy::conformanceRequest() const {
    const bool pdfX = document_.isPdfX() && (conformance_.pdfX.PdfXOption & PL_PDFX_IGNORE);
    const bool pdfA = document_.isPdfA() && (conformance_.pdfA.PdfAOption & PL_PDFA_IGNORE);
    return pdfX || pdfA ? EmbeddingKind::Embedded : EmbeddingKind::NotRequested;
}

void EmbeddingPolicy::checkConformance(EmbeddingKind kind, std::u16string_view faceName) const {
    conformance_.CheckFontEmbedding(asConformanceFact(kind), faceName);
}

EmbeddingKind EmbeddingPolicy::CheckFontForSelection(const FontFace& face, TextKind text,
                                                     FontUse use) {
    // Appearances of fields are edited with the font: it is named, and never a subset.
    EmbeddingKind kind = CheckFontEmbedding(face, text, conformanceRequest());
    // Only Embedded is turned back. Restricted and Unsupported stay, so the caller still learns
    // the reason. The stored decision is not touched, and the same face used for content can be
    // embedded.
    if (use == FontUse::NamedResource && kind == EmbeddingKind::Embedded)
        kind = EmbeddingKind::NotRequested;
    if (use == FontUse::Content) checkConformance(kind, face.name);
    return kind;
}

// Asks for embedding whatever the standards say, though the licence can still prevent it. Unlike
// CheckFontForSelection, it makes no conformance check.
EmbeddingKind EmbeddingPolicy::checkFallback(const FontFace& face, TextKind text) {
    return CheckFontEmbedding(face, text, EmbeddingKind::Embedded);
}

// Works without the stored decisions. A standard font counts as embeddable here, whereas refine
// accepts only Allowed. With embedUnencodedGlyphs off it returns before looking at the permission,
// so it cannot fail on a restriction.
EmbeddingKind EmbeddingPolicy::GetEmbeddingClass(const FontFace& face) {
    if (!options_.embedUnencodedGlyphs) return EmbeddingKind::UncoveredGlyphIds;
    const Permission permission = ClassifyFontEmbedding(face);
    if (permission == Permission::Allowed || permission == Permission::StandardFont)
        return EmbeddingKind::UncoveredEmbedded;
    if (options_.failOnRestriction) failIfRestricted(face, permission, u'3');
    return EmbeddingKind::UncoveredGlyphIds;
}

void EmbeddingPolicy::RegisterPresetFace(const FontFace& face) {
    for (const TextKind text : {TextKind::Unicode, TextKind::Display, TextKind::GlyphIndices}) {
        const FaceInfo key{face.info->source(), text};
        // A decision already made for this source and text kind is kept, so presets must be
        // registered before the face is first used.
        if (decisions_.contains(key)) continue;
        const Permission permission = ClassifyFontEmbedding(face);
        decisions_.emplace(key, EmbeddingDecision{permission == Permission::Allowed
                                                      ? EmbeddingKind::Embedded
                                                      : kindWithoutProgram(face, permission),
                                                  permission, true});
    }
}

void EmbeddingPolicy::InitFonts(FontFaces& faces) {
    // In this mode every face that permits it is embedded anyway, so presets would add nothing.
    if (options_.mode == PL_EMBED_ALL) return;
    for (const std::u16string& name : options_.presetFaces) {
        for (const qlf::FontStyle style : faces.EnumFaceStyles(name)) {
            const FontFace* face = nullptr;
            try {
                face = &faces.GetFontInfo({name, style});
            } catch (const WriteError&) {
                // Leaves only the loop over styles: the family's remaining styles are skipped and
                // the next name is tried. Registering stands outside the try block, so its errors
                // are not swallowed.
                break;  // A family that cannot be opened is passed over.
            }
            RegisterPresetFace(*face);
        }
    }
}

}  // namespace inkwell
