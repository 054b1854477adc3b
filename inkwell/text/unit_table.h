// A table keyed by UTF-16 unit, for what is looked up once for every character shown.
#pragma once

#include <array>
#include <memory>
#include <optional>

namespace inkwell {

/// Values stay at their address.
template <class Value>
class UnitTable {
public:
    /// Calls `make` if the unit has no value yet.
    template <class Make>
    const Value& get(char16_t unit, Make&& make) {
        std::unique_ptr<Page>& page = pages_[unit / kPageSize];
        if (!page) page = std::make_unique<Page>();
        std::optional<Value>& value = (*page)[unit % kPageSize];
        if (!value) value = make();
        return *value;
    }

private:
    static constexpr std::size_t kPageSize = 256;
    using Page = std::array<std::optional<Value>, kPageSize>;

    std::array<std::unique_ptr<Page>, kPageSize> pages_;
};

}  // namespace inkwell
