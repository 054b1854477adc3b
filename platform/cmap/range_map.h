// A map from ranges of numbers to values.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

namespace tabulon::platform {

/// Where ranges overlap, the one assigned later holds. A range costs the same however wide it is.
template <class Value>
class RangeMap {
public:
    using Key = std::uint64_t;

    struct Found {
        const Value& value;
        /// The key's distance from the start of the range that was assigned.
        Key offset;
    };

    /// `last` is included.
    void assign(Key first, Key last, Value value) {
        if (last < first) return;
        auto next = pieces_.end();
        // Tables are mostly written in ascending order.
        if (!pieces_.empty() && pieces_.rbegin()->second.last >= first) {
            splitAt(first);
            splitAt(last + 1);
            next = pieces_.erase(pieces_.lower_bound(first), pieces_.upper_bound(last));
        }
        pieces_.emplace_hint(next, first, Piece{last, first, std::move(value)});
    }

    std::optional<Found> find(Key key) const {
        auto piece = pieces_.upper_bound(key);
        if (piece == pieces_.begin() || (--piece)->second.last < key) return std::nullopt;
        return Found{piece->second.value, key - piece->second.origin};
    }

    bool empty() const { return pieces_.empty(); }

private:
    struct Piece {
        Key last;
        Key origin;
        Value value;
    };

    /// Makes sure that no piece runs across the start of `key`.
    void splitAt(Key key) {
        auto piece = pieces_.lower_bound(key);
        if (piece == pieces_.begin() || (--piece)->second.last < key) return;
        pieces_.emplace(key, piece->second);
        piece->second.last = key - 1;
    }

    std::map<Key, Piece> pieces_;
};

}  // namespace tabulon::platform
