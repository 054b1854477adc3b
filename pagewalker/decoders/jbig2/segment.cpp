// Splitting an embedded JBIG2 stream into segments.
#include "pagewalker/decoders/jbig2/segment.h"

#include "pagewalker/decoders/jbig2/generic_region.h"

namespace jbig2 {
namespace {

using tabulon::ByteCursor;

// Number 4, flags 1, reference count 1, page 1 and length 4 bytes, without any references.
constexpr std::size_t kShortestHeader = 11;
constexpr std::uint32_t kUnknownLength = 0xFFFFFFFF;

// Folds the immediate forms of a region into one type: the codes 38 and 39 both mask to 36. Other
// types keep their whole code, so 50 stays 50 although its bit 1 is set.
void setType(Segment& segment, unsigned code) {
    const auto family = static_cast<SegmentType>(code & ~3U);
    segment.immediate =
        (code & 2) != 0 &&
        (family == SegmentType::TextRegion || family == SegmentType::HalftoneRegion ||
         family == SegmentType::GenericRegion || family == SegmentType::RefinementRegion);
    segment.type = segment.immediate ? family : static_cast<SegmentType>(code);
}

std::size_t readReferenceCount(ByteCursor& stream) {
    constexpr unsigned kLongForm = 7;
    constexpr std::uint32_t kLongCountMask = 0x1FFFFFFF;
    const unsigned shortCount = stream.u8() >> 5;
    if (shortCount != kLongForm) return shortCount;
    // The long form is a four-byte field that includes the byte just read, so step back over it.
    stream.seek(stream.position() - 1);
    const std::size_t count = stream.big<std::uint32_t>() & kLongCountMask;
    // One bit per reference and one for the segment itself, rounded up to bytes: 7 references take
    // 1 byte, 8 take 2.
    stream.skip((count + 8) / 8);  // the retention bits
    return count;
}

std::uint32_t readReference(ByteCursor& stream, std::uint32_t ownNumber) {
    // The segment's own number decides how wide its references are: one, two or four bytes.
    if (ownNumber <= 256) return stream.u8();
    return ownNumber <= 65536 ? stream.big<std::uint16_t>() : stream.big<std::uint32_t>();
}

// The length of a generic region's data up to and including its end marker.
std::size_t measureGenericRegion(ByteCursor data) {
    constexpr std::size_t kRegionInformationSize = 17;
    const std::size_t start = data.position();
    data.skip(kRegionInformationSize);
    const unsigned flags = data.u8();
    const bool mmr = (flags & 1) != 0;
    // Called only to step over the adaptive pixels, so that the search cannot match inside them.
    if (!mmr) Jbig2GenericRegion::withTemplate(flags >> 1 & 3).readAdaptivePixels(data);
    // The explicit length is needed because the MMR marker consists of zero bytes, which would end
    // a C string.
    const std::string_view marker(mmr ? "\x00\x00" : "\xFF\xAC", 2);
    const std::size_t found = tabulon::asText(data.rest()).find(marker);
    require(found != std::string_view::npos);
    // For MMR data with the marker 40 bytes in, this is 18 + 40 + 2 = 60.
    return data.position() - start + found + marker.size();
}

}  // namespace

std::optional<Segment> readSegment(ByteCursor& stream) {
    // Too few bytes for a header count as the end of the stream, not as a failure.
    if (stream.remaining() < kShortestHeader) return std::nullopt;
    Segment segment;
    segment.number = stream.big<std::uint32_t>();
    const unsigned flags = stream.u8();
    setType(segment, flags & 0x3F);
    for (std::size_t left = readReferenceCount(stream); left > 0; --left)
        segment.references.push_back(readReference(stream, segment.number));
    const bool longPageNumber = (flags & 0x40) != 0;
    // The page number is passed over, not kept.
    stream.skip(longPageNumber ? 4 : 1);

    const auto length = stream.big<std::uint32_t>();
    if (length == kUnknownLength && segment.type == SegmentType::GenericRegion) {
        segment.data = stream.take(measureGenericRegion(stream));
        // The row count follows the data only when the length was unknown, and must be consumed to
        // reach the next segment.
        segment.rowCount = stream.big<std::uint32_t>();
    } else {
        segment.data = stream.take(length);
    }
    return segment;
}

}  // namespace jbig2
