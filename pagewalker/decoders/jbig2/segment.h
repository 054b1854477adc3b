// Splitting an embedded JBIG2 stream into segments (ITU-T T.88, 7.2).
#pragma once

#include <optional>

#include "common/byte_cursor.h"
#include "pagewalker/decoders/jbig2/bitmap.h"

namespace jbig2 {

// A region's type is that of its intermediate form, plus 2 when immediate, plus 3 when lossless
// too.
enum class SegmentType {
    SymbolDictionary = 0,
    TextRegion = 4,
    PatternDictionary = 16,
    HalftoneRegion = 20,
    GenericRegion = 36,
    RefinementRegion = 40,
    PageInformation = 48,
    EndOfPage = 49,
    EndOfStripe = 50,
    EndOfFile = 51,
    Table = 53,
};

struct Segment {
    std::uint32_t number = 0;
    SegmentType type{};
    bool immediate = false;  // a region that goes straight onto the page
    std::vector<std::uint32_t> references;
    ByteView data;
    // The real height of a generic region whose length was not known beforehand (7.2.7).
    std::optional<std::uint32_t> rowCount;
};

// Nothing when too little is left for a header. Throws TruncatedInput for a segment cut short.
std::optional<Segment> readSegment(tabulon::ByteCursor& stream);

}  // namespace jbig2
