// Whether a face's program may, must or must not go into the file.
#pragma once

#include <map>
#include <utility>

#include "inkwell/security/conformance.h"
#include "inkwell/text/font_faces.h"
#include "inkwell/text/font_options.h"

namespace inkwell {

enum class EmbeddingKind {
    NotRequested,
    Embedded,
    Restricted,         ///< By its licence.
    Unsupported,        ///< A standard font, or one whose licence rules out a subset.
    GlyphIds,           ///< Addressed by glyph id, but without its program.
    UncoveredEmbedded,  ///< Like Embedded, for the characters that its encoding does not cover.
    UncoveredGlyphIds,  ///< Like GlyphIds, for those.
};

/// The kind that a selection asks for: any but Restricted and Unsupported.
using EmbeddingRequest = EmbeddingKind;

constexpr bool hasProgram(EmbeddingKind kind) {
    return kind == EmbeddingKind::Embedded || kind == EmbeddingKind::UncoveredEmbedded;
}

class EmbeddingPolicy {
public:
    EmbeddingPolicy(const EmbeddingOptions& options, const DocumentOptions& document,
                    const Conformance& conformance)
        : options_(options), document_(document), conformance_(conformance) {}

    /// Marks the faces of the listed families for embedding.
    void InitFonts(FontFaces& faces);

    /// The kind for a face that the caller has selected, after the PDF/X and PDF/A checks.
    EmbeddingKind CheckFontForSelection(const FontFace& face, TextKind text, FontUse use);

    /// The same for a face that stands in for another; it is embedded if it allows that.
    EmbeddingKind checkFallback(const FontFace& face, TextKind text);

    /// The kind for the characters that a face's encoding does not cover.
    EmbeddingKind GetEmbeddingClass(const FontFace& face);

    /// Whether the options and the face's licence let those characters be embedded; never fails.
    bool mayEmbedUnencodedGlyphs(const FontFace& face) const {
        return options_.embedUnencodedGlyphs && ClassifyFontEmbedding(face) == Permission::Allowed;
    }

    /// The PDF/X and PDF/A checks alone.
    void checkConformance(EmbeddingKind kind, std::u16string_view faceName) const;

private:
    enum class Permission { Allowed, Restricted, Limited, StandardFont };

    struct EmbeddingDecision {
        EmbeddingKind kind;
        Permission permission;
        bool preset = false;
    };

    using FaceInfo = std::pair<qlf::FaceSource, TextKind>;

    Permission ClassifyFontEmbedding(const FontFace& face) const;
    EmbeddingDecision DecideFontEmbedding(const FontFace& face, EmbeddingRequest request) const;
    EmbeddingKind CheckFontEmbedding(const FontFace& face, TextKind text, EmbeddingRequest request);
    EmbeddingKind refine(const FontFace& face, TextKind text, EmbeddingKind decided,
                         EmbeddingRequest request);
    EmbeddingRequest conformanceRequest() const;
    void RegisterPresetFace(const FontFace& face);
    void failIfRestricted(const FontFace& face, Permission permission, char16_t site) const;
    static EmbeddingKind kindWithoutProgram(const FontFace& face, Permission permission);

    const EmbeddingOptions& options_;
    const DocumentOptions& document_;
    const Conformance& conformance_;
    std::map<FaceInfo, EmbeddingDecision> decisions_;
};

}  // namespace inkwell
