// The faces that a document has opened, and what the writer makes of each.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "inkwell/text/font_records.h"
#include "platform/fontis/font_info.h"

namespace inkwell {

enum class LanguageGroup { Japanese, None, SimplifiedChinese, TraditionalChinese, Korean };

enum class FontCoding { Plain, Symbolic, TwoByteSymbolic };

struct FaceRequest {
    std::u16string name;
    qlf::FontStyle style;

    static FaceRequest of(const PF_FontTD& font) {
        return {font.faceName, {font.weight, font.has(PL_FONT_ITALIC)}};
    }

    auto operator<=>(const FaceRequest&) const = default;
};

/// A character or glyph index in a face. One that is not found has glyph 0 and code 0.
struct FaceGlyph {
    bool found = false;
    qlf::GlyphId glyph = 0;
    qlf::Type1Code type1;
};

struct FontFace {
    std::u16string name;  ///< As it was asked for.
    std::unique_ptr<qlf::FS_FontInfo> info;
    FontCoding coding = FontCoding::Plain;
    LanguageGroup language = LanguageGroup::None;
    std::string baseFont;  ///< Without spaces; not yet escaped.

    /// Whether it is written as a Type1 font, as faces with CFF outlines and glyph names are too.
    bool isType1() const { return info->planes() != nullptr; }
    bool isStandard() const { return !info->source().standardName.empty(); }

    /// Characters beyond the basic plane have no Type 1 code.
    FaceGlyph GetGlyphIndex(char32_t unit, TextKind kind, bool vertical) const;

    /// In whole thousandths of the em.
    int GetGlyphIdWidth(qlf::GlyphId glyph, bool vertical) const;
};

bool IsStandard14FontName(std::string_view name);

class FontFaces {
public:
    qlf::FontCatalog catalog;

    /// PL_ERR_FONT_NOT_FOUND if there is no such face.
    const FontFace& GetFontInfo(const FaceRequest& request);

    /// A face that has a character that `face` lacks; null if there is none.
    const FontFace* findFallback(const FontFace& face, char32_t character);

    /// The distinct styles of the usable faces of a family.
    std::vector<qlf::FontStyle> EnumFaceStyles(std::u16string_view name);

    /// For when the faces that may stand in for others change.
    void forgetFallbacks() { fallbacks_.clear(); }

    void clear() {
        faces_.clear();
        languages_.clear();
        fallbacks_.clear();
    }

private:
    const FontFace* find(const FaceRequest& request);
    /// Decided once for each name, from all the faces of the family.
    LanguageGroup languageOf(const std::u16string& name, const qlf::FS_FontInfo& info);

    std::map<FaceRequest, std::optional<FontFace>> faces_;
    std::map<std::u16string, LanguageGroup> languages_;
    std::map<std::pair<FaceRequest, char32_t>, const FontFace*> fallbacks_;
};

}  // namespace inkwell
