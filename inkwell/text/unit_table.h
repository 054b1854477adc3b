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
        if (tabulon::isBeyondBasicPlane(character)) {
            auto found = beyond_.find(character);
            if (found == beyond_.end()) found = beyond_.emplace(character, make()).first;
            return found->second;
        }
        std::unique_ptr<Page>& page = pages_[character / kPageSize];
        if (!page) page = std::make_unique<Page>();
        std::optional<Value>& value = (*page)[character % kPageSize];
        if (!value) value = make();
        return *value;
    }

private:
    static constexpr std::size_t kPageSize = 256;
    using Page = std::array<std::optional<Value>, kPageSize>;

    std::array<std::unique_ptr<Page>, kPageSize> pages_;
    std::map<char32_t, Value> beyond_;
};

}  // namespace inkwell
