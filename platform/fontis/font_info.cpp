// An opened face, read with FreeType and subset with HarfBuzz.
#include "platform/fontis/font_info.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_CID_H
#include FT_FONT_FORMATS_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H
#include FT_TRUETYPE_TABLES_H
#include FT_TYPE1_TABLES_H
#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "common/file.h"
#include "common/unicode.h"
#include "platform/fontis/type1_program.h"

namespace qlf {
namespace {

// Opens a font file with FreeType, reads its type, metrics and glyph tables once, then answers
// queries and cuts subsets from that state. `open` fills a `Parts` in a fixed order, because later
// steps rely on the type and scale set by earlier ones. FreeType and HarfBuzz both read the one
// copy of the file in `Parts::data`. Glyph ids pass through `toGlyph` and `toId`, which change
// them just for CID-keyed CFF faces. `getGlyphID` depends on the charmap that opening leaves
// selected, and fills a cache of vertical forms as it goes.
constexpr float kEm = 1000;
constexpr char16_t kSymbolArea = 0xF000;
constexpr std::uint16_t kEnglishUs = 0x409;

// One deleter serves both handle types: the overload is picked by the pointer that the unique_ptr
// holds.
struct FreeTypeDeleter {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};

// HarfBuzz objects are reference counted, so each call gives up one reference; the object lives on
// while another HarfBuzz object still holds it.
struct HarfBuzzDeleter {
    void operator()(hb_face_t* face) const { hb_face_destroy(face); }
    void operator()(hb_font_t* font) const { hb_font_destroy(font); }
    void operator()(hb_blob_t* blob) const { hb_blob_destroy(blob); }
    void operator()(hb_subset_input_t* input) const { hb_subset_input_destroy(input); }
};

// FT_Library and FT_Face are themselves pointer types, so the pointer is stripped before
// unique_ptr adds its own.
template <class T>
using FreeTypePtr = std::unique_ptr<std::remove_pointer_t<T>, FreeTypeDeleter>;
template <class T>
using HarfBuzzPtr = std::unique_ptr<T, HarfBuzzDeleter>;

// Joins big-endian byte pairs into code units: 0x00 0x41 becomes U+0041. Surrogates pass through
// as they are. Testing `i + 1 < length` drops an odd last byte and copes with length 0, where
// `length - 1` would wrap around.
std::u16string fromUtf16Be(const FT_Byte* bytes, FT_UInt length) {
    std::u16string text;
    for (FT_UInt i = 0; i + 1 < length; i += 2)
        text += static_cast<char16_t>(bytes[i] << 8 | bytes[i + 1]);
    return text;
}

std::u16string fromLatin1(const FT_Byte* bytes, FT_UInt length) {
    return {bytes, bytes + length};
}

}  // namespace

// Member order matters, since members are destroyed in reverse: the HarfBuzz objects and the face
// go before the library, and all of them before `data`, whose bytes they read.
struct FS_FontInfo::Parts {
    FaceSource source;
    // The whole file. It must not change or move once the face is open, as FreeType and HarfBuzz
    // keep pointers into it.
    std::string data;
    FreeTypePtr<FT_Library> library;
    FreeTypePtr<FT_Face> face;
    FontFileType type = FontFileType::TrueType;
    float unitsPerEm = kEm;
    FS_NewTextMetricEx metrics;
    // Set when a Microsoft symbol charmap exists; `getGlyphID` then also looks from U+F000 up.
    bool symbolCmap = false;
    std::optional<Type1Planes> planes;
    std::vector<GlyphId> glyphOfCid;  ///< Of a CID-keyed face.
    std::vector<GlyphId> cidOfGlyph;
    HarfBuzzPtr<hb_face_t> hbFace;
    HarfBuzzPtr<hb_font_t> hbFont;
    bool vertical = false;
    // Caches shaping results by character, in the face's own glyph numbers. An empty value records
    // that shaping gave no usable glyph, so it is not tried again.
    mutable std::map<char32_t, std::optional<GlyphId>> verticalGlyphs;

    // Font units to thousandths of the em: 1024 units at 2048 per em give 500. Right only after
    // `readMetrics` has set `unitsPerEm`.
    float scaled(FT_Pos units) const { return static_cast<float>(units) * kEm / unitsPerEm; }

