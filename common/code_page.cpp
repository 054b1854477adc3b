// Conversion between UTF-16 and named or numbered character encodings.
#include "common/code_page.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/unorm2.h>

#include "common/ascii.h"
#include "common/unicode.h"

namespace tabulon {
namespace {

/// Marks a character written in a further set; a noncharacter, which no encoding holds.
constexpr char16_t kInFurtherSet = 0xFFFF;

/// Runs an ICU conversion twice: once to learn the size, once to fill the result.
template <typename Result, typename Convert>
Result converted(Convert convert) {
    UErrorCode status = U_ZERO_ERROR;
    Result result(static_cast<std::size_t>(convert(nullptr, 0, &status)), 0);
    status = U_ZERO_ERROR;
    convert(result.data(), static_cast<std::int32_t>(result.size()), &status);
    return result;
}

/// Encodings of all of Unicode, whose own substitute is a character that readers take.
bool encodesAllOfUnicode(UConverter* converter) {
    switch (ucnv_getType(converter)) {
    case UCNV_UTF8:
    case UCNV_UTF16_BigEndian:
    case UCNV_UTF16_LittleEndian:
    case UCNV_UTF32_BigEndian:
    case UCNV_UTF32_LittleEndian:
    case UCNV_UTF7:
    case UCNV_UTF16:
    case UCNV_UTF32:
    case UCNV_CESU8:
    case UCNV_SCSU:
    case UCNV_BOCU1:
    case UCNV_IMAP_MAILBOX: return true;
    default: return false;
    }
}

/// How a name is read where ICU's reading differs from the one that the standards and the common
/// converters give it.
struct NameReading {
    std::string_view letters;  ///< the name in lower case, without hyphens and underscores
    const char* table;         ///< ICU's converter of that reading; null for ICU's own
    CodePage::RowForm rows;
};

/// By the names that the standards give these encodings, in any case, with or without hyphens
/// and underscores. Their vendors' forms, such as Windows-31J, keep the vendors' characters.
NameReading readingOf(std::string_view name) {
    std::string letters;
    for (const char c : name)
        if (c != '-' && c != '_') letters += toAsciiLower(c);
    using enum CodePage::RowForm;
    constexpr const char* kKorean = "windows-949";
    constexpr const char* kIso2022Kr = "ISO_2022,locale=ko,version=1";
    constexpr std::array<NameReading, 33> kReadings = {{
        {"shiftjis", nullptr, ShiftJis},
        {"csshiftjis", nullptr, ShiftJis},
        {"mskanji", nullptr, ShiftJis},
        {"sjis", nullptr, ShiftJis},
        {"xsjis", nullptr, ShiftJis},
        {"eucjp", nullptr, EucJp},
        {"xeucjp", nullptr, EucJp},
        {"ujis", nullptr, EucJp},
        {"eucjis", nullptr, EucJp},
        {"cseucpkdfmtjapanese", nullptr, EucJp},
        {"iso2022jp", nullptr, Iso2022Jp},
        {"csiso2022jp", nullptr, Iso2022Jp},
        {"iso2022jp2", nullptr, Iso2022Jp2},
        {"csiso2022jp2", nullptr, Iso2022Jp2},
        {"gb2312", nullptr, Gb2312},
        {"csgb2312", nullptr, Gb2312},
        {"euccn", nullptr, Gb2312},
        {"xeuccn", nullptr, Gb2312},
        {"gbk", nullptr, Gbk},
        {"cp936", nullptr, Gbk},
        {"ms936", nullptr, Gbk},
        {"tis620", nullptr, Tis620},
        {"big5", nullptr, Big5},
        {"csbig5", nullptr, Big5},
        {"big5hkscs", nullptr, Big5Hkscs},
        // ICU gives these names IBM's tables, which lack the backslash or write it as 0x82, or in
        // EUC-KR the euro sign of KS X 1001:1998; the names elsewhere mean Microsoft's, or in
        // ISO-2022-KR the ASCII of its standard.
        {"euckr", kKorean, Ksc},
        {"cseuckr", kKorean, Ksc},
        {"cp949", kKorean, None},
        {"ms949", kKorean, None},
        {"cp874", "windows-874", None},
        {"cp950", "windows-950", None},
        {"iso2022kr", kIso2022Kr, Iso2022Kr},
        {"csiso2022kr", kIso2022Kr, Iso2022Kr},
    }};
    for (const NameReading& reading : kReadings)
        if (letters == reading.letters) return reading;
    return {{}, nullptr, None};
}

/// A row of a 94 × 94 set is its byte less these: codes start at 0x21 in the 7-bit encodings and
/// at 0xA1 in the 8-bit ones.
constexpr int kSevenBitRowBias = 0x20, kEightBitRowBias = 0xA0;
/// EUC-JP's single shifts, to JIS X 0201 katakana and to JIS X 0212.
constexpr unsigned char kEucJpKatakana = 0x8E, kEucJpJisX0212 = 0x8F;

// Rows of the 94 × 94 sets that the standards fill; vendors put their characters in the others.
bool isJisX0208Row(int row) {
    return (row >= 1 && row <= 8) || (row >= 16 && row <= 84);
}

bool isJisX0212Row(int row) {
    return row == 2 || row == 6 || row == 7 || (row >= 9 && row <= 11) || (row >= 16 && row <= 77);
}

/// ICU's converter by the name of its table, which fails on a character that the table lacks
/// rather than writing the substitute; null where the table cannot be opened.
std::unique_ptr<UConverter, void (*)(UConverter*)> strictConverter(const char* table) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, void (*)(UConverter*)> converter(ucnv_open(table, &status),
                                                                 ucnv_close);
    if (U_FAILURE(status)) return {nullptr, ucnv_close};
    ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                          &status);
    return converter;
}

