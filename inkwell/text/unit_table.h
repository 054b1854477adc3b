// A table keyed by character, for what is looked up once for every character shown.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>

#include "common/unicode.h"

namespace inkwell {

/// Values stay at their address. The basic plane goes by index, the rarer characters beyond it
/// by search.
template <class Value>
class UnitTable {
public:
    /// Calls `make` if the character has no value yet.
    template <class Make>
    const Value& get(char32_t character, Make&& make) {
        std::optional<Value>& value = slot(character);
        if (!value) value = make();
        return *value;
    }

private:
    static constexpr std::size_t kPageSize = 256;
    using Page = std::array<std::optional<Value>, kPageSize>;

    std::optional<Value>& slot(char32_t character) {
        if (tabulon::isBeyondBasicPlane(character)) [[unlikely]]
            return beyondBasicPlane(character);
        std::unique_ptr<Page>& page = pages_[character / kPageSize];
        if (!page) page = std::make_unique<Page>();
        return (*page)[character % kPageSize];
    }

    /// Kept out of line, so that the common path stays short enough to be inlined.
    [[gnu::noinline]] std::optional<Value>& beyondBasicPlane(char32_t character) {
        return beyond_[character];
    }

    std::array<std::unique_ptr<Page>, kPageSize> pages_;
    std::map<char32_t, std::optional<Value>> beyond_;
};

}  // namespace inkwell
