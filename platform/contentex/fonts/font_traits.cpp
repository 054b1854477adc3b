// Family, style and flags from a font's name and descriptor.
#include "platform/contentex/fonts/font_traits.h"

#include <algorithm>
#include <array>

#include "common/ascii.h"
#include "common/code_page.h"
#include "common/unicode.h"

namespace tabulon::platform {
namespace {

using namespace std::string_view_literals;

// Words to look for in a name that has been reduced to its letters and digits, in lower case.
constexpr std::array kBoldWords{"bold"sv, "black"sv, "heavy"sv,      "demi"sv,
                                "cmbx"sv, "sfbx"sv,  "romno9lmedi"sv};
constexpr std::array kItalicWords{"ital"sv, "oblique"sv, "slanted"sv, "cmti"sv, "cmmi"sv};
constexpr std::array kFixedWords{"courier"sv, "consol"sv, "typewriter"sv, "cmtt"sv, "menlo"sv};
constexpr std::array kSerifWords{
    "times"sv,      "courier"sv,   "georgia"sv, "garamond"sv,    "cambria"sv, "palatino"sv,
    "bookman"sv,    "antiqua"sv,   "minion"sv,  "baskerville"sv, "serif"sv,   "mincho"sv,
    "schoolbook"sv, "nimbusrom"sv, "lmroman"sv, "cmr"sv,         "cmbx"sv,    "cmti"sv};
// "gothic" and "sans" matter most next to a serif word: flagsOf tests this list last, so
// "sansserif" ends up without the serif flag.
constexpr std::array kSansWords{"sans"sv,    "arial"sv,  "helvetica"sv, "calibri"sv,
                                "verdana"sv, "tahoma"sv, "gothic"sv};
/// What may follow a standard family's name without making it another font.
constexpr std::array kPlainWords{"bold"sv,  "italic"sv, "oblique"sv, "regular"sv,
                                 "roman"sv, "ps"sv,     "mt"sv};

// `alias` is matched against the start of a reduced name, so it must be lower case without spaces
// or hyphens; `family` must be a name that styledName can complete.
struct StandardFamily {
    std::string_view alias;
    std::string_view family;
};
// "timesnew" and "couriernew" need their own rows because "new" is no plain word: after "times",
// the rest "newroman" would be refused. The order of rows is free, as a refused rest only moves
// the search on.
constexpr std::array<StandardFamily, 8> kStandardFamilies{{
    {"helvetica", "Helvetica"},
    {"arial", "Helvetica"},
    {"timesnew", "Times"},
    {"times", "Times"},
    {"couriernew", "Courier"},
    {"courier", "Courier"},
    {"symbol", "Symbol"},
    {"zapfdingbats", "ZapfDingbats"},
}};

// Bytes outside ASCII are dropped too, so a name wholly in Japanese becomes empty and matches no
// word; only the descriptor then decides. "Arial,Bold" becomes "arialbold".
std::string reduced(std::string_view name) {
    std::string letters;
    for (const char c : name) {
        const char lower = toAsciiLower(c);
        if (isAsciiLetter(c) || isAsciiDigit(c)) letters += lower;
    }
    return letters;
}

// A word counts wherever it stands in the name, so "ital" covers "italic" as well.
bool hasAny(std::string_view name, std::span<const std::string_view> words) {
    return std::ranges::any_of(words, [&](auto word) { return name.find(word) != name.npos; });
}

std::string_view withoutSubsetPrefix(std::string_view name) {
    constexpr std::size_t kTagLength = 6;
    // The length test comes first to keep the index of the plus sign in range, and it asks for at
    // least one character after that sign: "ABCDEF+Arial" gives "Arial", but a bare "ABCDEF+"
    // stays whole.
    const bool tagged = name.size() > kTagLength + 1 && name[kTagLength] == '+' &&
                        std::ranges::all_of(name.substr(0, kTagLength), isAsciiCapital<char>);
    return tagged ? name.substr(kTagLength + 1) : name;
}

/// Names should be UTF-8, but Japanese producers write their own code page.
std::u16string decodedName(std::string_view bytes) {
    constexpr unsigned kJapanese = 932;
    std::u16string text = toUtf16(bytes);
    // A replacement character is taken as the sign that the bytes were not UTF-8.
    if (text.find(kReplacementCharacter) == text.npos) return text;
    const auto japanese = CodePage::numbered(kJapanese);
    return japanese ? japanese->decode(bytes) : text;
}

std::u16string familyOf(std::u16string_view name) {
    name = name.substr(0, name.find(u','));
    // A hyphen this early is part of the family, as in "MS-Mincho".
    name = name.substr(0, name.find(u'-', 3));
    // "MT" has to go before "PS": "TimesNewRomanPSMT" loses both and matches below, while the
    // other order would leave "TimesNewRomanPS".
    for (const std::u16string_view suffix : {u"MT", u"PS"})
        if (name.ends_with(suffix)) name.remove_suffix(suffix.size());
    if (name == u"TimesNewRoman" || name == u"Times") return u"Times New Roman";
    if (name == u"CourierNew" || name == u"Courier") return u"Courier New";
    return std::u16string(name);
}

// `name` must be reduced already. One sign is enough for each style, be it a word, a flag or a
// number, and nothing in the descriptor can take back what the name says.
std::uint8_t styleOf(std::string_view name, const CObj& descriptor) {
    constexpr int kSemiboldWeight = 600;
    const int flags = descriptor["Flags"].integer();
    const bool bold = hasAny(name, kBoldWords) || name.ends_with("bd") ||
                      descriptor["FontWeight"].integer() >= kSemiboldWeight ||
                      (flags & kFontForceBold) != 0;
    const bool italic = hasAny(name, kItalicWords) || (flags & kFontItalic) != 0 ||
                        std::abs(descriptor["ItalicAngle"].number()) >= 1;
    return (bold ? kStyleBold : 0) | (italic ? kStyleItalic : 0);
}

int flagsOf(std::string_view name, const CObj& descriptor) {
    int flags = descriptor["Flags"].integer(-1);
    // A nonsymbolic TrueType font lets SimpleFont try the standard encoding when nothing else
    // tells the text.
    if (flags < 0) flags = kFontNonsymbolic;
    // "sansmono" is fixed pitch, but "monotypesans" is not.
    const bool mono = name.find("mono") != name.npos && name.find("monotype") == name.npos;
    if (mono || hasAny(name, kFixedWords)) flags |= kFontFixedPitch;
    if (hasAny(name, kSerifWords)) flags |= kFontSerif;
    if (hasAny(name, kSansWords)) flags &= ~kFontSerif;
    return flags;
}

// `style` is used directly as an index and must be 0 to 3; the tables expect bold as 1 and italic
// as 2, so "Times" with 3 gives "Times-BoldItalic".
std::string styledName(std::string_view family, std::uint8_t style) {
    // By the style bits.
    constexpr std::array kTimes{"-Roman", "-Bold", "-Italic", "-BoldItalic"};
    constexpr std::array kOthers{"", "-Bold", "-Oblique", "-BoldOblique"};
    // These two have no styled variants, and SimpleFont compares the standard name with exactly
    // these words.
    if (family == "Symbol" || family == "ZapfDingbats") return std::string(family);
    return std::string(family) + (family == "Times" ? kTimes : kOthers)[style];
}

// Strips one known word at a time: "boldmt" leaves "mt", then nothing, and is plain; "narrowbold"
// fails at once. An empty rest is plain.
bool isPlain(std::string_view rest) {
    while (!rest.empty()) {
        const auto* word =
            std::ranges::find_if(kPlainWords, [&](auto plain) { return rest.starts_with(plain); });
        if (word == kPlainWords.end()) return false;
        rest.remove_prefix(word->size());
    }
    return true;
}

// The suffix comes from `style`, not from the words in the name, so "arial" with a FontWeight of
// 700 becomes "Helvetica-Bold".
std::string standardNameOf(std::string_view name, std::uint8_t style) {
    for (const auto& [alias, family] : kStandardFamilies)
        if (name.starts_with(alias) && isPlain(name.substr(alias.size())))
            return styledName(family, style);
    return {};
}

}  // namespace

std::string FontTraits::substituteName() const {
    if (!standardName.empty()) return standardName;
    // Fixed pitch is asked before serif, since a name with "courier" sets both flags.
    if ((entry.flags & kFontFixedPitch) != 0) return styledName("Courier", style);
    return styledName((entry.flags & kFontSerif) != 0 ? "Times" : "Helvetica", style);
}

FontTraits readFontTraits(const CObj& font, const CObj& descriptor) {
    constexpr std::size_t kMaxNameBytes = 127;
    const CObj& baseFont = font["BaseFont"].isNull() ? descriptor["FontName"] : font["BaseFont"];
    const std::string_view stored = baseFont.isName() ? baseFont.name() : baseFont.string();
    // The tag goes before the cut, so it takes none of the 127 bytes.
    const std::u16string name = decodedName(withoutSubsetPrefix(stored).substr(0, kMaxNameBytes));

    FontTraits traits;
    traits.entry.name = toUtf8(name);
    traits.entry.subtype = font["Subtype"].name();
    const std::string letters = reduced(traits.entry.name);
    traits.entry.flags = flagsOf(letters, descriptor);
    traits.family = familyOf(name);
    traits.style = styleOf(letters, descriptor);
    // Needs the style found just above. "ABCDEF+Arial,Bold" arrives here as "arialbold" with the
    // bold style and yields "Helvetica-Bold".
    traits.standardName = standardNameOf(letters, traits.style);
    return traits;
}

}  // namespace tabulon::platform
