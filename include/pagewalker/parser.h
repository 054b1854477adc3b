// Builds values from tokens.
#pragma once

#include <functional>
#include <string>

#include <pagewalker/lexer.h>
#include <pagewalker/object.h>
#include <tabulon/export.h>

namespace VELLUM {

/// Reads values from a scanner that the caller keeps and may use between them.
///
/// Damage costs only the value it is in: an unknown keyword is null, a stray token in a dictionary
/// is passed over, and an unclosed container ends with the data or the enclosing object.
class TABULON_API ObjectParser {
public:
    /// Containers nested deeper than this are null.
    static constexpr int kMaxNesting = 256;
    /// One parser builds at most this many values; those after them are dropped.
    static constexpr std::size_t kMaxValues = std::size_t{1} << 22;

    using StringDecryptor = std::function<void(std::string&)>;

    /// Without a `source`, as in content streams and CMaps, "1 0 R" is not a reference.
    explicit ObjectParser(TextScanner& scanner, const ObjectSource* source = nullptr,
                          StringDecryptor decryptor = {})
        : scanner_(scanner), source_(source), decryptor_(std::move(decryptor)) {}

    CObj parseValue() { return parseValue(scanner_.next()); }
    /// The value that starts with a token the caller has already taken.
    CObj parseValue(const Token& first);
    /// Keys and values up to and including a keyword, such as those between "BI" and "ID".
    CObj parseEntriesUntil(std::string_view keyword);

    /// The elements and entries built so far.
    std::size_t valueCount() const { return valueCount_; }
    /// Whether a value was cut short by one of the limits.
    bool exceededLimit() const { return exceededLimit_; }

private:
    CObj parseIntegerOrReference(const Token& number);
    CObj parseString(const Token& token);
    CObj parseContainer(TokenKind opening);
    CObj parseArray();
    CObj parseEntries(std::string_view closingKeyword);
    void skipContainer();
    bool endsContainer(const Token& token);
    bool admitValue();

    TextScanner& scanner_;
    const ObjectSource* source_;
    StringDecryptor decryptor_;
    int depth_ = 0;
    std::size_t valueCount_ = 0;
    bool exceededLimit_ = false;
};

}  // namespace VELLUM