    // From an interface id to the face's own glyph index. An empty table means that the two are
    // the same; an unknown CID gives glyph 0.
    GlyphId toGlyph(GlyphId id) const {
        if (glyphOfCid.empty()) return id;
        return id < glyphOfCid.size() ? glyphOfCid[id] : 0;
    }
    // The inverse of `toGlyph`. A glyph without a recorded CID gives 0.
    GlyphId toId(FT_UInt glyph) const {
        if (cidOfGlyph.empty()) return static_cast<GlyphId>(glyph);
        return glyph < cidOfGlyph.size() ? cidOfGlyph[glyph] : 0;
    }

    void readType();
    void readMetrics();
    void readCids();
    void readPlanes();
    void openHarfBuzz();
};

void FS_FontInfo::Parts::readType() {
    const std::string_view format = FT_Get_Font_Format(face.get());
    FT_Bool cidKeyed = 0;
    if (format == "Type 1") {
        type = FontFileType::Type1;
    } else if (format == "CFF") {
        // If this call fails, `cidKeyed` stays 0 and the face counts as plain CFF.
        FT_Get_CID_Is_Internally_CID_Keyed(face.get(), &cidKeyed);
        type = cidKeyed ? FontFileType::CidKeyedCff : FontFileType::Cff;
    } else {
        type = FontFileType::TrueType;
    }
}

void FS_FontInfo::Parts::readMetrics() {
    FT_Face f = face.get();
    // The scale must be set before the first call of `scaled`. A face that reports 0 units is
    // taken to have 1000, which also avoids a division by zero.
    unitsPerEm = f->units_per_EM ? f->units_per_EM : kEm;
    metrics.ascent = scaled(f->ascender);
    // FreeType's descender is negative below the baseline, so the sign is turned: -512 units at
    // 2048 per em become 250.
    metrics.descent = -scaled(f->descender);
    metrics.maximumWidth = scaled(f->max_advance_width);
    metrics.box = {scaled(f->bbox.xMin), scaled(f->bbox.yMin), scaled(f->bbox.xMax),
                   scaled(f->bbox.yMax)};
    // The table holds a 16.16 fixed-point number: -786432 / 65536 is -12 degrees.
    if (const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(f, FT_SFNT_POST)))
        metrics.italicAngle = static_cast<float>(post->italicAngle) / 65536.0F;
    // Where FreeType has PostScript font information, its angle in whole degrees replaces the one
    // from the post table.
    PS_FontInfoRec psInfo;
    if (FT_Get_PS_Font_Info(f, &psInfo) == 0)
        metrics.italicAngle = static_cast<float>(psInfo.italic_angle);
    // FreeType marks a missing OS/2 table with version 0xFFFF. Without the table, the average
    // width and the Unicode ranges stay 0.
    if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
        os2 && os2->version != 0xFFFF) {
        metrics.averageWidth = scaled(os2->xAvgCharWidth);
        metrics.unicodeRanges = {static_cast<std::uint32_t>(os2->ulUnicodeRange1),
                                 static_cast<std::uint32_t>(os2->ulUnicodeRange2),
                                 static_cast<std::uint32_t>(os2->ulUnicodeRange3),
                                 static_cast<std::uint32_t>(os2->ulUnicodeRange4)};
        metrics.codePages = {static_cast<std::uint32_t>(os2->ulCodePageRange1),
                             static_cast<std::uint32_t>(os2->ulCodePageRange2)};
    }
    for (int i = 0; i < f->num_charmaps; ++i) {
        const FT_CharMap map = f->charmaps[i];
        if (map->platform_id == TT_PLATFORM_MICROSOFT && map->encoding_id == TT_MS_ID_SYMBOL_CS)
            symbolCmap = true;
    }
    // An OS/2 table whose two code page words are both 0 ends up here too. The loop above must
    // have run, because `symbolCmap` decides the answer.
    if (metrics.codePages == std::array<std::uint32_t, 2>{}) {
        // A face without OS/2 words: Latin 1, or a symbol set.
        constexpr std::uint32_t kLatin1 = 1, kSymbolSet = 1U << 31;
        metrics.codePages[0] = symbolCmap ? kSymbolSet : kLatin1;
    }
    // Character lookups go through the selected charmap. A face without a Unicode one falls back
    // to its first, so that lookups have some map to use.
    if (FT_Select_Charmap(f, FT_ENCODING_UNICODE) != 0 && f->num_charmaps > 0)
        FT_Set_Charmap(f, f->charmaps[0]);
}

