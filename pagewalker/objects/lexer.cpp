// The tokeniser for PDF syntax.
#include <pagewalker/lexer.h>

#include <algorithm>
#include <array>
#include <limits>

#include "common/ascii.h"

namespace VELLUM {
namespace {

enum class CharClass : std::uint8_t { Regular, NumberStart, Blank, Delimiter };

constexpr auto kCharClasses = [] {
    std::array<CharClass, 256> classes{};
    for (std::size_t i = 0; i < classes.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(i);
        if (isWhiteSpace(byte)) {
            classes[i] = CharClass::Blank;
        } else if (!isRegular(byte)) {
            classes[i] = CharClass::Delimiter;
        } else if (tabulon::isAsciiDigit(static_cast<char>(byte)) || byte == '+' || byte == '-' ||
                   byte == '.') {
            classes[i] = CharClass::NumberStart;
        }
    }
    return classes;
}();

CharClass classOf(char c) {
    return kCharClasses[static_cast<std::uint8_t>(c)];
}
bool continuesWord(char c) {
    return classOf(c) <= CharClass::NumberStart;
}

// Each is exact as a double, so one division rounds a short decimal correctly.
constexpr auto kPowersOfTen = [] {
    std::array<double, 23> powers{1};
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
}();

// The digits of a number; those that do not fit 63 bits only scale it.
class Decimal {
public:
    void addWholeDigit(char digit) {
        if (!append(digit)) ++droppedWholeDigits_;
    }
    void addFractionDigit(char digit) {
        if (decimals_ + 1 < kPowersOfTen.size() && append(digit)) ++decimals_;
    }
    bool fitsInteger() const { return droppedWholeDigits_ == 0; }
    std::int64_t digits() const { return digits_; }
    double value() const {
        const auto value = static_cast<double>(digits_);
        if (decimals_ > 0) return value / kPowersOfTen[decimals_];
        return value * kPowersOfTen[std::min(droppedWholeDigits_, kPowersOfTen.size() - 1)];
    }

private:
    bool append(char digit) {
        if (digits_ > (std::numeric_limits<std::int64_t>::max() - 9) / 10) return false;
        digits_ = digits_ * 10 + (digit - '0');
        return true;
    }

    std::int64_t digits_ = 0;
    std::size_t decimals_ = 0;
    std::size_t droppedWholeDigits_ = 0;
};

void decodeName(std::string_view text, std::string& out) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '#' && i + 2 < text.size()) {
            const int high = tabulon::hexDigitValue(text[i + 1]);
            const int low = tabulon::hexDigitValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
}

void decodeHexString(std::string_view text, std::string& out) {
    int high = -1;
    for (const char c : text) {
        const int digit = tabulon::hexDigitValue(c);
        if (digit < 0) continue;
        if (high < 0) {
            high = digit;
        } else {
            out += static_cast<char>(high * 16 + digit);
            high = -1;
        }
    }
    if (high >= 0) out += static_cast<char>(high * 16);
}

bool isOctal(char c) {
    return c >= '0' && c <= '7';
}

// `text` starts after the backslash and is not empty. Returns the length of the escape.
std::size_t decodeEscape(std::string_view text, std::string& out) {
    constexpr std::string_view kLetters = "nrtbf";
    constexpr std::string_view kMeanings = "\n\r\t\b\f";
    constexpr std::size_t kMaxOctalDigits = 3;
    if (isOctal(text[0])) {
        std::size_t length = 0;
        int code = 0;
        while (length < std::min(kMaxOctalDigits, text.size()) && isOctal(text[length])) {
            code = code * 8 + (text[length++] - '0');
        }
        out += static_cast<char>(code);
        return length;
    }
    if (text.starts_with("\r\n")) return 2;
    if (text[0] == '\r' || text[0] == '\n') return 1;
    const std::size_t letter = kLetters.find(text[0]);
    out += letter == std::string_view::npos ? text[0] : kMeanings[letter];
    return 1;
}

// Unescaped line ends stay as they are: writers leave them so in ciphertext and glyph codes.
void decodeLiteralString(std::string_view text, std::string& out) {
    while (!text.empty()) {
        const std::size_t backslash = text.find('\\');
        out += text.substr(0, backslash);
        if (backslash == std::string_view::npos || backslash + 1 == text.size()) return;
        text.remove_prefix(backslash + 1);
        text.remove_prefix(decodeEscape(text, out));
    }
}

}  // namespace

std::string_view Token::decode(std::string& scratch) const {
    scratch.clear();
    if (kind == TokenKind::Name) {
        decodeName(text, scratch);
    } else if (kind == TokenKind::HexString) {
        decodeHexString(text, scratch);
    } else {
        decodeLiteralString(text, scratch);
    }
    return scratch;
}

