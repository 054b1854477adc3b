// The constants of the compound file format.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/ascii.h"

namespace Ledgerloom::compound {

constexpr std::array<std::uint8_t, 8> kSignature{0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr std::size_t kClassIdSize = 16;
constexpr std::uint16_t kLittleEndianMark = 0xFFFE;

// Sector sizes as powers of two: of version 3, of version 4, and within the mini stream.
constexpr int kSmallSectorShift = 9;
constexpr int kLargeSectorShift = 12;
constexpr int kMiniSectorShift = 6;
constexpr std::size_t kMiniSectorSize = 1 << kMiniSectorShift;
/// Streams shorter than this lie in the mini stream.
constexpr std::size_t kMiniStreamCutoff = 4096;

/// The header lists this many sectors of the allocation table; index sectors list the rest.
constexpr std::size_t kHeaderIndexSize = 109;
constexpr std::size_t kSectorNumberSize = 4;

// What the allocation table holds in place of a next sector.
constexpr std::uint32_t kIndexSector = 0xFFFFFFFC;
constexpr std::uint32_t kTableSector = 0xFFFFFFFD;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;

constexpr std::size_t kEntrySize = 128;
constexpr std::size_t kEntryNameSize = 64;
/// An entry's class id, state bits and two times.
constexpr std::size_t kEntryUnusedSize = kClassIdSize + 4 + 8 + 8;
constexpr std::uint32_t kNoEntry = 0xFFFFFFFF;
enum class EntryType : std::uint8_t { Unused = 0, Stream = 2, Root = 5 };

/// The order of a directory: by length, then without regard to case.
inline bool nameLess(std::u16string_view a, std::u16string_view b) {
    const auto upper = tabulon::toAsciiUpper<char16_t>;
    if (a.size() != b.size()) return a.size() < b.size();
    return std::ranges::lexicographical_compare(a, b, {}, upper, upper);
}

}  // namespace Ledgerloom::compound
