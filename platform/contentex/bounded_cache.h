// A cache whose memory does not grow with the document.
#pragma once

#include <list>
#include <map>

namespace tabulon::platform {

/// Drops the entries that were used longest ago when their sizes pass the capacity. The newest
/// entry always stays.
template <class Key, class Value>
class BoundedCache {
public:
    explicit BoundedCache(std::size_t capacity) : capacity_(capacity) {}

    /// Valid until the next `insert`; null when the key is not held.
    const Value* find(const Key& key) {
        const auto found = index_.find(key);
        if (found == index_.end()) return nullptr;
        entries_.splice(entries_.begin(), entries_, found->second);
        return &found->second->value;
    }

    /// `key` is not held yet.
    const Value& insert(const Key& key, Value value, std::size_t size) {
        for (size_ += size; size_ > capacity_ && !entries_.empty(); entries_.pop_back()) {
            size_ -= entries_.back().size;
            index_.erase(entries_.back().key);
        }
        entries_.push_front({key, std::move(value), size});
        index_.emplace(key, entries_.begin());
        return entries_.front().value;
    }

private:
    struct Entry {
        Key key;
        Value value;
        std::size_t size;
    };

    std::list<Entry> entries_;  ///< the most recently used first
    std::map<Key, typename std::list<Entry>::iterator> index_;
    std::size_t capacity_;
    std::size_t size_ = 0;
};

}  // namespace tabulon::platform