std::string Token::value() const {
    if (!encoded) return std::string(text);
    std::string decoded;
    decode(decoded);
    return decoded;
}

std::string escapeName(std::string_view name) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string escaped;
    for (const char byte : name) {
        if (byte >= '!' && byte <= '~' && byte != '#' && isRegular(byte)) {
            escaped += byte;
        } else {
            const auto value = static_cast<std::uint8_t>(byte);
            escaped += {'#', kDigits[value >> 4], kDigits[value & 0xF]};
        }
    }
    return escaped;
}

void TextScanner::skipBlanks() {
    const char* at = next_;
    while (at != end_) {
        if (classOf(*at) == CharClass::Blank) {
            ++at;
        } else if (*at == '%') {
            while (at != end_ && *at != '\n' && *at != '\r') ++at;
        } else {
            break;
        }
    }
    next_ = at;
}

Token TextScanner::next() {
    Token token;
    skipBlanks();
    if (next_ == end_) return token;
    switch (classOf(*next_)) {
    case CharClass::NumberStart: scanNumber(token); break;
    case CharClass::Delimiter: scanDelimiter(token); break;
    default: scanKeyword(token);
    }
    return token;
}

bool TextScanner::skipKeyword(std::string_view keyword) {
    TextScanner ahead = *this;
    ahead.skipBlanks();
    const std::string_view rest(ahead.next_, end_);
    if (!rest.starts_with(keyword)) return false;
    if (rest.size() > keyword.size() && continuesWord(rest[keyword.size()])) return false;
    next_ = ahead.next_ + keyword.size();
    return true;
}

void TextScanner::scanNumber(Token& token) {
    const char* at = next_;
    bool negative = false;
    for (; at != end_ && (*at == '-' || *at == '+'); ++at) negative |= *at == '-';

    Decimal decimal;
    for (; at != end_ && tabulon::isAsciiDigit(*at); ++at) decimal.addWholeDigit(*at);
    const bool hasPoint = at != end_ && *at == '.';
    if (hasPoint) {
        for (++at; at != end_ && tabulon::isAsciiDigit(*at); ++at) decimal.addFractionDigit(*at);
    }
    // What is left of "1.2-3" or "1.2.3" must not become an operand of its own.
    while (at != end_ && classOf(*at) == CharClass::NumberStart) ++at;

    token.kind = !hasPoint && decimal.fitsInteger() ? TokenKind::Integer : TokenKind::Real;
    token.text = {next_, at};
    token.number = negative ? -decimal.value() : decimal.value();
    if (token.kind == TokenKind::Integer) {
        token.integer = negative ? -decimal.digits() : decimal.digits();
    }
    next_ = at;
}

void TextScanner::scanKeyword(Token& token) {
    const char* at = next_ + 1;
    while (at != end_ && continuesWord(*at)) ++at;
    token.kind = TokenKind::Keyword;
    token.text = {next_, at};
    next_ = at;
}

void TextScanner::scanDelimiter(Token& token) {
    const char first = *next_;
    const bool doubled = end_ - next_ > 1 && next_[1] == first;
    if (first == '/') return scanName(token);
    if (first == '(') return scanLiteralString(token);
    if (first == '<' && !doubled) return scanHexString(token);

    std::size_t length = 1;
    if (first == '[' || first == ']') {
        token.kind = first == '[' ? TokenKind::ArrayBegin : TokenKind::ArrayEnd;
    } else if ((first == '<' || first == '>') && doubled) {
        token.kind = first == '<' ? TokenKind::DictionaryBegin : TokenKind::DictionaryEnd;
        length = 2;
    } else {
        token.kind = TokenKind::Keyword;
    }
    token.text = {next_, length};
    next_ += length;
}

void TextScanner::scanName(Token& token) {
    const char* at = next_ + 1;
    for (; at != end_ && continuesWord(*at); ++at) token.encoded |= *at == '#';
    token.kind = TokenKind::Name;
    token.text = {next_ + 1, at};
    next_ = at;
}

void TextScanner::scanLiteralString(Token& token) {
    const char* at = next_ + 1;
    for (std::size_t open = 1; at != end_; ++at) {
        if (*at == '\\') {
            token.encoded = true;
            if (at + 1 != end_) ++at;
        } else if (*at == '(') {
            ++open;
        } else if (*at == ')' && --open == 0) {
            break;
        }
    }
    token.kind = TokenKind::LiteralString;
    token.text = {next_ + 1, at};
    next_ = at == end_ ? end_ : at + 1;
}

void TextScanner::scanHexString(Token& token) {
    const char* at = std::find(next_ + 1, end_, '>');
    token.kind = TokenKind::HexString;
    token.encoded = true;
    token.text = {next_ + 1, at};
    next_ = at == end_ ? end_ : at + 1;
}

}  // namespace VELLUM