// Builds both directions of the CID mapping. If glyph 5 has CID 100, `cidOfGlyph[5]` is 100 and
// `glyphOfCid` grows to 101 entries with 5 in the last. CIDs in the gaps keep 0, which `hasGlyph`
// reports as missing.
void FS_FontInfo::Parts::readCids() {
    if (type != FontFileType::CidKeyedCff) return;
    const auto count = static_cast<std::size_t>(face->num_glyphs);
    cidOfGlyph.resize(count);
    for (FT_UInt glyph = 0; glyph < count; ++glyph) {
        FT_UInt cid = 0;
        // GlyphId has 16 bits, so a larger CID would be cut to a wrong one.
        if (FT_Get_CID_From_Glyph_Index(face.get(), glyph, &cid) == 0 && cid <= 0xFFFF) {
            cidOfGlyph[glyph] = static_cast<GlyphId>(cid);
            if (glyphOfCid.size() <= cid) glyphOfCid.resize(cid + 1);
            glyphOfCid[cid] = static_cast<GlyphId>(glyph);
        }
    }
}

// Collects what `Type1Planes` needs: glyph names, the Unicode characters and the font's built-in
// encoding. It switches charmaps on the way and ends on the Unicode one if there is one, which
// later lookups in `getGlyphID` rely on.
void FS_FontInfo::Parts::readPlanes() {
    if (type != FontFileType::Type1 && type != FontFileType::Cff) return;
    FT_Face f = face.get();
    std::vector<std::string> names(static_cast<std::size_t>(f->num_glyphs));
    char name[128];
    // A glyph whose name cannot be read keeps an empty string, so that indices still match glyph
    // numbers.
    for (FT_UInt glyph = 0; glyph < names.size(); ++glyph)
        if (FT_Get_Glyph_Name(f, glyph, name, sizeof name) == 0) names[glyph] = name;

    Type1Planes::GlyphsByCharacter characters, builtIn;
    FT_CharMap unicode = nullptr;
    for (int i = 0; i < f->num_charmaps; ++i) {
        FT_CharMap map = f->charmaps[i];
        if (map->encoding == FT_ENCODING_UNICODE) unicode = map;
        if (map->encoding == FT_ENCODING_ADOBE_CUSTOM ||
            map->encoding == FT_ENCODING_ADOBE_STANDARD) {
            FT_Set_Charmap(f, map);
            // Lookup gives 0 for a code without a glyph, and such codes are left out. `emplace`
            // keeps the first glyph if two of these charmaps define the same code.
            for (FT_ULong code = 1; code < 256; ++code)
                if (const FT_UInt glyph = FT_Get_Char_Index(f, code))
                    builtIn.emplace(static_cast<char16_t>(code), static_cast<GlyphId>(glyph));
        }
    }
    if (unicode) {
        FT_Set_Charmap(f, unicode);
        FT_UInt glyph = 0;
        // FreeType ends the walk by setting `glyph` to 0, also at once for an empty charmap.
        for (FT_ULong c = FT_Get_First_Char(f, &glyph); glyph != 0;
             c = FT_Get_Next_Char(f, c, &glyph))
            if (c <= 0xFFFF)
                characters.emplace(static_cast<char16_t>(c), static_cast<GlyphId>(glyph));
    }
    planes.emplace(std::move(names), std::move(characters), builtIn);
}

