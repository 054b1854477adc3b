// Encodings and widths of simple fonts (ISO 32000-1, 9.6).
#include "platform/contentex/fonts/simple_font.h"

#include "common/ascii.h"
#include "common/code_page.h"
#include "common/pdf_text_encoding.h"
#include "common/unicode.h"
#include "platform/cmap/data_lines.h"
#include "platform/cmap/glyph_names.h"
#include "platform/cmap/standard_fonts.h"
#include "platform/contentex/fonts/glyph_order.h"

namespace tabulon::platform {
namespace {

std::u16string textOfCharacter(char16_t character) {
    return character == 0 ? std::u16string() : std::u16string(1, character);
}

std::u16string winAnsiText(std::uint8_t code) {
    constexpr std::uint8_t kSecondSpace = 0xA0;
    constexpr std::uint8_t kSecondHyphen = 0xAD;
    if (code == kSecondSpace) return u" ";
    if (code == kSecondHyphen) return u"-";
    const char16_t character = winAnsiEncoding().toUnicode(code);
    // Unused codes show a bullet.
    return character == 0 && code > ' ' ? u"\u2022" : textOfCharacter(character);
}

std::u16string macRomanText(std::uint8_t code) {
    const auto macRoman = CodePage::named("macintosh");
    return macRoman ? macRoman->decode(asText({&code, 1})) : std::u16string();
}

std::u16string standardText(std::uint8_t code) {
    return textOfCharacter(StandardFont::named("Times-Roman")->character(code));
}

/// The character code of which a producer without glyph names has made one. "G41" and "C65" hold
/// the code from before subsetting; "a65", "char41" and the like only count if it is the present
/// one.
std::optional<int> codeInName(std::string_view name, std::uint8_t code) {
    constexpr std::size_t kMaxPrefix = 4;
    constexpr int kHexadecimal = 16;
    for (std::size_t prefix = 0; prefix <= kMaxPrefix && prefix < name.size(); ++prefix) {
        const std::string_view digits = name.substr(prefix);
        if (wholeNumber(digits) == code || wholeNumber(digits, kHexadecimal) == code) return code;
        if (isAsciiDigit(digits[0])) break;
    }
    if (name.starts_with('G') && name.size() == 3) return wholeNumber(name.substr(1), kHexadecimal);
    if (name.starts_with('C')) return wholeNumber(name.substr(1));
    return std::nullopt;
}

/// The index in a name such as "g36"; 0 for other names.
unsigned glyphInName(std::string_view name) {
    return name.starts_with('g') ? wholeNumber(name.substr(1)).value_or(0) : 0;
}

bool isPictorial(const FontTraits& font) {
    return font.standardName == "Symbol" || font.standardName == "ZapfDingbats";
}

}  // namespace

SimpleFont::SimpleFont(const CObj& dictionary, CMapStore& cmaps)
    : Font(readFontTraits(dictionary, dictionary["FontDescriptor"])),
      dictionary_(dictionary),
      cmaps_(cmaps),
      program_(dictionary["FontDescriptor"]) {
    const CObj& encoding = dictionary["Encoding"];
    baseEncoding_ = encoding.isName() ? encoding.name() : encoding["BaseEncoding"].name();
    readDifferences(encoding["Differences"]);
    if (traits_.entry.subtype == "Type3") measureType3();
    // Some producers show East Asian text in a TrueType font of one byte a code, giving it the
    // codes of the program's own map of two-byte codes and whatever encoding: where the program
    // has no glyph for a byte as the encoding reads it, its map tells. A ToUnicode map says what
    // the single bytes mean.
    if (traits_.entry.subtype == "TrueType" && dictionary_["ToUnicode"].isNull())
        if (const unsigned codePage = program_.doubleByteCodePage())
            doubleByteCodes_ = CodePage::numbered(codePage);
}

void SimpleFont::readDifferences(const CObj& differences) {
    std::int64_t code = 0;
    for (std::size_t i = 0; i < differences.size(); ++i) {
        const CObj& item = differences[i];
        if (item.isNumber()) code = item.integer();
        if (!item.isName()) continue;
        if (code >= 0 && code < std::ssize(glyphs_)) differences_[code] = item.name();
        ++code;
    }
}

/// Glyphs may be drawn at any size, as in bitmap fonts that are set at a font size of 1 with
/// widths in pixels. Their widths then tell the size that is seen.
void SimpleFont::measureType3() {
    constexpr double kUsualWidth = 0.55;
    constexpr double kNarrowest = 0.15;
    constexpr double kWidest = 1.5;
    if (dictionary_["FontMatrix"].size() == 6) widthUnit_ = dictionary_["FontMatrix"][0].number();

    double total = 0;
    int count = 0;
    for (const double width : dictionary_["Widths"].numbers()) {
        total += std::abs(width * widthUnit_);
        count += width != 0 ? 1 : 0;
    }
    const double mean = total > 0 ? total / count : kUsualWidth;
    if (mean < kNarrowest || mean > kWidest) scale_ = mean / kUsualWidth;
}

std::string_view SimpleFont::differenceName(std::uint8_t code) const {
    const auto entry = differences_.find(code);
    return entry == differences_.end() ? std::string_view() : entry->second;
}

std::u16string SimpleFont::textOfName(std::string_view name, std::uint8_t code) {
    std::u16string text = traits_.standardName == "ZapfDingbats" ? unicodeOfDingbatName(name)
                                                                 : unicodeOfGlyphName(name);
    if (text.empty()) text = program_.textOf(program_.glyphOfName(name));
    if (!text.empty()) return text;
    if (name == ".notdef") return code == ' ' ? u" " : u"";
    const int named = codeInName(name, code).value_or(0);
    return named > 0 && named < std::ssize(glyphs_) ? winAnsiText(named) : u"";
}

/// What the encoding says that a code is; empty when it does not say.
std::u16string SimpleFont::encodedText(std::uint8_t code) {
    if (const std::string_view name = differenceName(code); !name.empty())
        return textOfName(name, code);
    if (!isPictorial(traits_)) {
        if (baseEncoding_ == "WinAnsiEncoding") return winAnsiText(code);
        if (baseEncoding_ == "MacRomanEncoding") return macRomanText(code);
        if (baseEncoding_ == "StandardEncoding") return standardText(code);
    }
    const FontProgram::GlyphId builtIn = program_.glyphOfCode(code);
    const std::string name = program_.nameOf(builtIn);
    std::u16string text = name.empty() ? program_.textOf(builtIn) : textOfName(name, code);
    if (!text.empty()) return text;

    if (isPictorial(traits_))
        return textOfCharacter(StandardFont::named(traits_.standardName)->character(code));
    if (traits_.entry.subtype != "TrueType" || (traits_.entry.flags & kFontNonsymbolic) != 0)
        text = standardText(code);
    return text.empty() ? winAnsiText(code) : text;
}

std::u16string SimpleFont::guessText(std::uint8_t code) {
    // Bitmap fonts mostly keep the codes of the text that they were made for.
    if (traits_.entry.subtype == "Type3") return textOfCharacter(winAnsiEncoding().toUnicode(code));
    const unsigned glyph = glyphInName(differenceName(code));
    // Even fonts of another order have their space there.
    if (glyph == kFirstAsciiGlyph) return u" ";
    std::map<unsigned, double> advances;
    for (const auto& [listed, name] : differences_) advances[glyphInName(name)] = advanceOf(listed);
    return keepsStandardOrder(traits_, advances) ? textInStandardOrder(glyph) : u"";
}

double SimpleFont::advanceOf(std::uint8_t code) {
    const CObj& widths = dictionary_["Widths"];
    if (widths.size() == 0) return unlistedAdvanceOf(code);
    const std::int64_t index = std::int64_t{code} - dictionary_["FirstChar"].integer();
    if (index >= 0 && index < std::ssize(widths.items()))
        return widths[static_cast<std::size_t>(index)].number() * widthUnit_;
    const CObj& missing = dictionary_["FontDescriptor"]["MissingWidth"];
    return missing.number() * widthUnit_;
}

double SimpleFont::unlistedAdvanceOf(std::uint8_t code) {
    constexpr int kUnknownWidth = 500;
    const std::string_view name = differenceName(code);
    const std::u16string text = encodedText(code);
    const char16_t character = text.empty() ? u' ' : text[0];

    FontProgram::GlyphId glyph = program_.glyphOfName(name);
    if (glyph == 0 && !baseEncoding_.empty()) glyph = program_.glyphOfCharacter(character);
    if (glyph == 0) glyph = program_.glyphOfCode(code);
    if (const auto advance = program_.advanceOf(glyph)) return *advance;

    const StandardFont& metrics = *StandardFont::named(traits_.substituteName());
    const std::optional<int> width = metrics.widthOfGlyph(name);
    return width.value_or(metrics.widthOfCharacter(character).value_or(kUnknownWidth)) * kGlyphUnit;
}

const Glyph* SimpleFont::takeDoubleByteGlyph(ByteView& codes) {
    constexpr std::uint8_t kFirstLeadByte = 0x81;
    if (!doubleByteCodes_ || codes.size() < 2 || codes[0] < kFirstLeadByte) return nullptr;
    const auto code = static_cast<std::uint16_t>(codes[0] << 8 | codes[1]);
    auto known = doubleByteGlyphs_.find(code);
    if (known == doubleByteGlyphs_.end()) {
        const std::u16string text = doubleByteCodes_->decode(asText(codes.first(2)));
        known = doubleByteGlyphs_.emplace(code, std::nullopt).first;
        // Two bytes that are no code of the code page, such as a lead byte and a space, decode
        // to more than one character.
        const bool oneCharacter =
            text.size() == 1 || (text.size() == 2 && isHighSurrogate(text[0]));
        if (oneCharacter && isMeaningful(text) && program_.glyphOfDoubleByteCode(code) != 0 &&
            !programHasSingle(codes[0]))
            // Placed as the two single codes would be.
            known->second =
                Glyph{plainText(text, traits_), advanceOf(codes[0]) + advanceOf(codes[1]), false};
    }
    if (!known->second) return nullptr;
    codes = codes.subspan(2);
    return &*known->second;
}

bool SimpleFont::programHasSingle(std::uint8_t code) {
    // A symbolic font's own map of single codes draws them, as may a Macintosh map.
    if (program_.glyphOfCode(code) != 0) return true;
    if (const std::string_view name = differenceName(code);
        !name.empty() && program_.glyphOfName(name) != 0)
        return true;
    const std::u16string text = encodedText(code);
    return text.size() == 1 &&
           (program_.glyphOfCharacter(text[0]) != 0 || program_.glyphNamedFor(text[0]) != 0);
}

const Glyph& SimpleFont::takeGlyph(ByteView& codes) {
    if (const Glyph* glyph = takeDoubleByteGlyph(codes)) return *glyph;
    const std::uint8_t code = codes.front();
    codes = codes.subspan(1);
    std::unique_ptr<Glyph>& glyph = glyphs_[code];
    if (!glyph) {
        glyph = std::make_unique<Glyph>(Glyph{glyphText(cmaps_.statedText(dictionary_, code),
                                                        traits_, [&] { return encodedText(code); }),
                                              advanceOf(code), code == ' '});
        guessIfUnknown(*glyph, [&] { return guessText(code); });
    }
    return *glyph;
}

}  // namespace tabulon::platform