/// The name that ICU gives the converter.
std::string_view converterName(UConverter* converter) {
    UErrorCode status = U_ZERO_ERROR;
    const char* name = ucnv_getName(converter, &status);
    return U_SUCCESS(status) ? name : "";
}

/// The form that a name gives, or the vendors' form of Shift_JIS by its table.
CodePage::RowForm rowFormOf(CodePage::RowForm form, UConverter* converter) {
    if (form != CodePage::RowForm::None) return form;
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UConverter, void (*)(UConverter*)> vendor(
        ucnv_open("Windows-31J", &status), ucnv_close);
    return U_SUCCESS(status) && converterName(converter) == converterName(vendor.get())
               ? CodePage::RowForm::Vendor
               : CodePage::RowForm::None;
}

/// Whether the code of one character lies in the standards' rows.
bool inStandardRowsOf(CodePage::RowForm form, std::string_view code) {
    constexpr unsigned char kEscape = 0x1B;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(code[i]); };
    // Microsoft's single-byte euro sign, 0x80, is no code of GBK or TIS-620.
    constexpr unsigned char kFirstHighByte = 0x80, kFirstThaiByte = 0xA1;
    if (code.size() == 1 && byte(0) >= kFirstHighByte)
        return form != CodePage::RowForm::Gbk &&
               (form != CodePage::RowForm::Tis620 || byte(0) >= kFirstThaiByte);
    // One byte: ASCII, JIS X 0201 katakana or the question mark of a character without a code.
    if (code.size() <= 1) return true;
    switch (form) {
    case CodePage::RowForm::ShiftJis: {
        if (code.size() != 2) return false;
        // Each lead byte holds two rows: 0x81 to 0x9F rows 1 to 62, 0xE0 on rows 63 on. A trail
        // byte from 0x9F on takes the even row of the two.
        constexpr int kFirstLead = 0x81, kLastLowLead = 0x9F, kRow63Lead = 0xE0;
        constexpr int kEvenRowTrail = 0x9F;
        constexpr int kRowsBeforeHighLeads = 62;
        const int lead = byte(0), trail = byte(1);
        const int pair =
            lead <= kLastLowLead ? lead - kFirstLead : lead - kRow63Lead + kRowsBeforeHighLeads / 2;
        const int row = pair * 2 + 1 + (trail >= kEvenRowTrail ? 1 : 0);
        return isJisX0208Row(row);
    }
    case CodePage::RowForm::EucJp:
        if (code.size() == 2)
            return byte(0) == kEucJpKatakana || isJisX0208Row(byte(0) - kEightBitRowBias);
        return code.size() == 3 && byte(0) == kEucJpJisX0212 &&
               isJisX0212Row(byte(1) - kEightBitRowBias);
    case CodePage::RowForm::Iso2022Jp:
    case CodePage::RowForm::Iso2022Jp2: {
        // ESC $ B or ESC $ @, two bytes, and the escape back to ASCII; or ESC ( J, and a byte.
        if (code.size() >= 5 && byte(0) == kEscape && code.substr(1, 1) == "$" &&
            (code[2] == 'B' || code[2] == '@'))
            return isJisX0208Row(byte(3) - kSevenBitRowBias);
        if (form == CodePage::RowForm::Iso2022Jp)
            return code.size() >= 4 && byte(0) == kEscape && code.substr(1, 2) == "(J";
        // ESC $ ( D: JIS X 0212. The further sets, of China, Korea and Europe, are whole, but
        // for the euro sign and the others that ISO 8859-7 gained in 2003.
        if (code.size() >= 6 && byte(0) == kEscape && code.substr(1, 3) == "$(D")
            return isJisX0212Row(byte(4) - kSevenBitRowBias);
        constexpr std::string_view kGreekShift = "\x1B.F\x1BN";
        if (code.starts_with(kGreekShift) && code.size() > kGreekShift.size()) {
            const char added = code[kGreekShift.size()];
            return added != 0x24 && added != 0x25 && added != 0x2A;
        }
        return true;
    }
    case CodePage::RowForm::Gb2312: {
        // Rows 1 to 9 and 16 to 87 of GB 2312, from lead byte 0xA1.
        const int row = byte(0) - kEightBitRowBias;
        return code.size() == 2 && ((row >= 1 && row <= 9) || (row >= 16 && row <= 87));
    }
    case CodePage::RowForm::Ksc: {
        // KS X 1001, both of whose bytes are from 0xA1 on; Microsoft's further codes are not.
        constexpr unsigned char kFirstKscByte = 0xA1;
        return code.size() == 2 && byte(0) >= kFirstKscByte && byte(1) >= kFirstKscByte;
    }
    case CodePage::RowForm::Big5: {
        // Its symbols end at A3BF and its hanzi at F9D5; the euro sign at A3E1 and the further
        // codes after F9D5 are Microsoft's and others'.
        const int lead = byte(0), trail = byte(1);
        const int at = lead << 8 | trail;
        constexpr int kLastSymbol = 0xA3BF, kFirstHanzi = 0xA440, kLastHanzi = 0xF9D5;
        constexpr int kFirstLevel2 = 0xC940, kLastLevel1 = 0xC67E;
        return code.size() == 2 &&
               ((at >= 0xA140 && at <= kLastSymbol) || (at >= kFirstHanzi && at <= kLastLevel1) ||
                (at >= kFirstLevel2 && at <= kLastHanzi));
    }
    case CodePage::RowForm::Big5Hkscs: return code != "\xA3\xE1";
    case CodePage::RowForm::Gbk:
    case CodePage::RowForm::Tis620:
    case CodePage::RowForm::Iso2022Kr:
    case CodePage::RowForm::Vendor:
    case CodePage::RowForm::None: break;
    }
    return true;
}

