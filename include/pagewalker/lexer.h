// The tokeniser for PDF syntax: file bodies, content streams and CMaps.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <pagewalker/bytes.h>
#include <tabulon/export.h>

namespace VELLUM {

enum class TokenKind : std::uint8_t {
    End,      ///< No data is left.
    Integer,  ///< A number without a decimal point that fits 64 bits.
    Real,
    Name,
    LiteralString,
    HexString,
    ArrayBegin,
    ArrayEnd,
    DictionaryBegin,
    DictionaryEnd,
    Keyword,  ///< An operator, "obj", "R", "true", "null", a brace, or a stray delimiter.
};

/// One token. It owns nothing and stays valid for as long as the scanned bytes do.
struct TABULON_API Token {
    TokenKind kind = TokenKind::End;
    /// Whether `text` differs from the value: #xx in a name, escapes or hex digits in a string.
    bool encoded = false;
    /// The source bytes, without the slash of a name or the brackets of a string.
    std::string_view text;
    /// The value of an Integer or a Real; always finite.
    double number = 0;
    /// The value of an Integer.
    std::int64_t integer = 0;

    bool isNumber() const { return kind == TokenKind::Integer || kind == TokenKind::Real; }
    bool isString() const {
        return kind == TokenKind::LiteralString || kind == TokenKind::HexString;
    }
    bool isKeyword(std::string_view keyword) const {
        return kind == TokenKind::Keyword && text == keyword;
    }

    /// The bytes of a name or string. `scratch` is overwritten only when they need decoding, so a
    /// caller that keeps one scratch string allocates nothing.
    std::string_view value(std::string& scratch) const { return encoded ? decode(scratch) : text; }
    /// The bytes of a name or string, as a copy.
    std::string value() const;

private:
    std::string_view decode(std::string& scratch) const;
};

/// Whether a byte is one of PDF's six white-space characters.
constexpr bool isWhiteSpace(std::uint8_t byte) {
    return byte == ' ' || byte == '\n' || byte == '\r' || byte == '\t' || byte == '\f' || byte == 0;
}

/// Whether a byte is neither white space nor a delimiter, so that it continues a name or keyword.
constexpr bool isRegular(std::uint8_t byte) {
    return !isWhiteSpace(byte) &&
           std::string_view("()<>[]{}/%").find(static_cast<char>(byte)) == std::string_view::npos;
}

/// A name's bytes as they may stand after its slash: every byte that could not is written #xx.
TABULON_API std::string escapeName(std::string_view name);

/// Splits bytes into tokens without allocating. It never fails: every call consumes at least one
/// byte until the end, and sloppy numbers (".5", "4.", "--3", "1.2-3") are read as viewers do.
class TABULON_API TextScanner {
public:
    explicit TextScanner(ByteView data, std::size_t position = 0)
        : begin_(reinterpret_cast<const char*>(data.data())),
          next_(begin_),
          end_(begin_ + data.size()) {
        seek(position);
    }

    /// The next token after white space and comments.
    Token next();
    /// The token that next() would return.
    Token peek() const { return TextScanner(*this).next(); }
    /// Consumes the next token if it is this keyword.
    bool skipKeyword(std::string_view keyword);
    /// Moves past white space and comments.
    void skipBlanks();

    /// The offset of the byte just after the last token.
    std::size_t position() const { return static_cast<std::size_t>(next_ - begin_); }
    /// Moves to an offset; one beyond the data means its end.
    void seek(std::size_t position) {
        next_ = position < static_cast<std::size_t>(end_ - begin_) ? begin_ + position : end_;
    }
    /// The bytes not yet consumed, such as the data of an inline image.
    ByteView rest() const {
        return {reinterpret_cast<const std::uint8_t*>(next_),
                static_cast<std::size_t>(end_ - next_)};
    }

private:
    void scanNumber(Token& token);
    void scanName(Token& token);
    void scanLiteralString(Token& token);
    void scanHexString(Token& token);
    void scanKeyword(Token& token);
    void scanDelimiter(Token& token);

    const char* begin_;
    const char* next_;
    const char* end_;
};

}  // namespace VELLUM
