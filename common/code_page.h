// Conversion between UTF-16 and named or numbered character encodings, over ICU.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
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
    /// substitute character. The JIS encodings hold just the characters of their standards, not
    /// the further ones that some vendors give codes in them.
    std::string encode(std::u16string_view text) const;
    std::u16string decode(std::string_view bytes) const;
    /// Whether `text` comes back unchanged from this encoding.
    bool holds(std::u16string_view text) const { return decode(encode(text)) == text; }

    /// The character sets of JIS that an encoding holds alone.
    enum class JisForm { None, ShiftJis, EucJp, Iso2022Jp };

private:
    using Converter = std::unique_ptr<UConverter, void (*)(UConverter*)>;
    CodePage(Converter converter, JisForm jis) : converter_(std::move(converter)), jis_(jis) {}

    /// Whether the JIS standards have the character; neither has one beyond the basic plane.
    bool inJisStandards(char16_t character) const;

    Converter converter_;
    JisForm jis_;
    enum class JisVerdict : std::uint8_t { Unknown, Held, Lacked };
    /// By basic-plane character, learnt as each is first met.
    mutable std::vector<JisVerdict> jisVerdicts_;
};

}  // namespace tabulon
