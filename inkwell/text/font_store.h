// The fonts of a document: turns requests into font dictionaries, and characters into glyphs.
#pragma once

#include <deque>
#include <map>
#include <tuple>

#include "inkwell/core/document_core.h"
#include "inkwell/text/font_embedding.h"
#include "inkwell/text/font_entry.h"

namespace inkwell {

/// How a selected font shows one character or glyph index. Lengths are in thousandths of the em.
struct GlyphChoice {
    FontEntry* horizontal = nullptr;  ///< Also shows the unit turned, in vertical text.
    FontEntry* vertical = nullptr;    ///< Null unless the unit stands upright in vertical text.
    int width = 0;
    int verticalAdvance = 0;
    bool found = true;
    bool fallback = false;  ///< The entries are those of another face.
};

/// The result of selecting a font.
struct FontNameRecord {
    FaceRequest request;
    const FontFace* face = nullptr;  ///< Null in base-14 mode.
    bool downward = false;           ///< Selected for PL_WRITE_DOWNWARD.
    FontEntry* horizontal = nullptr;
    FontEntry* vertical = nullptr;  ///< Only if `downward`, and the face has vertical glyphs.
    /// One table for each change of the settings that choices depend on, the last one current:
    /// text that waits to be written keeps pointing into the earlier ones.
    std::deque<UnitTable<GlyphChoice>> choices;
    int choicesGeneration = -1;

    TextKind kind() const { return horizontal->variant.codeMode; }
    /// Whether East Asian characters stand upright, and other text is turned.
    bool verticalLayout() const { return vertical != nullptr; }
    /// Whether a surrogate pair is shown as the one character it stands for. A predefined CMap
    /// takes each unit as a code of its own, and base-14 mode knows no such characters.
    bool takesWholeCharacters() const {
        return face && kind() != TextKind::GlyphIndices && !horizontal->cmap;
    }
};

/// A font as /DA and /DR name it.
struct NamedFont {
    std::string name;
    ObjectRef object;
};

struct MissingGlyph {
    char16_t character = 0;  ///< The first unit of a surrogate pair.
    std::u16string faceName;
};

class FontStore {
public:
    FontStore(DocumentCore& core, const Conformance& conformance)
        : core_(core),
          conformance_(conformance),
          embedding_(options.embedding, core.options, conformance) {}

    FontOptions options;

    void PutEmbOpt(const PL_EmbedOptionTD& requested);
    void setExtraFonts(const qlf::FS_ExtraFontManager* manager) {
        faces_.catalog.setExtraFonts(manager);
        faces_.forgetFallbacks();
        ++choiceGeneration_;
    }
    void setEncodeOption(bool ownGlyphs) {
        if (options.EncodeOption != ownGlyphs) ++choiceGeneration_;
        options.EncodeOption = ownGlyphs;
    }
    void InitFonts() { embedding_.InitFonts(faces_); }
    const MissingGlyph& lastMissingGlyph() const { return missingGlyph_; }

    // For default appearances. Both need no current content, and the font will be written.

    /// The font that FontUse::NamedResource selects for this request; its name is the base font's.
    NamedFont LookupFontHandle(const PF_FontTD& font);

    /// The ZapfDingbats of base-14 mode.
    NamedFont base14Font();

    // For the text writer. Records and entries stay in place until FinishFonts.

    FontNameRecord& ApplyFont(const PF_FontTD& font, TextKind kind, FontUse use, bool downward);
    FontNameRecord& applyBase14Font();

    /// A unit that no face has is noted, and is an error under the missing-glyph option.
    const GlyphChoice& ClassifyGlyph(FontNameRecord& font, char32_t unit) {
        if (font.choicesGeneration != choiceGeneration_) {
            font.choices.emplace_back();
            font.choicesGeneration = choiceGeneration_;
        }
        const GlyphChoice& choice =
            font.choices.back().get(unit, [&] { return choose(font, unit); });
        if (!choice.found) reportMissing(font, unit);
        return choice;
    }

    /// The entry that shows the characters that a predefined CMap entry can take as no code, one
    /// code for each, with the face's missing glyph; null where the face may not be embedded.
    FontEntry* missingGlyphsOf(const FontEntry& entry);

    /// Makes sure that the font is written, and lists it in the current content's resources.
    NamedFont use(FontEntry& entry);

    // At the end

    /// Writes every font that has been used.
    void WriteFonts();
    /// Ends the use of every font; text needs a new selection afterwards.
    void FinishFonts();

private:
    FontEntry& RegisterFont(const FontFace* face, FontVariant variant);
    FontNameRecord& recordFor(const FaceRequest& request, const FontFace* face, FontVariant variant,
                              bool downward);
    FontLayout layoutFor(const FontFace& face, EmbeddingKind kind, TextKind text) const;
    GlyphChoice choose(const FontNameRecord& font, char32_t unit);
    GlyphChoice chooseOwn(const FontNameRecord& font, char32_t unit);
    FontEntry& uncoveredVariant(const FontEntry& entry, char32_t unit);
    bool wantsOwnGlyph(const FontNameRecord& font, char32_t unit) const;
    void reportMissing(const FontNameRecord& font, char32_t unit);

    DocumentCore& core_;
    const Conformance& conformance_;
    FontFaces faces_;
    EmbeddingPolicy embedding_;
    std::deque<FontEntry> entries_;
    std::map<std::pair<qlf::FaceSource, FontVariant>, FontEntry*> entryIndex_;
    std::map<std::tuple<FaceRequest, const FontEntry*, bool>, FontNameRecord> records_;
    std::map<std::string, const FontEntry*> namedResources_;
    MissingGlyph missingGlyph_;
    int choiceGeneration_ = 0;
    bool finished_ = false;
};

/// Vertical text keeps these turned, as in horizontal text: Latin, symbols and halfwidth forms.
constexpr bool IsVerticalUnit(char32_t unit) {
    return unit >= 0x2000 && !(unit >= 0xFF60 && unit <= 0xFF9F);
}

}  // namespace inkwell
