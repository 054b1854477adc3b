// Writing and reading the little-endian fields that every structure of the file is made of.
#pragma once

#include <bookwright/streams.h>

#include <algorithm>
#include <bit>

#include "common/byte_cursor.h"
#include "common/bytes.h"

namespace Ledgerloom {

using tabulon::ByteCursor;
using tabulon::Bytes;
using tabulon::ByteView;

/// Appends fields to a buffer. Of an integer, the low bits that fit the field are written.
class Fields {
public:
    explicit Fields(Bytes& out) : out_(out) {}

    Fields& u8(std::uint64_t value) { return little<std::uint8_t>(value); }
    Fields& u16(std::uint64_t value) { return little<std::uint16_t>(value); }
    Fields& u32(std::uint64_t value) { return little<std::uint32_t>(value); }
    Fields& f64(double value) { return little<std::uint64_t>(std::bit_cast<std::uint64_t>(value)); }

    Fields& bytes(ByteView bytes) {
        tabulon::append(out_, bytes);
        return *this;
    }

    Fields& fill(std::size_t count, std::uint8_t byte = 0) {
        out_.insert(out_.end(), count, byte);
        return *this;
    }

    /// UTF-16 units. Half a surrogate pair makes readers reject the file, so it becomes U+FFFD.
    Fields& utf16(std::u16string_view text);

protected:
    Bytes& out_;

private:
    template <typename T>
    Fields& little(std::uint64_t value) {
        tabulon::appendLittle<T>(out_, static_cast<T>(value));
        return *this;
    }
};

inline std::uint16_t readUInt16(ByteCursor& in) {
    return in.little<std::uint16_t>();
}

inline std::uint32_t readUInt32(ByteCursor& in) {
    return in.little<std::uint32_t>();
}

inline double readDouble(ByteCursor& in) {
    return std::bit_cast<double>(in.little<std::uint64_t>());
}

/// UTF-16 units up to the first NUL, or all of them.
std::u16string terminatedUtf16(ByteView bytes);

/// The next `count` bytes; throws LoadFailed if there are fewer.
Bytes readExactly(LLInputStream& in, std::size_t count);
Bytes readToEnd(LLInputStream& in);

/// Writes `bytes`, unless only their size is asked for, and returns that size.
int emit(LLOutputStream& out, ByteView bytes, bool sizeOnly);

/// A group of bits within a field.
struct BitField {
    int shift;
    int width;

    [[nodiscard]] constexpr std::uint32_t pack(int value) const {
        return (value & mask()) << shift;
    }
    [[nodiscard]] constexpr int unpack(std::uint32_t field) const {
        return field >> shift & mask();
    }
    [[nodiscard]] constexpr std::uint32_t mask() const { return (1U << width) - 1; }
};

/// `value` without its fraction, within the limits; the lower one for a NaN. What falls short of a
/// whole number only by rounding, as 199 / 20.0 * 20 may, counts as that number.
inline int truncated(double value, int lowest, int highest) {
    constexpr double kRoundingSlack = 1e-4;
    if (!(value > lowest)) return lowest;
    value += value < 0 ? -kRoundingSlack : kRoundingSlack;
    return static_cast<int>(std::clamp<double>(value, lowest, highest));
}

}  // namespace Ledgerloom
