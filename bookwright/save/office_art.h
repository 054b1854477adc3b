// The records of the OfficeArt drawing format [MS-ODRAW], which BIFF8 embeds in its own.
#pragma once

#include <bookwright/length.h>

#include <climits>

#include "bookwright/base/fields.h"

namespace Ledgerloom {

/// A kind of record: its type, and the version that goes with it.
struct ArtRecord {
    std::uint16_t type;
    std::uint16_t version;
};

namespace art {

constexpr ArtRecord kDrawingGroupContainer{0xF000, 0xF};
constexpr ArtRecord kPictureStore{0xF001, 0xF};
constexpr ArtRecord kDrawingContainer{0xF002, 0xF};
constexpr ArtRecord kGroupContainer{0xF003, 0xF};
constexpr ArtRecord kShapeContainer{0xF004, 0xF};
constexpr ArtRecord kDrawingGroup{0xF006, 0};
constexpr ArtRecord kPictureEntry{0xF007, 2};
constexpr ArtRecord kDrawing{0xF008, 0};
constexpr ArtRecord kGroup{0xF009, 1};
constexpr ArtRecord kShape{0xF00A, 2};
constexpr ArtRecord kProperties{0xF00B, 3};
constexpr ArtRecord kClientAnchor{0xF010, 0};
constexpr ArtRecord kClientData{0xF011, 0};
constexpr ArtRecord kSplitMenuColors{0xF11E, 0};

constexpr std::size_t kHeaderSize = 8;
constexpr std::size_t kMaxInstance = 0xFFF;

constexpr std::uint16_t kLineWidthProperty = 0x01CB;
/// Added to a palette index to make a colour.
constexpr std::uint32_t kFromPalette = 0x08000000;

}  // namespace art

/// Returns a writer for the `length` bytes that must follow.
inline Fields writeOfficeArtHeader(Fields out, ArtRecord record, std::size_t instance,
                                   std::size_t length) {
    return out.u16(record.version | std::min(instance, art::kMaxInstance) << 4)
        .u16(record.type)
        .u32(length);
}

inline int toEmu(const Length& length) {
    constexpr double kEmuPerPoint = 12700;
    return truncated(length.points() * kEmuPerPoint, INT_MIN, INT_MAX);
}

}  // namespace Ledgerloom
