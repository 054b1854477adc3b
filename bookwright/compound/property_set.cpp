// Writing and reading property set streams.
#include "bookwright/compound/property_set.h"

#include "bookwright/base/checks.h"
#include "bookwright/base/locale_code_page.h"
#include "bookwright/compound/layout.h"

namespace Ledgerloom {
namespace {

using tabulon::CodePage;

constexpr PropertyId kCodePageProperty = 1;
constexpr unsigned kUtf16CodePage = 1200;
constexpr unsigned kUtf8CodePage = 65001;

enum ValueType : std::uint32_t {
    Int16 = 2,
    Int32 = 3,
    Boolean = 11,
    Variant = 12,
    NarrowText = 30,
    WideText = 31,
    FileTime = 64,
    VectorOf = 0x1000,
};

constexpr std::size_t kSectionCountAt = 24;
constexpr std::size_t kOnlySectionAt = 48;

// Other programs read a workbook whose summary is damaged, so the reader takes what is whole in
// it and passes over the rest.

/// The section of a format, to the end of the stream; empty if there is none or it lies past the
/// end.
ByteView findSection(ByteView stream, const FormatId& format) try {
    ByteCursor in(stream);
    in.seek(kSectionCountAt);
    for (std::uint32_t count = readUInt32(in); count > 0; --count) {
        const bool matches = std::ranges::equal(in.take(format.size()), format);
        const std::uint32_t offset = readUInt32(in);
        if (!matches) continue;
        in.seek(offset);
        return in.rest();
    }
    return {};
} catch (const tabulon::TruncatedInput&) {
    return {};
}

/// Each property's type and value, to the end of the section: those listed before the section
/// ends.
std::map<PropertyId, ByteView> listProperties(ByteView section) {
    std::map<PropertyId, ByteView> properties;
    ByteCursor in(section);
    try {
        in.skip(sizeof(std::uint32_t));  // the section's size
        for (std::uint32_t count = readUInt32(in); count > 0; --count) {
            const PropertyId id = readUInt32(in);
            properties.emplace(
                id, section.subspan(std::min<std::size_t>(readUInt32(in), section.size())));
        }
    } catch (const tabulon::TruncatedInput&) {
    }
    return properties;
}

unsigned codePageOf(const std::map<PropertyId, ByteView>& properties) try {
    const auto found = properties.find(kCodePageProperty);
    if (found == properties.end()) return kJapaneseCodePage;
    ByteCursor in(found->second);
    in.skip(sizeof(ValueType));
    return readUInt16(in);
} catch (const tabulon::TruncatedInput&) {
    return kJapaneseCodePage;
}

/// Nothing for a property of another type or one that the section cuts short.
std::optional<std::u16string> readText(ByteView property, unsigned codePageNumber) try {
    ByteCursor in(property);
    const std::uint32_t type = readUInt32(in);
    if (type != NarrowText && type != WideText) return std::nullopt;
    const ByteView bytes = in.take(std::size_t{readUInt32(in)} * (type == WideText ? 2 : 1));
    if (type == WideText || codePageNumber == kUtf16CodePage) return terminatedUtf16(bytes);
    const std::optional<CodePage> codePage = CodePage::numbered(codePageNumber);
    if (!codePage) return std::nullopt;
    const std::string_view text = tabulon::asText(bytes);
    return codePage->decode(text.substr(0, text.find('\0')));
} catch (const tabulon::TruncatedInput&) {
    return std::nullopt;
}

}  // namespace

PropertySetWriter::PropertySetWriter(const FormatId& format, std::u16string_view allText)
    : format_(format), codePage_(localeCodePage()) {
    const unsigned number = codePage_.holds(allText) ? localeCodePageNumber() : kUtf8CodePage;
    codePage_ = CodePage::numbered(number).value();
    begin(kCodePageProperty, Int16).u32(number);
}

Fields PropertySetWriter::begin(PropertyId id, std::uint32_t type) {
    offsets_.emplace_back(id, values_.size());
    return Fields(values_).u32(type);
}

void PropertySetWriter::unpaddedText(std::u16string_view text) {
    const std::string encoded = codePage_.encode(text);
    Fields(values_).u32(encoded.size() + 1).bytes(tabulon::asBytes(encoded)).u8(0);
}

void PropertySetWriter::text(PropertyId id, std::u16string_view text) {
    constexpr std::size_t kAlignment = 4;
    Fields out = begin(id, NarrowText);
    unpaddedText(text);
    while (values_.size() % kAlignment != 0) out.u8(0);
}

void PropertySetWriter::integer(PropertyId id, std::uint32_t value) {
    begin(id, Int32).u32(value);
}

void PropertySetWriter::flag(PropertyId id, bool value) {
    constexpr std::uint16_t kTrue = 0xFFFF;
    begin(id, Boolean).u32(value ? kTrue : 0);
}

void PropertySetWriter::unsetTime(PropertyId id) {
    begin(id, FileTime).fill(sizeof(std::uint64_t));
}

// The texts inside lists are not aligned: that is how spreadsheet programs write and expect them.
void PropertySetWriter::texts(PropertyId id, std::span<const std::u16string> texts) {
    begin(id, VectorOf | NarrowText).u32(texts.size());
    for (const std::u16string& text : texts) unpaddedText(text);
}

void PropertySetWriter::headingPair(PropertyId id, std::u16string_view heading,
                                    std::size_t partCount) {
    Fields out = begin(id, VectorOf | Variant);
    out.u32(2).u32(NarrowText);
    unpaddedText(heading);
    out.u32(Int32).u32(partCount).fill(2);
}

Bytes PropertySetWriter::finish() const {
    constexpr std::uint16_t kVersion = 0;
    constexpr std::uint32_t kSystem = 0x20005;
    constexpr std::uint32_t kSectionCount = 1;
    Bytes stream;
    Fields out(stream);
    out.u16(compound::kLittleEndianMark).u16(kVersion).u32(kSystem).fill(compound::kClassIdSize);
    out.u32(kSectionCount).bytes(format_).u32(kOnlySectionAt);

    // The size and the count, then an id and an offset for each property.
    const std::size_t valuesAt = 2 * sizeof(std::uint32_t) * (1 + offsets_.size());
    out.u32(valuesAt + values_.size()).u32(offsets_.size());
    for (const auto& [id, offset] : offsets_) out.u32(id).u32(valuesAt + offset);
    out.bytes(values_);
    stream.resize(std::max(stream.size(), compound::kMiniStreamCutoff));
    return stream;
}

std::map<PropertyId, std::u16string> readTextProperties(ByteView stream, const FormatId& format,
                                                        std::initializer_list<PropertyId> wanted) {
    const ByteView section = findSection(stream, format);
    if (section.empty()) return {};
    const std::map<PropertyId, ByteView> properties = listProperties(section);
    const unsigned codePageNumber = codePageOf(properties);

    std::map<PropertyId, std::u16string> texts;
    for (const PropertyId id : wanted) {
        if (!properties.contains(id)) continue;
        if (auto text = readText(properties.at(id), codePageNumber)) texts[id] = std::move(*text);
    }
    return texts;
}

}  // namespace Ledgerloom
