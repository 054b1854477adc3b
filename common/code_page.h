// Conversion between UTF-16 and named or numbered character encodings, over ICU.
#pragma once

#include <memory>
#include <optional>
#include <string>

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

    /// Characters that the encoding lacks become its substitute character.
    std::string encode(std::u16string_view text) const;
    std::u16string decode(std::string_view bytes) const;
    /// Whether `text` comes back unchanged from this encoding.
    bool holds(std::u16string_view text) const { return decode(encode(text)) == text; }

private:
    using Converter = std::unique_ptr<UConverter, void (*)(UConverter*)>;
    explicit CodePage(Converter converter) : converter_(std::move(converter)) {}

    Converter converter_;
};

}  // namespace tabulon
