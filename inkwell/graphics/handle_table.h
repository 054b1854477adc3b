// Records that the caller addresses by handles, which count from 1.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <utility>

#include "inkwell/core/error.h"

namespace inkwell {

/// Records keep their address. A handle that names none gives `kBadHandle`.
template <class Record, PL_ERROR kBadHandle>
class HandleTable {
public:
    int add(Record record) {
        records_.push_back(std::move(record));
        return static_cast<int>(records_.size());
    }

    bool contains(std::int64_t handle) const {
        return handle >= 1 && handle <= std::ssize(records_);
    }
    Record& at(std::int64_t handle) { return records_[indexOf(handle)]; }
    const Record& at(std::int64_t handle) const { return records_[indexOf(handle)]; }

    auto begin() const { return records_.begin(); }
    auto end() const { return records_.end(); }

private:
    std::size_t indexOf(std::int64_t handle) const {
        if (!contains(handle)) throw WriteError(kBadHandle);
        return static_cast<std::size_t>(handle - 1);
    }

    std::deque<Record> records_;
};

/// A HandleTable in which equal records share the first one's handle. `Record::identity()` gives a
/// tuple of references to what counts, which must hold no NaN and never change.
template <class Record, PL_ERROR kBadHandle>
class SharingTable : public HandleTable<Record, kBadHandle> {
public:
    /// A record that is new goes through `complete` first, which may refuse it by throwing.
    template <class Complete>
    int findOrAdd(Record record, Complete&& complete) {
        if (const auto found = handles_.find(&record); found != handles_.end())
            return found->second;
        complete(record);
        const int handle = this->add(std::move(record));
        handles_.emplace(&this->at(handle), handle);
        return handle;
    }

private:
    struct ByIdentity {
        bool operator()(const Record* a, const Record* b) const {
            return a->identity() < b->identity();
        }
    };

    std::map<const Record*, int, ByIdentity> handles_;
};

}  // namespace inkwell
