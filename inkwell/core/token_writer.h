// Writes PDF tokens and values, in lines of about 80 columns.
#pragma once

#include <cstdint>
#include <exception>
#include <span>
#include <string>
#include <string_view>

#include "inkwell/core/byte_sink.h"
#include "inkwell/core/document_options.h"
#include "inkwell/core/records.h"

namespace inkwell {

class Array;
class Dictionary;

class TokenWriter {
public:
    TokenWriter(ByteSink& sink, const DocumentOptions& options) : sink_(sink), options_(options) {}

    [[nodiscard]] Dictionary dictionary();
    [[nodiscard]] Array array();

    // Each of these starts with a separator.

    void WriteToken(std::string_view token);
    void WriteBoolean(bool value);
    void WriteInteger(std::int64_t value);
    void WriteReal(float value) { WriteReal(value, options_.precision); }
    void WriteReal(float value, PrecisionLevel precision);
    void WriteReference(ObjectRef object);

    /// Takes the name without its slash and not yet escaped. PL_ERR_NAME_LENGTH if it is too long.
    void WriteName(std::string_view name);
    /// The same refusal, for a name that is stored now and written later.
    static void RequireWritableName(std::string_view name);

    /// A byte string, encrypted wherever it has to be.
    void WriteString(std::string_view bytes);

    /// A text string: PDFDocEncoding if that has all its characters, else UTF-16. Encrypted
    /// likewise.
    void WriteTextString(std::u16string_view text);

    void WriteRealArray(std::span<const float> values);
    void WriteRectangle(const PF_RectangleTD& rectangle) { WriteRealArray(rectangle.corners()); }

    /// The components that the colour's mode counts; the first alone for any other mode.
    void WriteColorArray(const PF_ColorTD& color);

    /// The six numbers, without brackets. Only the translation is rounded to the document's
    /// precision.
    void WriteMatrix(const CmTD& matrix);

    /// A token that ends its line.
    void WriteLine(std::string_view token);

    // These write no separator.

    void WriteSeparator();
    void WriteNewline() { WriteRaw("\n"); }
    void WriteRaw(std::string_view bytes) { sink_.WriteBytes(bytes); }

    /// Never encrypted: for content streams and the encryption dictionary. Use WriteString
    /// elsewhere.
    void WriteLiteralString(std::string_view bytes);

    /// Four hexadecimal digits a code unit, in angle brackets. Never encrypted.
    void WriteHexTextString(std::u16string_view units);

private:
    void writeUtf16String(std::u16string_view text);

    ByteSink& sink_;
    const DocumentOptions& options_;
    std::string scratch_;  ///< Reused, so that writing a number allocates nothing.
};

/// A pair of brackets that closes itself, unless a failure is abandoning what it is part of.
class Brackets {
public:
    Brackets(const Brackets&) = delete;
    Brackets& operator=(const Brackets&) = delete;
    ~Brackets() noexcept(false);

    /// Closes before the end of the scope.
    void close();

protected:
    Brackets(TokenWriter& tokens, std::string_view opening, std::string_view closing);

    TokenWriter& tokens() const { return tokens_; }

private:
    TokenWriter& tokens_;
    std::string_view closing_;
    int exceptionsAtOpening_ = std::uncaught_exceptions();
};

/// Write the elements with the TokenWriter while this lives.
class Array : public Brackets {
public:
    explicit Array(TokenWriter& tokens) : Brackets(tokens, "[", "]") {}
};

/// Keys are given without their slash.
class Dictionary : public Brackets {
public:
    explicit Dictionary(TokenWriter& tokens) : Brackets(tokens, "<<", ">>\n") {}

    /// Writes a key alone; write its value with the result.
    TokenWriter& key(std::string_view key);

    void name(std::string_view key, std::string_view value) { this->key(key).WriteName(value); }
    void integer(std::string_view key, std::int64_t value) { this->key(key).WriteInteger(value); }
    void real(std::string_view key, float value) { this->key(key).WriteReal(value); }
    void boolean(std::string_view key, bool value) { this->key(key).WriteBoolean(value); }
    void string(std::string_view key, std::string_view bytes) { this->key(key).WriteString(bytes); }
    void text(std::string_view key, std::u16string_view value) {
        this->key(key).WriteTextString(value);
    }
    void reference(std::string_view key, ObjectRef object) {
        this->key(key).WriteReference(object);
    }
    void reals(std::string_view key, std::span<const float> values) {
        this->key(key).WriteRealArray(values);
    }
    void rectangle(std::string_view key, const PF_RectangleTD& value) {
        this->key(key).WriteRectangle(value);
    }
    void color(std::string_view key, const PF_ColorTD& value) {
        this->key(key).WriteColorArray(value);
    }
    void references(std::string_view key, std::span<const ObjectRef> objects);
    void matrix(std::string_view key, const CmTD& value);

    // These write nothing for a value that is false, empty or no object.

    void flagIfSet(std::string_view key, bool value);
    void nameIfSet(std::string_view key, std::string_view value);
    void stringIfSet(std::string_view key, std::string_view bytes);
    void textIfSet(std::string_view key, std::u16string_view value);
    void referenceIfSet(std::string_view key, ObjectRef object);

    [[nodiscard]] Dictionary dictionary(std::string_view key) {
        return this->key(key).dictionary();
    }
    [[nodiscard]] Array array(std::string_view key) { return this->key(key).array(); }
};

}  // namespace inkwell