// Leaves both HarfBuzz pointers null and `vertical` false for Type 1. `getGlyphID` and
// `getEmbedFont` test for these cases before they touch the pointers.
void FS_FontInfo::Parts::openHarfBuzz() {
    if (type == FontFileType::Type1) return;
    // The blob refers to `data` without copying it. The local reference ends with this method, but
    // the face keeps its own.
    HarfBuzzPtr<hb_blob_t> blob(hb_blob_create(data.data(), static_cast<unsigned>(data.size()),
                                               HB_MEMORY_MODE_READONLY, nullptr, nullptr));
    hbFace.reset(hb_face_create(blob.get(), static_cast<unsigned>(source.index)));
    hbFont.reset(hb_font_create(hbFace.get()));
    // `vert` and `vrt2` are the vertical substitution features. The null script and language lists
    // below mean all of them, so one lookup anywhere marks the face as vertical.
    const hb_tag_t features[] = {HB_TAG('v', 'e', 'r', 't'), HB_TAG('v', 'r', 't', '2'),
                                 HB_TAG_NONE};
    hb_set_t* lookups = hb_set_create();
    hb_ot_layout_collect_lookups(hbFace.get(), HB_OT_TAG_GSUB, nullptr, nullptr, features, lookups);
    vertical = !hb_set_is_empty(lookups);
    hb_set_destroy(lookups);
}

// Every failure returns null, and `parts` then releases whatever was opened so far.
std::unique_ptr<FS_FontInfo> FS_FontInfo::open(const FaceSource& source) {
    auto parts = std::make_unique<Parts>();
    parts->source = source;
    try {
        const tabulon::MappedFile file(source.path);
        const auto bytes = file.bytes();
        // Copied, because the mapping ends with this block while the face reads the bytes for as
        // long as it lives.
        parts->data.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    } catch (const std::exception&) {
        return nullptr;
    }
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return nullptr;
    parts->library.reset(library);
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(parts->data.data()),
                           static_cast<FT_Long>(parts->data.size()), source.index, &face) != 0)
        return nullptr;
    parts->face.reset(face);
    // Bitmap-only faces have no outlines to measure or embed.
    if (!FT_IS_SCALABLE(face) || face->num_glyphs <= 0) return nullptr;
    // The type comes first, as the CID, plane and HarfBuzz steps branch on it. `readPlanes`
    // follows `readMetrics` because both select a charmap and the last selection stays.
    parts->readType();
    parts->readMetrics();
    parts->readCids();
    parts->readPlanes();
    parts->openHarfBuzz();
    return std::make_unique<FS_FontInfo>(std::move(parts));
}

// Tries the catalog's candidates in the order given and returns the first that opens, so one
// damaged file does not hide the next match.
std::unique_ptr<FS_FontInfo> FS_FontInfo::createFont(std::u16string_view name, FontStyle style,
                                                     FontCatalog& catalog) {
    for (const FaceSource& source : catalog.find(name, style))
        if (auto font = open(source)) return font;
    return nullptr;
}

FS_FontInfo::FS_FontInfo(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}
// Defined here because destroying the unique_ptr needs the complete `Parts`, which the header
// merely declares.
FS_FontInfo::~FS_FontInfo() = default;

const FaceSource& FS_FontInfo::source() const {
    return parts_->source;
}

FontFileType FS_FontInfo::getFontFileType() const {
    return parts_->type;
}

bool FS_FontInfo::isFixedWidthFont() const {
    return FT_IS_FIXED_WIDTH(parts_->face.get());
}

bool FS_FontInfo::hasVerticalGlyph() const {
    return parts_->vertical;
}

EmbedStatus FS_FontInfo::getEmbedStatus() const {
    const FT_UShort flags = FT_Get_FSType_Flags(parts_->face.get());
    // The restricted bit is tested first and wins if a limiting bit is set as well.
    if (flags & FT_FSTYPE_RESTRICTED_LICENSE_EMBEDDING) return EmbedStatus::Restricted;
    if (flags & (FT_FSTYPE_NO_SUBSETTING | FT_FSTYPE_BITMAP_EMBEDDING_ONLY))
        return EmbedStatus::Limited;
    return EmbedStatus::Allowed;
}

const FS_NewTextMetricEx& FS_FontInfo::getOutlineTextMetrics() const {
    return parts_->metrics;
}

std::optional<FS_CIDSystemInfo> FS_FontInfo::getCIDSystemInfo() const {
    const char* registry = nullptr;
    const char* ordering = nullptr;
    FT_Int supplement = 0;
    // Fails for a face that is not CID-keyed, which makes the result empty.
    if (FT_Get_CID_Registry_Ordering_Supplement(parts_->face.get(), &registry, &ordering,
                                                &supplement) != 0)
        return std::nullopt;
    return FS_CIDSystemInfo{registry, ordering, supplement};
}