/// Whether ICU writes the character in JIS X 0208 under a code where readers of the standard
/// read another: the wave dash, the double bar, the minus, the cent, pound and not signs, whose
/// codes ICU's table gives the full-width forms and the parallel sign that vendors read there.
bool inVendorsJisCode(char16_t character, std::string_view code) {
    constexpr std::string_view kJisX0208 = "\x1B$B";
    constexpr std::array<char16_t, 6> kVendorsCharacters = {u'\uFF5E', u'\u2225', u'\uFF0D',
                                                            u'\uFFE0', u'\uFFE1', u'\uFFE2'};
    return code.starts_with(kJisX0208) &&
           std::ranges::find(kVendorsCharacters, character) != kVendorsCharacters.end();
}

/// The full-width form of a Latin character, which some tables have in place of the plain one;
/// 0 for none.
char16_t wideForm(char16_t character) {
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* compatibility = unorm2_getNFKCInstance(&status);
    if (U_FAILURE(status)) return 0;
    constexpr char16_t kFirstWide = 0xFF01, kLastWide = 0xFFEE;
    for (char16_t wide = kFirstWide; wide <= kLastWide; ++wide) {
        std::array<char16_t, 2> decomposed{};
        const std::int32_t units = unorm2_getRawDecomposition(
            compatibility, wide, decomposed.data(), static_cast<std::int32_t>(decomposed.size()),
            &(status = U_ZERO_ERROR));
        if (U_SUCCESS(status) && units == 1 && decomposed[0] == character &&
            u_getIntPropertyValue(wide, UCHAR_DECOMPOSITION_TYPE) == U_DT_WIDE)
            return wide;
    }
    return 0;
}

}  // namespace

