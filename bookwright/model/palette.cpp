// The colour palette and its PALETTE record.
#include <bookwright/palette.h>

#include <cstdlib>

#include "bookwright/base/checks.h"
#include "bookwright/biff/record_writer.h"

namespace Ledgerloom {
namespace {

// Holds the colours as 0xRRGGBB values behind public indexes that start at ctBlack, finds the
// nearest entry for a given colour, and moves the table to and from the PALETTE record. A palette
// starts with these defaults. Its save writes a record only if modified_ is set, while read
// overwrites the entries in place.
constexpr std::array kDefaultColors{
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
    0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
    0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
    0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
    0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
    0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,
};

constexpr BitField kRed{16, 8};
constexpr BitField kGreen{8, 8};
constexpr BitField kBlue{0, 8};
constexpr std::size_t kStoredColorSize = 4;

// Checks a public index and turns it into a position in colors_, so that ctBlack becomes 0.
std::size_t entryOf(int index, std::string_view where) {
    return inRange(index, Palette::ctBlack, Palette::ctGray80, where) - Palette::ctBlack;
}

}  // namespace

Palette::Palette() : colors_(kDefaultColors) {}

std::unique_ptr<Palette> Palette::clone() const {
    return std::make_unique<Palette>(*this);
}

// Picks the entry with the smallest sum of red, green and blue differences. The first of equal
// entries wins: (0, 0, 255) gives ctBlack + 4, although entry 31 holds the same blue.
int Palette::getColorIndex(int red, int green, int blue) const {
    const auto distance = [&](int color) {
        // Widening to 64 bits first keeps the subtraction from overflowing for extreme arguments.
        return std::abs(std::int64_t{red} - kRed.unpack(color)) +
               std::abs(std::int64_t{green} - kGreen.unpack(color)) +
               std::abs(std::int64_t{blue} - kBlue.unpack(color));
    };
    return ctBlack +
           static_cast<int>(std::ranges::min_element(colors_, {}, distance) - colors_.begin());
}

int Palette::getColor(int index) const {
    return colors_[entryOf(index, "Palette.getColor : ")];
}

void Palette::setColor(int index, int rgb) {
    markModified();
    colors_[entryOf(index, "Palette.setColor : ")] = rgb;
}

int Palette::save(LLOutputStream& out, bool sizeOnly) const {
    Bytes bytes;
    if (modified_) {
        Record record(bytes, RecordId::Palette);
        record.u16(colors_.size());
        // Each colour takes four bytes, the last one zero, so the count and 56 colours make a body
        // of 226 bytes.
        for (const int color : colors_)
            record.u8(kRed.unpack(color)).u8(kGreen.unpack(color)).u8(kBlue.unpack(color)).u8(0);
    }
    return emit(out, bytes, sizeOnly);
}

void Palette::read(LLInputStream& in) {
    const std::size_t count = ByteCursor(readExactly(in, 2)).little<std::uint16_t>();
    // Surplus colours are read too, which leaves the stream behind the whole list: a count of 60
    // reads 240 bytes and uses the first 224. A smaller count leaves the remaining entries as they
    // were.
    const Bytes stored = readExactly(in, count * kStoredColorSize);
    for (std::size_t i = 0; i < std::min(count, colors_.size()); ++i) {
        const ByteView rgb = ByteView(stored).subspan(i * kStoredColorSize);
        colors_[i] = static_cast<int>(kRed.pack(rgb[0]) | kGreen.pack(rgb[1]) | kBlue.pack(rgb[2]));
    }
}

}  // namespace Ledgerloom