std::string FS_FontInfo::getPostScriptName() const {
    // A standard name from the catalog takes precedence over the name inside the file.
    if (!parts_->source.standardName.empty()) return parts_->source.standardName;
    const char* name = FT_Get_Postscript_Name(parts_->face.get());
    return name ? name : "";
}

// A Microsoft record in US English wins at once. Otherwise the first non-empty Microsoft or
// Macintosh record is used, then FreeType's family name or the PostScript notice, for fonts
// without a name table.
std::u16string FS_FontInfo::getName(FontName which) const {
    FT_Face f = parts_->face.get();
    const auto id = static_cast<FT_UShort>(which);
    std::u16string fallback;
    for (FT_UInt i = 0, count = FT_Get_Sfnt_Name_Count(f); i < count; ++i) {
        FT_SfntName name;
        if (FT_Get_Sfnt_Name(f, i, &name) != 0 || name.name_id != id) continue;
        if (name.platform_id == TT_PLATFORM_MICROSOFT) {
            std::u16string text = fromUtf16Be(name.string, name.string_len);
            if (name.language_id == kEnglishUs) return text;
            if (fallback.empty()) fallback = std::move(text);
        } else if (name.platform_id == TT_PLATFORM_MACINTOSH && fallback.empty()) {
            fallback = fromLatin1(name.string, name.string_len);
        }
    }
    if (!fallback.empty()) return fallback;
    if (which == FontName::Family && f->family_name) return tabulon::toUtf16(f->family_name);
    PS_FontInfoRec info;
    if (which == FontName::Copyright && FT_Get_PS_Font_Info(f, &info) == 0 && info.notice)
        return tabulon::toUtf16(info.notice);
    return {};
}

// Looks the character up in the selected charmap and, for vertical text, replaces the glyph by its
// vertical form if shaping finds one. The result is an id of the interface, so a CID for a
// CID-keyed face.
std::optional<GlyphId> FS_FontInfo::getGlyphID(char32_t character, bool vertical) const {
    FT_Face f = parts_->face.get();
    FT_UInt glyph = FT_Get_Char_Index(f, character);
    // Symbol charmaps often place their codes from U+F000 up: 0x41 is retried as U+F041.
    if (glyph == 0 && parts_->symbolCmap && character < 0x100)
        glyph = FT_Get_Char_Index(f, kSymbolArea + character);
    if (glyph == 0) return std::nullopt;
    if (vertical && parts_->vertical) {
        // Inserts an empty entry for a new character, so a failed attempt is remembered as well.
        auto [found, isNew] = parts_->verticalGlyphs.try_emplace(character);
        if (isNew) {
            hb_buffer_t* buffer = hb_buffer_create();
            const std::uint32_t unit = character;
            hb_buffer_add_utf32(buffer, &unit, 1, 0, 1);
            // Top-to-bottom direction makes HarfBuzz apply the vertical substitutions. It is set
            // before the guess, which fills in just the properties still unset.
            hb_buffer_set_direction(buffer, HB_DIRECTION_TTB);
            hb_buffer_guess_segment_properties(buffer);
            hb_shape(parts_->hbFont.get(), buffer, nullptr, 0);
            unsigned count = 0;
            const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
            // More than one glyph or glyph 0 cannot stand for the character, so the upright glyph
            // is kept.
            if (count == 1 && infos[0].codepoint != 0)
                found->second = static_cast<GlyphId>(infos[0].codepoint);
            hb_buffer_destroy(buffer);
        }
        if (found->second) glyph = *found->second;
    }
    return parts_->toId(glyph);
}

// An unknown CID maps to glyph 0, hence the second test: glyph 0 counts as present just when id 0
// itself was asked for.
bool FS_FontInfo::hasGlyph(GlyphId id) const {
    const GlyphId glyph = parts_->toGlyph(id);
    return glyph < parts_->face->num_glyphs && (glyph != 0 || id == 0);
}

float FS_FontInfo::getGlyphWidth(GlyphId id, bool vertical) const {
    const GlyphId glyph = parts_->toGlyph(id);
    FT_Face f = parts_->face.get();
    // Without vertical metrics, a glyph advances by one full em.
    if (vertical && !FT_HAS_VERTICAL(f)) return kEm;
    FT_Fixed advance = 0;
    // Unscaled loading gives the advance in font units, as `scaled` expects.
    const FT_Int32 flags = FT_LOAD_NO_SCALE | (vertical ? FT_LOAD_VERTICAL_LAYOUT : 0);
    if (FT_Get_Advance(f, glyph, flags, &advance) != 0) return 0;
    return parts_->scaled(advance);
}