std::optional<CodePage> CodePage::named(const std::string& name) {
    if (name.empty()) return std::nullopt;  // ICU would answer with the locale's encoding
    const NameReading reading = readingOf(name);
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(reading.table != nullptr ? reading.table : name.c_str(), &status),
                        ucnv_close);
    if (U_FAILURE(status)) return std::nullopt;
    // Some substitutes, such as FC FC in Windows-31J, are no character of their own encoding,
    // and others, such as 1A in ISO-8859-1, a control character.
    if (!encodesAllOfUnicode(converter.get())) {
        constexpr char16_t kQuestionMark = u'?';
        constexpr std::int32_t kMaxSubstitute = 4;
        std::array<char, kMaxSubstitute> substitute{};
        const std::int32_t length = ucnv_fromUChars(converter.get(), substitute.data(),
                                                    kMaxSubstitute, &kQuestionMark, 1, &status);
        if (U_SUCCESS(status) && length == 1)
            ucnv_setSubstChars(converter.get(), substitute.data(), 1, &status);
        else if (U_SUCCESS(status) || status == U_BUFFER_OVERFLOW_ERROR)
            // Its bytes begin with the announcement of a character set, as in ISO-2022-KR and
            // HZ: given as a character, it is written in the state that the text has reached.
            ucnv_setSubstString(converter.get(), &kQuestionMark, 1, &(status = U_ZERO_ERROR));
    }
    const RowForm rows = rowFormOf(reading.rows, converter.get());
    return CodePage(std::move(converter), rows);
}

std::optional<CodePage> CodePage::numbered(unsigned number) {
    return named("windows-" + std::to_string(number));
}

std::string CodePage::name() const {
    UErrorCode status = U_ZERO_ERROR;
    const char* name = ucnv_getName(converter_.get(), &status);
    return U_SUCCESS(status) ? name : "";
}

bool CodePage::joinsPieces() const {
    const UConverterType type = ucnv_getType(converter_.get());
    return type != UCNV_SCSU && type != UCNV_BOCU1;
}

std::string CodePage::encodedAlone(char16_t character) const {
    return converted<std::string>([&](char* out, std::int32_t room, UErrorCode* status) {
        return ucnv_fromUChars(converter_.get(), out, room, &character, 1, status);
    });
}

bool CodePage::inRows(std::string_view code) const {
    return inStandardRowsOf(rows_, code);
}

