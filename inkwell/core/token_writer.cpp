// The text of each kind of token.
#include "inkwell/core/token_writer.h"

#include <iterator>
#include <optional>
#include <utility>

#include <fmt/format.h>
#include <pagewalker/lexer.h>

#include "common/pdf_text_encoding.h"
#include "common/unicode.h"
#include "inkwell/core/error.h"
#include "inkwell/core/escaping.h"

namespace inkwell {
namespace {

// Turns values into the text of PDF tokens and passes it to the byte sink. Most writers end in
// WriteToken, which puts a separator first, chosen by the sink's current column. Strings choose
// their encoding, are encrypted if the sink encrypts, and are escaped last. Arrays and
// dictionaries are scope objects: they write the opening bracket when made and the closing one
// when they end, so their contents must be written while they live.
constexpr std::size_t kLineLength = 80;
constexpr std::size_t kLongestName = 127;  // With its slash.

// No value means that WriteTextString has to fall back to UTF-16.
std::optional<std::string> inPdfDocEncoding(std::u16string_view text) {
    // Of the control characters, only the line ends go into single-byte strings.
    if (text.find(u'\t') != std::u16string_view::npos) return std::nullopt;
    auto bytes = tabulon::encodePdfDocEncoding(text);
    // Readers would take these for a byte-order mark.
    if (bytes && (bytes->starts_with("\xFE\xFF") || bytes->starts_with("\xFF\xFE") ||
                  bytes->starts_with("\xEF\xBB\xBF")))
        return std::nullopt;
    return bytes;
}

}  // namespace

Dictionary TokenWriter::dictionary() {
    return Dictionary(*this);
}

Array TokenWriter::array() {
    return Array(*this);
}

void TokenWriter::WriteSeparator() {
    const std::size_t column = sink_.OutputColumn();
    // Nothing at the start of a line, a space up to column 79, a line break from 80 on. Tokens are
    // never split, so a long one may run past the limit.
    if (column > 0) WriteRaw(column >= kLineLength ? "\n" : " ");
}

void TokenWriter::WriteToken(std::string_view token) {
    WriteSeparator();
    WriteRaw(token);
}

void TokenWriter::WriteLine(std::string_view token) {
    WriteToken(token);
    WriteNewline();
}

void TokenWriter::WriteBoolean(bool value) {
    WriteToken(value ? "true" : "false");
}

void TokenWriter::WriteInteger(std::int64_t value) {
    WriteToken(fmt::format_int(value).c_str());
}

void TokenWriter::WriteReal(float value, PrecisionLevel precision) {
    // FormatReal appends, so the previous number has to go first; the capacity stays.
    scratch_.clear();
    FormatReal(scratch_, value, precision);
    WriteToken(scratch_);
}

// Object 12 gives "12 0 R", as three tokens that a line break may separate.
void TokenWriter::WriteReference(ObjectRef object) {
    WriteInteger(object.number);
    WriteToken("0");
    WriteToken("R");
}

void TokenWriter::WriteName(std::string_view name) {
    RequireWritableName(name);
    WriteToken('/' + VELLUM::escapeName(name));
}

void TokenWriter::RequireWritableName(std::string_view name) {
    // The limit applies to the escaped name, so 126 bytes plus the slash pass and 127 do not.
    if (VELLUM::escapeName(name).size() + 1 > kLongestName) throw WriteError(PL_ERR_NAME_LENGTH);
}

void TokenWriter::WriteRealArray(std::span<const float> values) {
    const auto brackets = array();
    for (const float value : values) WriteReal(value);
}

void TokenWriter::WriteColorArray(const PF_ColorTD& color) {
    // A Separation colour counts no components, so its first value is written alone, while
    // DeviceRGB writes three.
    WriteRealArray(color.counted().empty() ? std::span<const float>(color.components).first(1)
                                           : color.counted());
}

void TokenWriter::WriteMatrix(const CmTD& matrix) {
    // These factors multiply coordinates, so rounding them costs more than rounding a shift: with
    // two decimals, a scale of 0.001 would become 0.
    for (const double linear : {matrix.a, matrix.b, matrix.c, matrix.d})
        WriteReal(static_cast<float>(linear), kFullPrecision);
    for (const double shift : {matrix.e, matrix.f}) WriteReal(static_cast<float>(shift));
}

void TokenWriter::WriteLiteralString(std::string_view bytes) {
    std::string token = "(";
    for (const char byte : EscapeLiteralString(bytes)) {
        const auto code = static_cast<unsigned char>(byte);
        // The token already holds the parenthesis, so its size is 1 at the first byte and 2 at the
        // second. Only there do 0xFE and 0xFF stay raw, which keeps a byte-order mark unescaped.
        const bool inByteOrderMark = code >= 0xFE && token.size() <= 2;
        if (code < 0x80 || inByteOrderMark) {
            token += byte;
        } else {
            // Codes from 0x80 on always take three octal digits, so a digit that follows cannot be
            // read as part of the escape: 0xE9 becomes \351.
            fmt::format_to(std::back_inserter(token), "\\{:o}", code);
        }
    }
    WriteRaw(token += ')');
}

void TokenWriter::WriteHexTextString(std::u16string_view units) {
    std::string token = "<";
    AppendUtf16Hex(units, token);
    WriteRaw(token += '>');
}

void TokenWriter::WriteString(std::string_view bytes) {
    WriteSeparator();
    if (sink_.encrypts()) {
        // Escaping comes after encryption, because the encrypted bytes may themselves contain
        // parentheses or backslashes.
        WriteRaw('(' + EscapeLiteralString(sink_.encrypt(bytes)) + ')');
    } else {
        WriteLiteralString(bytes);
    }
}

void TokenWriter::WriteTextString(std::u16string_view text) {
    if (const auto bytes = inPdfDocEncoding(text)) {
        WriteString(*bytes);
    } else {
        writeUtf16String(text);
    }
}

void TokenWriter::writeUtf16String(std::u16string_view text) {
    // The mark tells readers that the string is UTF-16 and not PDFDocEncoding.
    const std::u16string marked = u"\uFEFF" + std::u16string(text);
    // The hexadecimal form bypasses encryption, so an encrypting sink gets the string through
    // WriteString even if ASCII output is asked for.
    if (options_.AsciiFilterOption && !sink_.encrypts()) {
        WriteSeparator();
        WriteHexTextString(marked);
    } else {
        WriteString(tabulon::asText(tabulon::toUtf16Bytes(marked, tabulon::ByteOrder::Big)));
    }
}

Brackets::Brackets(TokenWriter& tokens, std::string_view opening, std::string_view closing)
    : tokens_(tokens), closing_(closing) {
    tokens.WriteToken(opening);
}

Brackets::~Brackets() noexcept(false) {
    // A higher count than at the opening means that an exception is unwinding this scope, and a
    // second one thrown by the write would end the program. Comparing counts, not testing for
    // zero, still closes brackets opened during an unwinding.
    if (std::uncaught_exceptions() == exceptionsAtOpening_) close();
}

void Brackets::close() {
    // The text is emptied before the write begins, so a later call, or the destructor, writes
    // nothing even if this write throws.
    if (!closing_.empty()) tokens_.WriteToken(std::exchange(closing_, {}));
}

TokenWriter& Dictionary::key(std::string_view key) {
    tokens().WriteName(key);
    return tokens();
}

void Dictionary::references(std::string_view key, std::span<const ObjectRef> objects) {
    // An empty list still gives the key with an empty array.
    const auto brackets = array(key);
    for (const ObjectRef object : objects) tokens().WriteReference(object);
}

void Dictionary::matrix(std::string_view key, const CmTD& value) {
    // WriteMatrix writes bare numbers, so the brackets come from here.
    const auto brackets = array(key);
    tokens().WriteMatrix(value);
}

void Dictionary::flagIfSet(std::string_view key, bool value) {
    if (value) boolean(key, true);
}

void Dictionary::nameIfSet(std::string_view key, std::string_view value) {
    if (!value.empty()) name(key, value);
}

void Dictionary::stringIfSet(std::string_view key, std::string_view bytes) {
    if (!bytes.empty()) string(key, bytes);
}

void Dictionary::textIfSet(std::string_view key, std::u16string_view value) {
    if (!value.empty()) text(key, value);
}

void Dictionary::referenceIfSet(std::string_view key, ObjectRef object) {
    // Number 0 means no object, so no reference to it is written.
    if (object) reference(key, object);
}

}  // namespace inkwell
