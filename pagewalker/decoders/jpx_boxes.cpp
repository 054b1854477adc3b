// The boxes of a JP2 file that OpenJPEG does not fully expose.
#include "pagewalker/decoders/jpx_boxes.h"

#include <algorithm>
#include <array>

#include "common/byte_cursor.h"

namespace VELLUM::jpx {
namespace {

using tabulon::ByteCursor;

// Walks length-prefixed boxes with a byte cursor, and reads or replaces the number that names a
// JP2 file's colour space. The searches rest on nextBox: findBox repeats it until a type matches,
// and enumeratedSpaceField nests two such searches to reach the colour field. The views handed
// back point into the caller's bytes, so they last no longer than those do. Reading and writing
// share one table, searched by number in one direction and by colour in the other.
struct EnumeratedSpace {
    ColourCode colour;
    std::uint32_t number;
};

// ITU-T T.801, table M.25.
constexpr std::array<EnumeratedSpace, 6> kEnumeratedSpaces{{
    {ColourCode::Cmyk, 12},
    {ColourCode::Ycck, 13},
    {ColourCode::Lab, 14},
    {ColourCode::Rgb, 16},
    {ColourCode::Gray, 17},
    {ColourCode::YCbCr, 18},
}};

struct Box {
    std::string_view type;
    ByteView contents;
};

// A box that claims more than there is ends with the data.
std::optional<Box> nextBox(ByteCursor& cursor) try {
    constexpr std::uint32_t kExtendedLength = 1;
    const std::size_t start = cursor.position();
    std::uint64_t length = cursor.big<std::uint32_t>();
    const std::string_view type = tabulon::asText(cursor.take(4));
    if (length == kExtendedLength) length = cursor.big<std::uint64_t>();
    const std::size_t header = cursor.position() - start;
    // The length counts the header, which takes 8 bytes, or 16 in the extended form, so a length
    // of 20 with a short header leaves 12 bytes of contents. A smaller value would wrap in the
    // subtraction below. Zero is exempt because it means that the box takes all that remains.
    if (length != 0 && length < header) return std::nullopt;
    const std::size_t size = length == 0 ? cursor.remaining() : length - header;
    return Box{type, cursor.take(std::min(size, cursor.remaining()))};
} catch (const tabulon::TruncatedInput&) {
    return std::nullopt;
}

ByteView findBox(ByteView boxes, std::string_view type) {
    ByteCursor cursor(boxes);
    while (const auto box = nextBox(cursor))
        if (box->type == type) return box->contents;
    return {};
}

// The four bytes of the number; empty when the colours are given in another way.
ByteView enumeratedSpaceField(ByteView file) {
    constexpr std::uint8_t kEnumeratedMethod = 1;
    constexpr std::size_t kOffset = 3;
    constexpr std::size_t kSize = 4;
    // Without the outer box the inner search runs over an empty view and finds nothing, so the one
    // size test below covers both absences.
    const ByteView colours = findBox(findBox(file, "jp2h"), "colr");
    if (colours.size() < kOffset + kSize || colours[0] != kEnumeratedMethod) return {};
    return colours.subspan(kOffset, kSize);
}

}  // namespace

bool isJp2File(ByteView data) {
    ByteCursor cursor(data);
    const auto signature = nextBox(cursor);
    if (!signature || signature->type != "jP  " || signature->contents.size() != 4) return false;
    const auto fileType = nextBox(cursor);
    return fileType && fileType->type == "ftyp" && fileType->contents.size() % 4 == 0;
}

ByteView codeStreamOf(ByteView file) {
    return findBox(file, "jp2c");
}

std::optional<ColourCode> readColourSpace(ByteView file) {
    const ByteView field = enumeratedSpaceField(file);
    if (field.empty()) return std::nullopt;
    const auto space = std::ranges::find(kEnumeratedSpaces, ByteCursor(field).big<std::uint32_t>(),
                                         &EnumeratedSpace::number);
    return space == kEnumeratedSpaces.end() ? std::nullopt : std::optional(space->colour);
}

void writeColourSpace(Bytes& file, ColourCode colour) {
    const ByteView field = enumeratedSpaceField(file);
    const auto space = std::ranges::find(kEnumeratedSpaces, colour, &EnumeratedSpace::colour);
    if (field.empty() || space == kEnumeratedSpaces.end()) return;
    Bytes number;
    tabulon::appendBig<std::uint32_t>(number, space->number);
    // The field is a view into this same file, so the pointer difference is its offset. Four bytes
    // replace four, and no box length has to change.
    std::ranges::copy(number, file.begin() + (field.data() - file.data()));
}

}  // namespace VELLUM::jpx