char16_t CodePage::standardsTwin(char16_t character) const {
    // ICU's table of Shift_JIS in the mapping that JIS X 0208 publishes.
    constexpr const char* kStandardShiftJis = "ibm-943_P130-1999";
    UErrorCode status = U_ZERO_ERROR;
    if (!standardShiftJis_) {
        standardShiftJis_ = strictConverter(kStandardShiftJis);
        vendorShiftJis_ = Converter(ucnv_open("Windows-31J", &status), ucnv_close);
    }
    if (!standardShiftJis_ || !vendorShiftJis_) return 0;
    constexpr std::size_t kKanjiCodeSize = 2;
    std::array<char, kKanjiCodeSize + 1> code{};
    const std::int32_t length = ucnv_fromUChars(standardShiftJis_.get(), code.data(),
                                                static_cast<std::int32_t>(code.size()), &character,
                                                1, &(status = U_ZERO_ERROR));
    if (U_SUCCESS(status) && length == static_cast<std::int32_t>(kKanjiCodeSize)) {
        std::array<char16_t, 2> twin{};
        const std::int32_t units = ucnv_toUChars(vendorShiftJis_.get(), twin.data(),
                                                 static_cast<std::int32_t>(twin.size()),
                                                 code.data(), length, &(status = U_ZERO_ERROR));
        if (U_SUCCESS(status) && units == 1 && twin[0] != character) return twin[0];
    }
    return wideForm(character);
}

std::string CodePage::codeInFurtherSet(char16_t character) const {
    // The further sets that ISO-2022-JP-2 announces, by their ICU tables and their rows.
    struct FurtherSet {
        const char* table;
        RowForm rows;
        std::string_view announcement;
    };
    constexpr std::array<FurtherSet, 3> kSets = {{
        {"jisx-212", RowForm::None, "\x1B$(D"},
        {"ibm-1383", RowForm::Gb2312, "\x1B$A"},
        {"windows-949", RowForm::Ksc, "\x1B$(C"},
    }};
    constexpr std::string_view kToAscii = "\x1B(B";
    constexpr unsigned char kHighBit = 0x80, kLowBits = 0x7F;
    const std::size_t sets = rows_ == RowForm::EucJp ? 1 : rows_ == RowForm::Iso2022Jp2 ? 3 : 0;
    // ISO-2022-KR's converter lacks some characters of KS X 1001, its own set, written between
    // shifts out and in after the announcement, which may come again.
    const bool korean = rows_ == RowForm::Iso2022Kr;
    for (std::size_t i = korean ? 2 : 0; i < (korean ? 3 : sets); ++i) {
        const Converter table = strictConverter(kSets[i].table);
        if (!table) continue;
        UErrorCode status = U_ZERO_ERROR;
        std::array<char, 3> code{};
        const std::int32_t length =
            ucnv_fromUChars(table.get(), code.data(), static_cast<std::int32_t>(code.size()),
                            &character, 1, &status);
        if (U_FAILURE(status) || length != 2) continue;
        std::string pair(code.data(), 2);
        const auto row = static_cast<unsigned char>(pair[0] & kLowBits);
        if (kSets[i].rows == RowForm::None ? !isJisX0212Row(row - kSevenBitRowBias)
                                           : !inStandardRowsOf(kSets[i].rows, pair))
            continue;
        for (char& byte : pair)
            byte = static_cast<char>(rows_ == RowForm::EucJp ? byte | kHighBit : byte & kLowBits);
        if (rows_ == RowForm::EucJp) return static_cast<char>(kEucJpJisX0212) + pair;
        if (korean) return "\x1B$)C\x0E" + pair + "\x0F";
        return std::string(kSets[i].announcement) + pair + std::string(kToAscii);
    }
    return {};
}

