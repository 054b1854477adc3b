// One font dictionary of the document, and the record of what has been shown with it.
#pragma once

#include <array>
#include <bitset>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "common/unicode.h"
#include "inkwell/core/records.h"
#include "inkwell/core/version.h"
#include "inkwell/text/font_faces.h"
#include "inkwell/text/unit_table.h"

namespace inkwell {

/// How a dictionary addresses its glyphs.
enum class FontLayout {
    Encoded,   ///< Through a standard encoding, glyph names or a predefined CMap; no program.
    Subset,    ///< By glyph id or name, with a program.
    GlyphIds,  ///< By glyph id, without a program.
    /// With a program, by codes of its own: one for each character that the face lacks, and the
    /// program's missing glyph for all of them. Readers that take text through CIDs keep every
    /// character's text apart.
    MissingGlyphs,
};

enum class FontSubtype { Type1, TrueType, Type0 };

/// What tells the dictionaries of one face apart.
struct FontVariant {
    FontLayout layout = FontLayout::Encoded;
    TextKind codeMode = TextKind::Unicode;
    FontUse use = FontUse::Content;
    bool vertical = false;
    std::uint8_t plane = 0;

    auto operator<=>(const FontVariant&) const = default;
};

/// Lengths are in thousandths of the em.
struct UsedGlyph {
    qlf::GlyphId glyph = 0;
    int width = 0;
    int verticalAdvance = kDefaultVerticalAdvance;  ///< Of an upright glyph in vertical text.

    /// What readers take for a CID without its own vertical metrics.
    static constexpr int kDefaultVerticalAdvance = 1000;
};

/// By one-byte code or CID.
using UsedCodes = std::map<std::uint16_t, UsedGlyph>;

/// A character as a content stream holds it.
struct EncodedCharacter {
    std::uint16_t code = 0;
    bool found = true;
};

/// The CJK character collection of a Type0 font, as bits.
enum CidOrdering : std::uint32_t {
    kJapan1Ordering = 1,
    kGB1Ordering = 2,
    kCNS1Ordering = 4,
    kKorea1Ordering = 8,
};

struct FontEntry {
    /// Null for the base-14 entry: ZapfDingbats by name alone, which needs no font file.
    const FontFace* face = nullptr;
    FontVariant variant;
    FontSubtype subtype = FontSubtype::Type1;
    std::string encoding;  ///< An encoding's or a CMap's name; empty for the font's own.
    std::shared_ptr<const tabulon::platform::CMap> cmap;  ///< A predefined one, if encoded.
    qlf::FS_CIDSystemInfo systemInfo;
    /// Of a CJK face's Type0 font through its own or a predefined CMap; 0 once embedded or
    /// addressed by glyph id, where its CIDs are glyph ids.
    std::uint32_t orderingBits = 0;
    int defaultWidth = 0;  ///< Of a Type0 font.

    int number = 0;
    std::string resourceName;
    ObjectRef object;  ///< None until the font is used, and only then is it written.

    UsedCodes usedCodes;
    std::map<std::uint16_t, std::u16string> texts;  ///< By the code that is written.
    /// By the four-byte code of a surrogate pair, which a predefined UTF-16 CMap takes as one.
    std::map<std::uint32_t, std::u16string> fourByteTexts;

    bool hasTwoByteCodes() const { return subtype == FontSubtype::Type0; }
    bool isStandardFont() const;

    /// Whether the entry's encoding has a code for the character. Beyond the basic plane only
    /// glyph ids do.
    bool covers(char32_t unit) const;

    /// Also records the character as used, with the widths for the dictionary.
    const EncodedCharacter& EncodeCharacter(
        char32_t unit, int width, int verticalAdvance = UsedGlyph::kDefaultVerticalAdvance) {
        return usedCharacters_.get(unit, [&] { return record(unit, {0, width, verticalAdvance}); });
    }

    /// The first text that a code is given stays. Code 0 stands for missing glyphs and gets none.
    void recordText(std::uint16_t code, std::u16string_view text);
    /// The text of one character, written once for every character shown.
    void recordText(std::uint16_t code, char32_t character) {
        if (code == 0 || hasText_[code]) return;
        std::array<char16_t, 2> units{};
        recordText(code, tabulon::unitsOf(character, units));
    }

    /// The first text that a four-byte code is given stays.
    void recordFourByteText(std::uint32_t code, std::u16string_view text) {
        if (!text.empty()) fourByteTexts.try_emplace(code, text);
    }

private:
    EncodedCharacter record(char32_t unit, UsedGlyph widths);

    UnitTable<EncodedCharacter> usedCharacters_;
    std::bitset<0x10000> hasText_;  ///< Spares a look into `texts` for every code written.
};

/// Chooses the subtype and the encoding for the entry's face and variant. PL_ERR_CMAP if the CMap
/// that a CJK face needs is unknown, or not defined in PDF 1.`versionIndex`.
void FillFontEntry(FontEntry& entry, int versionIndex);

inline constexpr std::string_view kBase14FontName = "ZapfDingbats";

/// The base-14 entry has widths only for the marks of check boxes and radio buttons.
int base14Width(char32_t character);

}  // namespace inkwell
