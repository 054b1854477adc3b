// Opening faces, and what the writer reads from them once.
#include "inkwell/text/font_faces.h"

#include <array>
#include <cmath>

#include "common/unicode.h"
#include "inkwell/core/error.h"

namespace inkwell {
namespace {

// Bits of the OS/2 code-page words.
constexpr unsigned kLatin1 = 0, kLatin2 = 1, kJapanese = 17, kSimplifiedChinese = 18, kKorean = 19,
                   kTraditionalChinese = 20, kJohab = 21, kSymbolSet = 31;
// And of the Unicode-range words.
constexpr unsigned kHiragana = 49, kKatakana = 50, kHangul = 56;

// Fifteen names, since plain "Times" is accepted beside the fourteen standard ones.
constexpr std::array<std::string_view, 15> kStandardNames = {
    "Courier",     "Courier-Bold",   "Courier-BoldOblique",   "Courier-Oblique",
    "Helvetica",   "Helvetica-Bold", "Helvetica-BoldOblique", "Helvetica-Oblique",
    "Times-Roman", "Times-Bold",     "Times-Italic",          "Times-BoldItalic",
    "Times",       "Symbol",         "ZapfDingbats"};

/// The signs of East Asian scripts in one face's metrics: a face of exactly one gets its group.
LanguageGroup languageBySigns(const qlf::FS_NewTextMetricEx& metrics) {
    // Either kana range is enough, even if the face does not declare the Japanese code page. The
    // two Chinese groups below are told by code page alone.
    const bool japanese = metrics.hasUnicodeRange(kHiragana) ||
                          metrics.hasUnicodeRange(kKatakana) || metrics.hasCodePage(kJapanese);
    const bool korean = metrics.hasUnicodeRange(kHangul) || metrics.hasCodePage(kKorean);
    const std::array<std::pair<bool, LanguageGroup>, 4> signs = {{
        {japanese, LanguageGroup::Japanese},
        {metrics.hasCodePage(kSimplifiedChinese), LanguageGroup::SimplifiedChinese},
        {metrics.hasCodePage(kTraditionalChinese), LanguageGroup::TraditionalChinese},
        {korean, LanguageGroup::Korean},
    }};
    int count = 0;
    LanguageGroup group = LanguageGroup::None;
    for (const auto& [present, sign] : signs) {
        if (!present) continue;
        ++count;
        group = sign;
    }
    // A face with both Hiragana and Hangul counts two signs and gets None, as does a face with no
    // sign at all.
    return count == 1 ? group : LanguageGroup::None;
}

/// The group that one face's code pages name, the first of Japanese, Simplified Chinese,
/// Traditional Chinese and Korean that it has.
std::optional<LanguageGroup> languageByCodePages(const qlf::FS_NewTextMetricEx& metrics) {
    // The order of the tests settles faces with several code pages: one that lists both Japanese
    // and Korean is Japanese.
    if (metrics.hasCodePage(kJapanese)) return LanguageGroup::Japanese;
    if (metrics.hasCodePage(kSimplifiedChinese)) return LanguageGroup::SimplifiedChinese;
    if (metrics.hasCodePage(kTraditionalChinese)) return LanguageGroup::TraditionalChinese;
    if (metrics.hasCodePage(kKorean) || metrics.hasCodePage(kJohab)) return LanguageGroup::Korean;
    return std::nullopt;
}

/// The faces of a family agree on a group by their code pages; a family whose faces name two
/// groups is Japanese. Without any, the signs in the face itself decide.
LanguageGroup DetectFaceLanguageGroup(const std::vector<std::unique_ptr<qlf::FS_FontInfo>>& family,
                                      const qlf::FS_NewTextMetricEx& face) {
    std::optional<LanguageGroup> group;
    for (const auto& member : family) {
        const auto named = languageByCodePages(member->getOutlineTextMetrics());
        // Members without an East Asian code page have no say, so a Western face in the family
        // does not upset the others' agreement.
        if (!named) continue;
        // Ends the search at the first disagreement: one Simplified Chinese and one Korean member
        // make the whole family Japanese.
        if (group && *group != *named) return LanguageGroup::Japanese;
        group = named;
    }
    // The Unicode ranges count only here, once no member has named a group by its code pages.
    return group ? *group : languageBySigns(face);
}

// Faces with Type 1 planes and CID-keyed ones are settled by their format. The rest are judged by
// the Unicode ranges and code pages that they declare.
FontCoding ClassifyFontCoding(const qlf::FS_FontInfo& info) {
    if (const qlf::Type1Planes* planes = info.planes())
        return planes->isSymbolic() ? FontCoding::Symbolic : FontCoding::Plain;
    if (info.getFontFileType() == qlf::FontFileType::CidKeyedCff)
        return FontCoding::TwoByteSymbolic;
    const qlf::FS_NewTextMetricEx& metrics = info.getOutlineTextMetrics();
    const auto& ranges = metrics.unicodeRanges;
    const auto& pages = metrics.codePages;
    const std::uint32_t westernPages = 1U << kLatin1 | 1U << kLatin2;
    // A first word of at most 3 allows only bits 0 and 1, Basic Latin and Latin-1. A face that
    // also sets bit 2 has at least 4 there and is not Plain, whatever its code pages.
    if (ranges[0] <= 3 && ranges[1] == 0 && ranges[2] == 0 && ranges[3] == 0 &&
        (pages[0] & ~westernPages) == 0 && pages[1] == 0)
        return FontCoding::Plain;
    // For a face whose only East Asian code page is Japanese, the symbol bit is disregarded below,
    // and it stays Symbolic.
    const bool japaneseOnly =
        metrics.hasCodePage(kJapanese) && !metrics.hasCodePage(kSimplifiedChinese) &&
        !metrics.hasCodePage(kKorean) && !metrics.hasCodePage(kTraditionalChinese) &&
        !metrics.hasCodePage(kJohab);
    return metrics.hasCodePage(kSymbolSet) && !japaneseOnly ? FontCoding::TwoByteSymbolic
                                                            : FontCoding::Symbolic;
}

/// Weight above 500 appends ",Bold"; italic appends ",Italic", or "Italic" after ",Bold".
void AppendStyleSuffix(std::string& name, qlf::FontStyle style) {
    if (style.isBold()) name += ",Bold";
    if (style.italic) name += style.isBold() ? "Italic" : ",Italic";
}

std::string GetBaseFontName(const qlf::FS_FontInfo& info) {
    std::string name = info.getPostScriptName();
    if (name.empty()) {
        name = tabulon::toUtf8(info.getName(qlf::FontName::Family));
        // The style is added only to a family name; a PostScript name is used without a suffix.
        AppendStyleSuffix(name, info.getFontStyle());
    }
    // Spaces go first, so that an "@" behind a leading space is found too. That sign marks the
    // vertical form of a face and is not part of the font's name.
    std::erase(name, ' ');
    if (name.starts_with('@')) name.erase(0, 1);
    return name;
}

}  // namespace

bool IsStandard14FontName(std::string_view name) {
    // The comparison is exact, including case and hyphens.
    return std::ranges::find(kStandardNames, name) != kStandardNames.end();
}

FaceGlyph FontFace::GetGlyphIndex(char32_t unit, TextKind kind, bool vertical) const {
    FaceGlyph result;
    const qlf::Type1Planes* planes = info->planes();
    if (kind == TextKind::GlyphIndices) {
        result.glyph = static_cast<qlf::GlyphId>(unit);
        // Glyph 0 is the missing glyph, so asking for it by index never counts as found.
        result.found = info->hasGlyph(result.glyph) && unit != 0;
        if (planes && result.found) {
            const auto code = planes->getType1GlyphIDCode(result.glyph);
            // In a Type 1 face the glyph must also have a plane and a code, because its text is
            // written by code and not by glyph id.
            result.found = code.has_value();
            if (code) result.type1 = *code;
        }
    } else if (planes) {
        // The lookup takes a single UTF-16 unit; the cast below would turn a higher character into
        // an unrelated one.
        if (tabulon::isBeyondBasicPlane(unit)) return result;
        if (const auto code = planes->getType1CharCode(static_cast<char16_t>(unit))) {
            result.type1 = *code;
            result.glyph = planes->glyphOf(*code);
            result.found = true;
        }
    } else if (const auto glyph = info->getGlyphID(unit, vertical)) {
        result.glyph = *glyph;
        result.found = true;
    }
    return result;
}

int FontFace::GetGlyphIdWidth(qlf::GlyphId glyph, bool vertical) const {
    // Rounds to the nearest whole number, with halves away from zero: 556.5 becomes 557.
    return static_cast<int>(std::lround(info->getGlyphWidth(glyph, vertical)));
}

// A failed opening is remembered as well: the empty optional stays in the map, and later requests
// get null without another try until clear(). Map entries do not move, so the pointers handed out
// hold until then.
const FontFace* FontFaces::find(const FaceRequest& request) {
    auto [found, isNew] = faces_.try_emplace(request);
    if (isNew) {
        if (auto info = qlf::FS_FontInfo::createFont(request.name, request.style, catalog)) {
            FontFace face;
            face.name = request.name;
            face.coding = ClassifyFontCoding(*info);
            face.language = languageOf(request.name, *info);
            face.baseFont = GetBaseFontName(*info);
            // Moved last, since the lines above still read from *info.
            face.info = std::move(info);
            found->second = std::move(face);
        }
    }
    return found->second ? &*found->second : nullptr;
}

// The key is the name without the style. If no member names a group, the signs of the first face
// opened under that name decide for its other styles too.
LanguageGroup FontFaces::languageOf(const std::u16string& name, const qlf::FS_FontInfo& info) {
    auto [found, isNew] = languages_.try_emplace(name, LanguageGroup::None);
    if (isNew)
        found->second = DetectFaceLanguageGroup(qlf::FS_EnumFontFamilies(name, catalog),
                                                info.getOutlineTextMetrics());
    return found->second;
}

const FontFace& FontFaces::GetFontInfo(const FaceRequest& request) {
    // Tested before find(), so an empty name gets its own error and leaves no entry behind.
    if (request.name.empty()) throw WriteError(PL_ERR_EMPTY_FONT_NAME);
    const FontFace* face = find(request);
    if (!face) throw fontError(PL_ERR_FONT_NOT_FOUND, request.name);
    return *face;
}

const FontFace* FontFaces::findFallback(const FontFace& face, char32_t character) {
    const qlf::FontStyle style = face.info->getFontStyle();
    auto [cached, isNew] = fallbacks_.try_emplace({{face.name, style}, character}, nullptr);
    // A stored null is an answer too, and spares the search for a character that no candidate has.
    // forgetFallbacks() drops such answers when the candidates change.
    if (!isNew) return cached->second;
    for (const std::u16string& name : catalog.getEudcFontNames(character, style)) {
        // Opening a candidate may add to faces_ but does not touch fallbacks_, so the iterator
        // `cached` stays valid through the loop. Names that cannot be opened are passed over.
        const FontFace* other = find({name, style});
        if (other && other != &face &&
            other->GetGlyphIndex(character, TextKind::Unicode, false).found)
            return cached->second = other;
    }
    // The null that try_emplace() put in stays as the cached result.
    return nullptr;
}

std::vector<qlf::FontStyle> FontFaces::EnumFaceStyles(std::u16string_view name) {
    std::vector<qlf::FontStyle> styles;
    for (const auto& face : qlf::FS_EnumFontFamilies(name, catalog)) {
        const qlf::FontStyle style = face->getFontStyle();
        // Keeps the first of equal styles, in the order in which the faces are listed.
        if (std::ranges::find(styles, style) == styles.end()) styles.push_back(style);
    }
    return styles;
}

}  // namespace inkwell
