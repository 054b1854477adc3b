// Conversion between UTF-16 and named or numbered character encodings, over ICU.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct UConverter;

namespace tabulon {

/// One character encoding. An object serves one thread at a time.
class CodePage {
public:
    /// By any name that ICU knows ("Windows-31J", "UTF-8"); empty for an unknown one.
    static std::optional<CodePage> named(const std::string& name);
    /// By its Windows number (932, 1252, 65001); empty for an unknown one.
    static std::optional<CodePage> numbered(unsigned number);

    /// The encoding's own name among its aliases, such as "UTF-8" for "utf8".
    std::string name() const;
    /// Whether texts encoded one by one read as one text when joined. Not so in SCSU and BOCU-1,
    /// where the meaning of a byte depends on the characters before it.
    bool joinsPieces() const;

    /// Characters that the encoding lacks become a question mark, or in Unicode encodings its
    /// substitute character. The JIS encodings, the Chinese, EUC-KR and TIS-620 hold just the
    /// characters of their standards, not the further ones that some vendors give codes in them;
    /// the JIS encodings and their vendors' forms write the characters of the standards' own
    /// mapping, such as U+2212 and U+00A2, under the codes where vendors read others (U+FF0D and
    /// U+FFE0). EUC-JP, ISO-2022-JP-2 and ISO-2022-KR write what ICU's converter of them lacks in
    /// the further sets that they have; ISO-2022-JP-2 also the vendors' characters of those codes,
    /// such as U+FF0D, and it writes the standards' characters in JIS X 0208 whatever set the text
    /// has reached.
    std::string encode(std::u16string_view text) const;
    std::u16string decode(std::string_view bytes) const;
    /// Whether `text` comes back unchanged from this encoding.
    bool holds(std::u16string_view text) const { return decode(encode(text)) == text; }

    /// The codes of its standard that an encoding holds alone: the rows of the 94 × 94 sets of
    /// JIS, GB 2312 or KS X 1001, the ranges of Big5, GBK and TIS-620 without Microsoft's euro
    /// sign, Big5-HKSCS without it, and ISO-2022-KR with all of KS X 1001; or `Vendor` for the form
    /// of Shift_JIS with the vendors' further characters.
    enum class RowForm {
        None,
        Vendor,
        ShiftJis,
        EucJp,
        Iso2022Jp,
        Iso2022Jp2,
        Gb2312,
        Ksc,
        Big5,
        Big5Hkscs,
        Gbk,
        Tis620,
        Iso2022Kr
    };

private:
    using Converter = std::unique_ptr<UConverter, void (*)(UConverter*)>;
    CodePage(Converter converter, RowForm rows) : converter_(std::move(converter)), rows_(rows) {}

    /// What an encoding of standard rows writes in place of a character: itself, in JIS the
    /// character that its tables give the character's code in the standards' mapping, or a
    /// question mark. No such standard has a character beyond the basic plane.
    char16_t writtenInRows(char16_t character) const;
    /// The code of another set of the encoding, such as JIS X 0212 in EUC-JP; empty for none.
    std::string codeInFurtherSet(char16_t character) const;
    std::string convertedRun(std::u16string_view text) const;
    /// A run of characters that the encoding holds, each as it is written alone.
    std::string heldRun(std::u16string_view text) const;
    std::string encodedAlone(char16_t character) const;
    bool inRows(std::string_view code) const;
    char16_t standardsTwin(char16_t character) const;

    Converter converter_;
    RowForm rows_;
    /// By basic-plane character, learnt as each is first met; 0 for one not yet met.
    mutable std::vector<char16_t> writtenInRows_;
    /// By character, for those written in `writtenInRows_` as U+FFFF.
    mutable std::unordered_map<char16_t, std::string> furtherCodes_;
    /// Opened on first use: Shift_JIS in the mapping of the JIS standard and in the vendors' one.
    mutable Converter standardShiftJis_{nullptr, nullptr};
    mutable Converter vendorShiftJis_{nullptr, nullptr};
};

}  // namespace tabulon