char16_t CodePage::writtenInRows(char16_t character) const {
    constexpr char16_t kFirstOutsideAscii = 0x80;
    if (character < kFirstOutsideAscii) return character;
    if (character == kInFurtherSet) return u'?';
    constexpr std::size_t kBasicPlaneSize = 0x10000;
    if (writtenInRows_.empty()) writtenInRows_.resize(kBasicPlaneSize);
    char16_t& written = writtenInRows_[character];
    if (written == 0) {
        const std::string substitute = encodedAlone(u'?');
        const auto holds = [&](char16_t candidate) {
            const std::string code = encodedAlone(candidate);
            return code != substitute && inRows(code);
        };
        // ISO-2022-JP-2 has further sets for the characters that readers of JIS X 0208 read as
        // others, and writes the twins of JIS X 0208 in its own set, whatever set the text is in.
        const bool furtherSets = rows_ == RowForm::Iso2022Jp2;
        const bool held = holds(character);
        if (held && !(furtherSets && inVendorsJisCode(character, encodedAlone(character)))) {
            written = character;
        } else if (std::string code = codeInFurtherSet(character); !code.empty()) {
            written = kInFurtherSet;
            furtherCodes_.emplace(character, std::move(code));
        } else if (held) {
            written = character;
        } else {
            const bool jis = rows_ == RowForm::Vendor || rows_ == RowForm::ShiftJis ||
                             rows_ == RowForm::EucJp || rows_ == RowForm::Iso2022Jp ||
                             rows_ == RowForm::Iso2022Jp2;
            // Big5-HKSCS has the full-width forms where Big5 has the cent, pound and yen signs.
            const char16_t twin = jis                           ? standardsTwin(character)
                                  : rows_ == RowForm::Big5Hkscs ? wideForm(character)
                                                                : 0;
            written = twin != 0 && holds(twin) ? twin : u'?';
            if (furtherSets && written == twin) {
                written = kInFurtherSet;
                furtherCodes_.emplace(character, encodedAlone(twin));
            }
        }
    }
    return written;
}

std::string CodePage::convertedRun(std::u16string_view text) const {
    std::string bytes =
        converted<std::string>([&](char* out, std::int32_t room, UErrorCode* status) {
            return ucnv_fromUChars(converter_.get(), out, room, text.data(),
                                   static_cast<std::int32_t>(text.size()), status);
        });
    // ICU begins each text of HZ with the escape back to ASCII, where every text begins anyway
    // and where readers refuse it.
    constexpr std::string_view kHzToAscii = "~}";
    if (ucnv_getType(converter_.get()) == UCNV_HZ && bytes.starts_with(kHzToAscii))
        bytes.erase(0, kHzToAscii.size());
    return bytes;
}

std::string CodePage::heldRun(std::u16string_view text) const {
    std::string bytes = convertedRun(text);
    // ICU's converter of ISO-2022-JP-2 stays in the set that the text has reached where that set
    // has a code that it reads as another character, such as the full-width minus of GB 2312 for
    // the minus sign; then each character is written in the set that holds it alone.
    if (rows_ != RowForm::Iso2022Jp2 || decode(bytes) == text) return bytes;
    bytes.clear();
    for (std::size_t i = 0; i < text.size(); ++i) bytes += convertedRun(text.substr(i, 1));
    return bytes;
}

std::string CodePage::encode(std::u16string_view text) const {
    if (rows_ == RowForm::None) return convertedRun(text);
    // Runs of what the converter writes, between codes of further sets, which each end in the
    // state where a text begins.
    std::string bytes;
    std::u16string held;
    held.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool pair =
            isHighSurrogate(text[i]) && i + 1 < text.size() && isLowSurrogate(text[i + 1]);
        const char16_t written = pair ? u'?' : writtenInRows(text[i]);
        if (written == kInFurtherSet) {
            bytes += heldRun(held) + furtherCodes_.at(text[i]);
            held.clear();
        } else {
            held += written;
        }
        i += pair ? 1 : 0;
    }
    return bytes + heldRun(held);
}

std::u16string CodePage::decode(std::string_view bytes) const {
    return converted<std::u16string>([&](char16_t* out, std::int32_t room, UErrorCode* status) {
        return ucnv_toUChars(converter_.get(), out, room, bytes.data(),
                             static_cast<std::int32_t>(bytes.size()), status);
    });
}

}  // namespace tabulon
