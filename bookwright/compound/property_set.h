// Property set streams [MS-OLEPS], which hold a compound file's summary information.
#pragma once

#include <array>
#include <map>
#include <string>

#include "bookwright/base/fields.h"
#include "common/code_page.h"

namespace Ledgerloom {

using FormatId = std::array<std::uint8_t, 16>;
using PropertyId = std::uint32_t;

/// Builds a stream of one section, with the properties in the order of the calls.
class PropertySetWriter {
public:
    /// Starts with the code page property: the locale's if it holds `allText`, else UTF-8.
    PropertySetWriter(const FormatId& format, std::u16string_view allText);

    void text(PropertyId id, std::u16string_view text);
    void integer(PropertyId id, std::uint32_t value);
    void flag(PropertyId id, bool value);
    /// A time of zero, which keeps the output reproducible.
    void unsetTime(PropertyId id);
    void texts(PropertyId id, std::span<const std::u16string> texts);
    /// A list of one heading and the number of the parts under it.
    void headingPair(PropertyId id, std::u16string_view heading, std::size_t partCount);

    [[nodiscard]] Bytes finish() const;

private:
    Fields begin(PropertyId id, std::uint32_t type);
    void unpaddedText(std::u16string_view text);

    FormatId format_;
    tabulon::CodePage codePage_;
    std::vector<std::pair<PropertyId, std::size_t>> offsets_;  ///< into `values_`
    Bytes values_;
};

/// The text properties among `wanted` in the section of a format, if the stream has one. A section
/// or a property that lies past the end of the stream is passed over.
std::map<PropertyId, std::u16string> readTextProperties(ByteView stream, const FormatId& format,
                                                        std::initializer_list<PropertyId> wanted);

}  // namespace Ledgerloom
