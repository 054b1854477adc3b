// Writing an object of the source as text for the destination. All but stream data is 7-bit text.
#include "pagewalker/objects/import/dest_file.h"

#include <fmt/format.h>
#include <pagewalker/filter_chain.h>
#include <pagewalker/lexer.h>

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "common/ascii.h"
#include "common/bytes.h"

namespace VELLUM {
namespace {

constexpr bool isPrintable(std::uint8_t byte) {
    return byte >= ' ' && byte <= '~';
}

// A stream's /Filter and /DecodeParms as two lists of one length.
class FilterList {
public:
    explicit FilterList(const CObj& stream) : hasParameters_(!stream["DecodeParms"].isNull()) {
        const auto filters = stream.unresolved("Filter").itemsOrSelf();
        const auto parameters = stream.unresolved("DecodeParms").itemsOrSelf();
        for (std::size_t i = 0; i < filters.size(); ++i) {
            // The source's crypt filter has been undone, and means nothing in the destination.
            const bool isCrypt = filters[i].resolved().isName("Crypt");
            changed_ |= isCrypt;
            if (isCrypt || filters[i].resolved().isNull()) continue;
            filters_.push_back(filters[i]);
            parameters_.push_back(i < parameters.size() ? parameters[i] : CObj());
        }
    }

    void prepend(std::string_view filter) {
        filters_.insert(filters_.begin(), CObj::makeName(std::string(filter)));
        parameters_.insert(parameters_.begin(), CObj());
        changed_ = true;
    }

    void overrideEntries(std::vector<DictionaryEntry>& entries) const {
        if (!changed_) return;
        entries.push_back({"Filter", CObj::makeArray(filters_)});
        if (hasParameters_) entries.push_back({"DecodeParms", CObj::makeArray(parameters_)});
    }

private:
    bool hasParameters_;
    bool changed_ = false;
    std::vector<CObj> filters_;
    std::vector<CObj> parameters_;
};

std::string plainData(const CObj& stream, const std::optional<FilterParams>& reencoding) {
    Bytes buffer;
    const ByteView data = stream.stream()->source->decrypt(stream, buffer).data;
    if (!reencoding) return std::string(tabulon::asText(data));
    const Encoded encoded = encodeBytes(data, *reencoding, Finish::Last);
    if (!encoded.ok()) throw std::runtime_error(std::string(describe(encoded.result)));
    return std::string(tabulon::asText(encoded.data));
}

}  // namespace

void CDestFile::transcribe(const CObj& value) {
    switch (value.kind()) {
    case CObj::Kind::Boolean: text_ += value.boolean() ? "true" : "false"; return;
    case CObj::Kind::Integer: text_ += std::to_string(value.longInteger()); return;
    case CObj::Kind::Real: return writeReal(value.number());
    case CObj::Kind::Name: return writeName(value.name());
    case CObj::Kind::String: return writeString(value);
    case CObj::Kind::Array: return writeArray(value);
    case CObj::Kind::Dictionary: return writeDictionary(value);
    case CObj::Kind::Reference: return writeReference(value.reference());
    default: text_ += "null";
    }
}

std::optional<ObjectKey> CDestFile::transcribeStream(
    const CObj& stream, const std::optional<FilterParams>& reencoding) {
    std::string data = plainData(stream, reencoding);
    encryptObjectString(cipher_, object_, data);

    std::vector<DictionaryEntry> entries(stream.entries().begin(), stream.entries().end());
    FilterList filters(stream);
    if (reencoding) filters.prepend(filterNameOf(reencoding->kind));
    filters.overrideEntries(entries);

    const CObj& oldLength = stream.unresolved("Length");
    const auto length = static_cast<std::int64_t>(data.size());
    const bool keepsLengthObject = oldLength.isReference() && oldLength.resolved().isInteger() &&
                                   oldLength.resolved().longInteger() == length;
    if (!keepsLengthObject) entries.push_back({"Length", CObj::makeInteger(length)});

    writeDictionary(CObj::makeDictionary(std::move(entries)));
    constexpr std::string_view kBefore = "\nstream\n";
    constexpr std::string_view kAfter = "\nendstream";
    text_.reserve(text_.size() + kBefore.size() + data.size() + kAfter.size() + 1);
    text_.append(kBefore).append(data).append(kAfter);
    if (!keepsLengthObject) return std::nullopt;
    return renumbering_.at(keyOf(oldLength.reference()));
}

// The shortest digits that read back as the same value; PDF has no exponents.
void CDestFile::writeReal(double value) {
    std::array<char, 512> buffer;
    const auto end = std::to_chars(buffer.begin(), buffer.end(), value, std::chars_format::fixed);
    const std::string_view digits(buffer.data(), end.ptr);
    text_ += digits;
    if (digits.find('.') == std::string_view::npos) text_ += ".0";
}

void CDestFile::writeName(std::string_view name) {
    text_ += '/';
    text_ += escapeName(name);
}

void CDestFile::writeString(const CObj& string) {
    std::string bytes(string.string());
    encryptObjectString(cipher_, object_, bytes);
    if (string.isHexString() || !std::ranges::all_of(bytes, isPrintable)) {
        text_ += '<' + tabulon::hexText(tabulon::asBytes(bytes)) + '>';
        return;
    }
    text_ += '(';
    for (const char character : bytes) {
        if (character == '(' || character == ')' || character == '\\') text_ += '\\';
        text_ += character;
    }
    text_ += ')';
}

void CDestFile::writeArray(const CObj& array) {
    constexpr std::size_t kItemsPerLine = 16;
    const auto items = array.items();
    text_ += '[';
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text_ += i % kItemsPerLine == 0 ? '\n' : ' ';
        transcribe(items[i]);
    }
    text_ += ']';
}

void CDestFile::writeDictionary(const CObj& dictionary) {
    text_ += "<<";
    std::string_view separator;
    for (const DictionaryEntry& entry : dictionary.entries()) {
        if (isLeftBehind(entry)) continue;
        text_ += std::exchange(separator, "\n");
        writeName(entry.key);
        text_ += ' ';
        transcribe(entry.value);
    }
    text_ += ">>";
}

void CDestFile::writeReference(CObjRef reference) {
    const auto found = renumbering_.find(keyOf(reference));
    if (found == renumbering_.end()) {
        text_ += "null";
    } else {
        const auto [number, generation] = found->second;
        fmt::format_to(std::back_inserter(text_), "{} {} R", number, generation);
    }
}

}  // namespace VELLUM