// Adds two distances in font units: baseline to top of outline, and top of outline to vertical
// origin. At 1000 units per em, 800 and 80 give 880.
std::optional<float> FS_FontInfo::getVerticalOrigin(GlyphId id) const {
    FT_Face f = parts_->face.get();
    if (!FT_HAS_VERTICAL(f)) return std::nullopt;
    if (FT_Load_Glyph(f, parts_->toGlyph(id), FT_LOAD_NO_SCALE) != 0) return std::nullopt;
    // The top of the outline and the top side bearing above it.
    const FT_Glyph_Metrics& metrics = f->glyph->metrics;
    return parts_->scaled(metrics.horiBearingY + metrics.vertBearingY);
}

const Type1Planes* FS_FontInfo::planes() const {
    return parts_->planes ? &*parts_->planes : nullptr;
}

// Type 1 files are embedded whole and `ids` is ignored; other types go through the HarfBuzz
// subsetter. The ids are turned into glyph indices for it and back again for the result.
std::optional<FontProgram> FS_FontInfo::getEmbedFont(std::span<const GlyphId> ids) const {
    if (parts_->type == FontFileType::Type1) return wholeType1Program(parts_->data);

    // Glyph 0 is put in even when nobody asks for it. Sorting brings duplicates together for
    // `unique`: ids 7, 3, 7 give 0, 3, 7.
    std::vector<GlyphId> glyphs{0};
    for (const GlyphId id : ids) glyphs.push_back(parts_->toGlyph(id));
    std::ranges::sort(glyphs);
    glyphs.erase(std::ranges::unique(glyphs).begin(), glyphs.end());

    HarfBuzzPtr<hb_subset_input_t> input(hb_subset_input_create_or_fail());
    if (!input) return std::nullopt;
    hb_set_t* glyphSet = hb_subset_input_glyph_set(input.get());
    for (const GlyphId glyph : glyphs) hb_set_add(glyphSet, glyph);
    // Content streams already hold the ids, and readers draw glyph 0 for missing characters. A
    // CID-keyed program's charset keeps the CIDs, which readers look glyphs up by: its glyphs may
    // move, and it need not carry an empty slot for every glyph that it drops.
    const bool keepsCids = parts_->type == FontFileType::CidKeyedCff;
    hb_subset_input_set_flags(input.get(),
                              (keepsCids ? HB_SUBSET_FLAGS_DEFAULT : HB_SUBSET_FLAGS_RETAIN_GIDS) |
                                  HB_SUBSET_FLAGS_NOTDEF_OUTLINE);
    HarfBuzzPtr<hb_face_t> subset(hb_subset_or_fail(parts_->hbFace.get(), input.get()));
    if (!subset) return std::nullopt;

    // A CFF face is embedded as its bare CFF table, without the surrounding OpenType file.
    const bool bareCff = parts_->type != FontFileType::TrueType;
    HarfBuzzPtr<hb_blob_t> blob(
        bareCff ? hb_face_reference_table(subset.get(), HB_TAG('C', 'F', 'F', ' '))
                : hb_face_reference_blob(subset.get()));
    unsigned length = 0;
    const char* bytes = hb_blob_get_data(blob.get(), &length);
    if (length == 0) return std::nullopt;
    FontProgram program;
    program.data.assign(bytes, length);
    for (const GlyphId glyph : glyphs) program.glyphs.push_back(parts_->toId(glyph));
    return program;
}

// Faces that fail to open are left out, and the catalog's order is kept.
std::vector<std::unique_ptr<FS_FontInfo>> FS_EnumFontFamilies(std::u16string_view name,
                                                              FontCatalog& catalog) {
    std::vector<std::unique_ptr<FS_FontInfo>> fonts;
    for (const FaceSource& source : catalog.find(name, {}))
        if (auto font = FS_FontInfo::open(source)) fonts.push_back(std::move(font));
    return fonts;
}

}  // namespace qlf
