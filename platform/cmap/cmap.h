// CMaps (ISO 32000-1, 9.7.5 and 9.10.3): character codes to CIDs, and codes or CIDs to Unicode.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "platform/cmap/range_map.h"

namespace tabulon::platform {

/// One to four bytes of a string, as a big-endian number.
struct CharacterCode {
    static constexpr std::size_t kMaxLength = 4;

    std::uint32_t value = 0;
    std::size_t length = 0;

    /// `bytes` has at most kMaxLength.
    static CharacterCode of(ByteView bytes);
    /// Codes of one value but different lengths have different keys.
    std::uint64_t key() const { return std::uint64_t{length} << 32 | value; }
};

/// A character collection, such as Adobe, Japan1, 4.
struct CidSystemInfo {
    std::string registry;
    std::string ordering;
    int supplement = 0;
};

/// Immutable once made, so one CMap can serve many documents and threads.
class CMap {
public:
    /// Mappings beyond this many are ignored.
    static constexpr std::size_t kMaxMappings = std::size_t{1} << 20;

    /// Reads a CMap file. It never fails: what cannot be understood is left out. Codes that it
    /// does not map go to the predefined CMap that it names with `usecmap`, or else to `parent`.
    static CMap parse(ByteView data, std::shared_ptr<const CMap> parent = nullptr);

    /// Two-byte codes that are their own CIDs.
    static CMap identity(bool vertical);

    bool vertical() const { return vertical_; }
    const CidSystemInfo& systemInfo() const { return systemInfo_; }

    /// The code with which `bytes`, which is not empty, begins. Bytes outside every code space
    /// still make a code, so that reading always advances.
    CharacterCode firstCode(ByteView bytes) const;

    /// 0 for a code that is not mapped.
    std::uint32_t cid(CharacterCode code) const;

    /// What a ToUnicode map, or a collection's map from CIDs, gives for a code of any length.
    std::optional<std::u16string> unicode(std::uint32_t code) const;

    /// Codes of `low.length` bytes, each byte within the bytes of `low` and `high` there.
    struct CodeSpace {
        CharacterCode low;
        CharacterCode high;

        /// How many leading bytes of `bytes` lie in this space, each in its own range.
        std::size_t matchingBytes(ByteView bytes) const;
    };

    /// Shorter codes first.
    const std::vector<CodeSpace>& codeSpaces() const { return codeSpaces_; }

private:
    friend class CMapParser;

    bool vertical_ = false;
    CidSystemInfo systemInfo_;
    std::vector<CodeSpace> codeSpaces_;  ///< the parent's included
    RangeMap<std::uint32_t> cids_;
    RangeMap<std::u16string> texts_;
    std::shared_ptr<const CMap> parent_;
};

}  // namespace tabulon::platform
