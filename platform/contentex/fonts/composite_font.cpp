// Text and advances of composite fonts (ISO 32000-1, 9.7).
#include "platform/contentex/fonts/composite_font.h"

#include "common/unicode.h"
#include "platform/cmap/predefined_cmaps.h"
#include "platform/contentex/fonts/glyph_order.h"

namespace tabulon::platform {
namespace {

/// More different codes than any font has glyphs.
constexpr std::size_t kMaxKeptGlyphs = std::size_t{1} << 17;
constexpr std::size_t kMaxListedAdvances = std::size_t{1} << 18;

const CObj& descendantOf(const CObj& font) {
    const CObj& descendants = font["DescendantFonts"];
    return descendants.isArray() ? descendants[0] : descendants;
}

FontTraits traitsOf(const CObj& font, const CObj& descendant) {
    // The Type 0 font's own name often has the CMap's appended.
    FontTraits traits = readFontTraits(descendant["BaseFont"].isNull() ? font : descendant,
                                       descendant["FontDescriptor"]);
    traits.entry.subtype = "Type0";
    return traits;
}

/// The CMap knows best which collection its CIDs belong to, unless it is an identity.
CidSystemInfo collectionOf(const CMap& encoding, const CObj& stated) {
    const std::string& ordering = encoding.systemInfo().ordering;
    if (!ordering.empty() && ordering != "Identity") return encoding.systemInfo();
    const auto text = [](const CObj& value) {
        const std::string_view bytes = value.string();
        return std::string(bytes.substr(0, bytes.find('\0')));
    };
    return {text(stated["Registry"]), text(stated["Ordering"])};
}

std::string_view languageOf(const CidSystemInfo& collection) {
    if (collection.ordering.starts_with("Japan")) return kLanguageJapanese;
    if (collection.ordering == "GB1" || collection.ordering == "CNS1") return kLanguageChinese;
    return kLanguageEnglish;
}

}  // namespace

CompositeFont::CompositeFont(const CObj& dictionary, CMapStore& cmaps)
    : Font(traitsOf(dictionary, descendantOf(dictionary))),
      dictionary_(dictionary),
      descendant_(descendantOf(dictionary)),
      encoding_(cmaps.find(dictionary["Encoding"])),
      cmaps_(cmaps),
      program_(descendant_["FontDescriptor"]) {
    const std::string_view name = dictionary["Encoding"].name();
    codesAreUtf16_ = name.starts_with("Uni") &&
                     (name.find("-UCS2-") != name.npos || name.find("-UTF16-") != name.npos);
    if (!encoding_) encoding_ = predefinedCMap("Identity-H");
    collection_ = collectionOf(*encoding_, descendant_["CIDSystemInfo"]);
    traits_.language = languageOf(collection_);
    traits_.vertical = encoding_->vertical() || dictionary["Encoding"]["WMode"].integer() == 1;

    if (traits_.vertical) {
        // Vertical metrics are a displacement, negative for down, and a position vector.
        defaultAdvance_ = descendant_["DW2"][1].number(-1 / kGlyphUnit) * -kGlyphUnit;
        readAdvances(descendant_["W2"], 3, -kGlyphUnit);
    } else {
        defaultAdvance_ = descendant_["DW"].number(1 / kGlyphUnit) * kGlyphUnit;
        readAdvances(descendant_["W"], 1, kGlyphUnit);
    }
}

/// Entries are "first [metrics ...]" or "first last metrics".
void CompositeFont::readAdvances(const CObj& list, std::size_t numbersPerGlyph, double unit) {
    std::size_t listed = 0;
    for (std::size_t i = 0; i + 1 < list.size();) {
        std::uint32_t cid = list[i].integer();
        const CObj& next = list[i + 1];
        if (next.isArray()) {
            for (std::size_t k = 0; k < next.size() && ++listed < kMaxListedAdvances;
                 k += numbersPerGlyph, ++cid)
                advances_.assign(cid, cid, next[k].number() * unit);
            i += 2;
        } else {
            advances_.assign(cid, static_cast<std::uint32_t>(next.integer()),
                             list[i + 2].number() * unit);
            i += 2 + numbersPerGlyph;
        }
    }
}

FontProgram::GlyphId CompositeFont::glyphOfCid(std::uint32_t cid) {
    const CObj& map = descendant_["CIDToGIDMap"];
    if (!map.isStream()) return cid;
    if (!cidToGlyph_) cidToGlyph_ = resourceData(map);
    if (cid >= cidToGlyph_->size() / 2) return 0;
    return CharacterCode::of(ByteView(*cidToGlyph_).subspan(2 * std::size_t{cid}, 2)).value;
}

std::u16string CompositeFont::derivedText(CharacterCode code, std::uint32_t cid) {
    if (codesAreUtf16_) {
        const auto last = static_cast<char16_t>(code.value);
        if (code.length <= 2) return {last};
        return {static_cast<char16_t>(code.value >> 16), last};
    }
    if (const auto collection = collectionToUnicode(collection_))
        if (auto text = collection->unicode(cid); text && isMeaningful(*text)) return *text;
    return program_.textOf(glyphOfCid(cid));
}

std::u16string CompositeFont::guessText(std::uint32_t cid) {
    if (!hasStandardOrder_) {
        std::map<unsigned, double> advances;
        for (std::uint32_t listed = 0; listed <= kLastAsciiGlyph; ++listed)
            if (const auto found = advances_.find(listed))
                advances[glyphOfCid(listed)] = found->value;
        hasStandardOrder_ = keepsStandardOrder(traits_, advances);
    }
    return *hasStandardOrder_ ? textInStandardOrder(glyphOfCid(cid)) : u"";
}

const Glyph& CompositeFont::takeGlyph(ByteView& codes) {
    const CharacterCode code = encoding_->firstCode(codes);
    codes = codes.subspan(code.length);
    if (const auto known = glyphs_.find(code.key()); known != glyphs_.end()) return known->second;

    if (glyphs_.size() >= kMaxKeptGlyphs) glyphs_.clear();
    const std::uint32_t cid = encoding_->cid(code);
    const auto listed = advances_.find(cid);
    Glyph glyph{glyphText(cmaps_.statedText(dictionary_, code.value), traits_,
                          [&] { return derivedText(code, cid); }),
                listed ? listed->value : defaultAdvance_, code.length == 1 && code.value == ' '};
    guessIfUnknown(glyph, [&] { return guessText(cid); });
    return glyphs_.emplace(code.key(), std::move(glyph)).first->second;
}

}  // namespace tabulon::platform
