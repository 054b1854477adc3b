// What a font dictionary is made of, and how characters become its codes.
#include "inkwell/text/font_entry.h"

#include <array>

#include "common/pdf_text_encoding.h"
#include "common/unicode.h"
#include "inkwell/core/error.h"
#include "platform/cmap/predefined_cmaps.h"

namespace inkwell {
namespace {

// Compared with the minor number of PDF 1.x, so index 4 still gets the UCS2 CMaps and index 5 the
// UTF16 ones.
constexpr int kUnicodeCmapsFromVersion = 5;  // UTF-16 CMaps need PDF 1.5.
constexpr int kDefaultCidWidth = 1000;
constexpr char16_t kNoBreakSpace = u'\u00A0';
// Codes for missing characters run from 1 to 65535; one more would wrap to 0 in sixteen bits.
constexpr std::size_t kMostMissingCodes = 0xFFFF;

struct CMapNames {
    std::string_view prefix;
    std::string_view fixedPitchUcs2;  ///< Where fixed pitch faces have a CMap of their own.
};

/// By language group, Japanese first.
constexpr std::array<CMapNames, 5> kCMapNames = {{
    {"UniJIS", "UniJIS-UCS2-HW"},
    {"", ""},
    {"UniGB", ""},
    {"UniCNS", ""},
    {"UniKS", ""},
}};

/// The predefined CMap that takes a CJK face's Unicode text.
std::string GetPredefinedCMapName(LanguageGroup language, bool fixedPitch, bool vertical,
                                  int versionIndex) {
    // The enum's value is the row, so the order of the table has to follow LanguageGroup. The row
    // for None is empty, and FillFontEntry() returns before it would be read.
    const CMapNames& names = kCMapNames[static_cast<std::size_t>(language)];
    std::string name;
    // The version is tested before the pitch: a fixed pitch Japanese face gives "UniJIS-UCS2-HW-H"
    // in PDF 1.4 but "UniJIS-UTF16-H" in PDF 1.5, when set horizontally.
    if (versionIndex >= kUnicodeCmapsFromVersion)
        name = std::string(names.prefix) + "-UTF16";
    else if (fixedPitch && !names.fixedPitchUcs2.empty())
        name = names.fixedPitchUcs2;
    else
        name = std::string(names.prefix) + "-UCS2";
    return name + (vertical ? "-V" : "-H");
}

/// The predefined CMap of that name, as the document's PDF version defines it.
std::shared_ptr<const tabulon::platform::CMap> findCMap(const std::string& name, int versionIndex) {
    // The version goes in as a mask with a single bit, so index 5 becomes 32.
    auto cmap = tabulon::platform::FindCmap(name, 1U << versionIndex);
    if (!cmap)
        throw WriteError::withMessage(PL_ERR_CMAP,
                                      u"FindCmap error, cmap name is : " + tabulon::toUtf16(name));
    return cmap;
}

std::optional<std::uint8_t> winAnsiByte(char32_t unit) {
    // Without this test the cast would cut U+10041 down to U+0041 and return the byte for "A".
    if (tabulon::isBeyondBasicPlane(unit)) return std::nullopt;
    return tabulon::winAnsiEncoding().toByte(static_cast<char16_t>(unit));
}

std::uint32_t orderingBitsOf(const qlf::FS_CIDSystemInfo& info) {
    constexpr std::array<std::pair<std::string_view, CidOrdering>, 4> kOrderings = {{
        {"Japan1", kJapan1Ordering},
        {"GB1", kGB1Ordering},
        {"CNS1", kCNS1Ordering},
        {"Korea1", kKorea1Ordering},
    }};
    // Only the ordering is compared, not the registry or supplement; any other ordering, such as
    // "Identity", ends as 0.
    for (const auto& [ordering, bit] : kOrderings)
        if (info.ordering == ordering) return bit;
    return 0;
}

void fillIdentity(FontEntry& entry, int versionIndex) {
    const FontFace& face = *entry.face;
    entry.subtype = FontSubtype::Type0;
    entry.encoding = entry.variant.vertical ? "Identity-V" : "Identity-H";
    // The result is dropped on purpose of the check alone: a CJK face fails here with PL_ERR_CMAP
    // if the version lacks the CMap. entry.cmap stays null, which makes record() write glyph ids.
    if (face.language != LanguageGroup::None) findCMap(entry.encoding, versionIndex);
    if (face.info->getFontFileType() == qlf::FontFileType::CidKeyedCff)
        if (auto own = face.info->getCIDSystemInfo()) entry.systemInfo = *own;
    // Reached with an empty registry when the face is not CID-keyed or reports no collection of
    // its own.
    if (entry.systemInfo.registry.empty()) entry.systemInfo = {"Adobe", "Identity", 0};
    if (entry.variant.layout == FontLayout::Encoded && face.language != LanguageGroup::None)
        entry.orderingBits = orderingBitsOf(entry.systemInfo);
}

}  // namespace

// The order of the tests decides. Type 1 faces leave before the layout is looked at, so they keep
// one-byte codes even as a subset. The identity case comes before the TrueType one, so a Western
// face addressed by glyph id becomes a Type0 font.
void FillFontEntry(FontEntry& entry, int versionIndex) {
    if (!entry.face) {
        entry.subtype = FontSubtype::Type1;
        return;
    }
    const FontFace& face = *entry.face;
    const FontVariant& variant = entry.variant;
    entry.defaultWidth = face.GetGlyphIdWidth(0, false);
    if (face.isType1()) {
        entry.subtype = FontSubtype::Type1;
        const bool builtIn = face.info->planes()->isSymbolic();
        // Planes above 0 and symbolic faces leave the encoding empty, which stands for the font's
        // own.
        if (variant.plane == 0 && !builtIn) entry.encoding = "WinAnsiEncoding";
        return;
    }
    if (variant.layout != FontLayout::Encoded ||
        face.info->getFontFileType() == qlf::FontFileType::CidKeyedCff) {
        fillIdentity(entry, versionIndex);
        return;
    }
    if (face.language == LanguageGroup::None) {
        entry.subtype = FontSubtype::TrueType;
        entry.encoding = "WinAnsiEncoding";
        return;
    }
    entry.subtype = FontSubtype::Type0;
    entry.encoding = GetPredefinedCMapName(face.language, face.info->isFixedWidthFont(),
                                           variant.vertical, versionIndex);
    // Set on this path only. covers() and record() take a non-null cmap as the sign that codes are
    // UTF-16 units and not glyph ids.
    entry.cmap = findCMap(entry.encoding, versionIndex);
    entry.systemInfo = entry.cmap->systemInfo();
    entry.orderingBits = orderingBitsOf(entry.systemInfo);
    // Replaces the width of glyph 0 that was set above for every face.
    entry.defaultWidth = kDefaultCidWidth;
}

bool FontEntry::isStandardFont() const {
    return face && face->isStandard() && variant.layout != FontLayout::Subset &&
           IsStandard14FontName(face->baseFont);
}

bool FontEntry::covers(char32_t unit) const {
    if (!face) return true;
    switch (subtype) {
    case FontSubtype::Type1: {
        const FaceGlyph glyph = face->GetGlyphIndex(unit, variant.codeMode, false);
        // Only a character that sits on another plane is refused. One that the face lacks
        // altogether passes, and record() then gives it code 0 and marks it as not found.
        return !glyph.found || glyph.type1.plane == variant.plane;
    }
    case FontSubtype::TrueType:
        // Readers take WinAnsi's no-break space for a plain one; by glyph id it keeps its text.
        return unit != kNoBreakSpace && winAnsiByte(unit).has_value();
    case FontSubtype::Type0:
        // The two-byte code is the UTF-16 unit itself, and CID 0 means that the CMap has nothing
        // for it. Without a CMap the codes are glyph ids, so no character is refused.
        return !cmap || (!tabulon::isBeyondBasicPlane(unit) && cmap->cid({unit, 2}) != 0);
    }
    return true;
}

EncodedCharacter FontEntry::record(char32_t unit, UsedGlyph widths) {
    EncodedCharacter encoded;
    if (!face) {
        encoded.code = static_cast<std::uint8_t>(unit);
        usedCodes.try_emplace(encoded.code, widths);
        return encoded;
    }
    if (variant.layout == FontLayout::MissingGlyphs) {
        // Codes count up from 1, in the order the characters come; CID 0 stays the glyph's own.
        encoded.found = false;
        // At the limit the character keeps code 0 and adds no entry; codes already given stay as
        // they are.
        if (usedCodes.size() >= kMostMissingCodes) return encoded;
        encoded.code = static_cast<std::uint16_t>(usedCodes.size() + 1);
        usedCodes.try_emplace(encoded.code, widths);
        return encoded;
    }
    const FaceGlyph glyph = face->GetGlyphIndex(unit, variant.codeMode, variant.vertical);
    encoded.found = glyph.found;
    // The key under which the widths are filed. It equals the code except with a predefined CMap,
    // where the content holds the UTF-16 unit but the widths go by CID.
    std::uint16_t key = 0;
    switch (subtype) {
    case FontSubtype::Type1:
        encoded.code = glyph.found && glyph.type1.plane == variant.plane ? glyph.type1.code : 0;
        key = encoded.code;
        break;
    case FontSubtype::TrueType:
        encoded.code = winAnsiByte(unit).value_or(0);
        key = encoded.code;
        break;
    case FontSubtype::Type0:
        if (cmap) {
            // Its CMap takes a character beyond the basic plane as two codes, not as one.
            if (tabulon::isBeyondBasicPlane(unit)) {
                encoded.found = false;
                break;
            }
            encoded.code = static_cast<std::uint16_t>(unit);
            key = static_cast<std::uint16_t>(cmap->cid({unit, 2}));
        } else {
            encoded.code = glyph.glyph;
            key = glyph.glyph;
        }
        break;
    }
    // Code 0 means a missing glyph, except under a predefined CMap, where the code is the
    // character and the face's own answer stands.
    if (encoded.code == 0 && !(subtype == FontSubtype::Type0 && cmap)) encoded.found = false;
    widths.glyph = glyph.glyph;
    // A WinAnsi character without a glyph still has a nonzero key, so its width is filed with
    // glyph 0. Key 0 is filed only if the character was found, as when a CMap maps it to CID 0.
    // The first widths for a key stay.
    if (key != 0 || encoded.found) usedCodes.try_emplace(key, widths);
    return encoded;
}

void FontEntry::recordText(std::uint16_t code, std::u16string_view text) {
    // Empty text returns before the bit is set, so a later text for the same code can still be
    // taken.
    if (code == 0 || text.empty() || hasText_[code]) return;
    hasText_[code] = true;
    texts.try_emplace(code, text);
}

int base14Width(char32_t character) {
    // ZapfDingbats' square, check, circle, diamond, cross and star.
    constexpr std::array<std::pair<char32_t, int>, 6> kWidths = {
        {{u'n', 761}, {u'4', 846}, {u'l', 791}, {u'u', 788}, {u'8', 677}, {u'H', 816}}};
    for (const auto& [mark, width] : kWidths)
        if (mark == character) return width;
    // Characters outside the table count as having no width.
    return 0;
}

}  // namespace inkwell
