// Setting files, put together field by field as docs/setting-file.md describes them.
#pragma once

#include <initializer_list>
#include <string>

#include "common/unicode.h"

namespace gridcast::test {

// Builds a setting file in memory by appending little-endian fields behind the 272 bytes it starts
// with, each call returning the object so that calls can be chained in file order.
class SettingBytes {
public:
    SettingBytes& ints(std::initializer_list<std::int32_t> values) {
        for (const std::int32_t value : values)
            tabulon::appendLittle<std::uint32_t>(bytes, static_cast<std::uint32_t>(value));
        return *this;
    }

    SettingBytes& text(std::u16string units) {
        // Pads with zeros or cuts, so each text takes 64 bytes.
        units.resize(32);
        tabulon::append(bytes, tabulon::toUtf16Bytes(units, tabulon::ByteOrder::Little));
        return *this;
    }

    tabulon::Bytes bytes = tabulon::Bytes(272);
};

}  // namespace gridcast::test
