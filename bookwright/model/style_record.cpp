// The XF record, in which a style is stored.
#include <bookwright/resource.h>
#include <bookwright/style.h>

#include "bookwright/base/checks.h"
#include "bookwright/biff/record_writer.h"

namespace Ledgerloom {
namespace {

/// The body of the record.
struct Xf {
    // Eight fields of 16 bits and one of 32 bits: 8 * 2 + 4 = 20 bytes.
    static constexpr std::size_t kSize = 20;

    // The members stand in file order, which readXf relies on. Giving them one common type lets a
    // single kind of member pointer in EdgeFields reach any of them.
    std::uint32_t font, format, protection, alignment, attributes;
    std::uint32_t lines, sideColors, colors, fill;  // only `colors` has 32 bits in the file
};

// protection
constexpr BitField kLocked{0, 1};
constexpr BitField kHidden{1, 1};
// Covers bit 2 and bits 4 to 15, leaving bits 0 and 1 to kLocked and kHidden. A locked style
// therefore stores 0xFFF5.
constexpr std::uint32_t kStyleWithoutParent = 0xFFF4;
// alignment
constexpr BitField kHorizontal{0, 3};
constexpr BitField kWrap{3, 1};
constexpr BitField kVertical{4, 3};
constexpr BitField kRotation{8, 8};
// attributes
constexpr BitField kIndent{0, 4};
constexpr BitField kShrink{4, 1};
// The upper byte, in which the six kUses flags lie. Indent and shrink sit below it and are not
// part of a style's art.
constexpr std::uint32_t kArtMask = 0xFF00;
constexpr BitField kUsesFormat{10, 1};
constexpr BitField kUsesFont{11, 1};
constexpr BitField kUsesAlignment{12, 1};
constexpr BitField kUsesBorders{13, 1};
constexpr BitField kUsesFill{14, 1};
constexpr BitField kUsesProtection{15, 1};
// sideColors
constexpr BitField kHasFallingDiagonal{14, 1};
constexpr BitField kHasRisingDiagonal{15, 1};
// colors
constexpr BitField kDiagonalColor{14, 7};
constexpr BitField kDiagonalLine{21, 4};
constexpr BitField kPattern{26, 6};
// fill
constexpr BitField kForeColor{0, 7};
constexpr BitField kBackColor{7, 7};

// Says where the record keeps the line and colour of one edge. Packing and unpacking both walk
// kEdges, so a change to the table affects both directions alike.
struct EdgeFields {
    Style::Edge edge;
    BitField line;
    std::uint32_t Xf::*colorWord;
    BitField color;
};

constexpr std::array<EdgeFields, 4> kEdges{{
    {Style::LeftEdge, {0, 4}, &Xf::sideColors, {0, 7}},
    {Style::RightEdge, {4, 4}, &Xf::sideColors, {7, 7}},
    {Style::TopEdge, {8, 4}, &Xf::colors, {0, 7}},
    {Style::BottomEdge, {12, 4}, &Xf::colors, {7, 7}},
}};

/// The file counts clockwise rotations on from 90. The mapping is its own inverse.
int mirroredRotation(int degrees) {
    // With a maxRotation of 90, -30 becomes 90 + 30 = 120, and 120 becomes -30 again on reading.
    const bool unchanged =
        degrees == Style::stackedText || (degrees >= 0 && degrees <= Style::maxRotation);
    return unchanged ? degrees : Style::maxRotation - degrees;
}

int storedRotation(int orientation) {
    // Has to come before the clamp, which would turn the marker into an ordinary angle.
    if (orientation == Style::stackedText) return orientation;
    // Init and read store orientations unchecked, so they are limited here: -200 is taken as -90
    // and stored as 180.
    return mirroredRotation(std::clamp(orientation, -Style::maxRotation, Style::maxRotation));
}

// Adds to the words with |=, so the border fields of xf have to be zero on entry.
void packBorders(Xf& xf, const Style::Borders& borders) {
    for (const EdgeFields& fields : kEdges) {
        xf.lines |= fields.line.pack(borders[fields.edge].get_LineStyle());
        xf.*fields.colorWord |= fields.color.pack(borders[fields.edge].get_Color());
    }
    const bool falling = borders[Style::FallingDiagonal].get_LineStyle() != Border::NoLine;
    const bool rising = borders[Style::RisingDiagonal].get_LineStyle() != Border::NoLine;
    // The record has room for one diagonal line and colour. The falling diagonal supplies them
    // unless only the rising one is drawn; if both are drawn, the rising one reads back with the
    // falling one's line and colour.
    const Border& diagonal =
        borders[rising && !falling ? Style::RisingDiagonal : Style::FallingDiagonal];
    xf.sideColors |= kHasFallingDiagonal.pack(falling) | kHasRisingDiagonal.pack(rising);
    xf.colors |=
        kDiagonalColor.pack(diagonal.get_Color()) | kDiagonalLine.pack(diagonal.get_LineStyle());
}

Style::Borders unpackBorders(const Xf& xf) {
    Style::Borders borders;
    for (const EdgeFields& fields : kEdges) {
        // The line style goes first because set_LineStyle may replace a colour of 0, and the
        // stored colour has to win. It also refuses a line value beyond SlantedDashDot.
        borders[fields.edge].set_LineStyle(fields.line.unpack(xf.lines));
        borders[fields.edge].set_Color(fields.color.unpack(xf.*fields.colorWord));
    }
    // A diagonal that is not drawn keeps the colour that the record holds for it, so that a style
    // reads back equal to the one that was saved.
    const auto diagonal = [&](BitField present) {
        Border border(kDiagonalColor.unpack(xf.colors), Border::NoLine);
        if (present.unpack(xf.sideColors) != 0)
            border.set_LineStyle(kDiagonalLine.unpack(xf.colors));
        return border;
    };
    borders[Style::FallingDiagonal] = diagonal(kHasFallingDiagonal);
    borders[Style::RisingDiagonal] = diagonal(kHasRisingDiagonal);
    return borders;
}

/// `xf` holds everything but the pattern so far.
std::uint32_t usedAttributes(const Style& style, const Xf& xf) {
    // An art that was set explicitly is written as it is; only computedArt has the flags derived
    // from the fields.
    if (style.get_Art() != Style::computedArt) return style.get_Art() & kArtMask;
    return kUsesFormat.pack(xf.format != 0) | kUsesFont.pack(xf.font != 0) |
           kUsesAlignment.pack((xf.alignment & ~kRotation.pack(-1)) != 0) |
           kUsesBorders.pack((xf.lines | xf.sideColors | xf.colors) != 0) |
           kUsesFill.pack(xf.fill != 0) |
           kUsesProtection.pack(!style.isLocked() || style.isHidden());
}

Xf readXf(LLInputStream& in) {
    const Bytes body = readExactly(in, Xf::kSize);
    ByteCursor fields(body);
    const auto word = [&] { return readUInt16(fields); };
    // The elements of a braced list are evaluated from left to right, so the words are taken in
    // file order. Arguments of an ordinary call would not guarantee that.
    return {word(), word(), word(), word(), word(), word(), word(), readUInt32(fields), word()};
}

}  // namespace

// Writes fontIndex_ and formatIndex_ as they stand and not the font or format text, so both
// indexes have to be assigned beforehand.
int Style::save(LLOutputStream& out, bool sizeOnly) const {
    Xf xf{.font = fontIndex_, .format = formatIndex_};
    xf.protection =
        kLocked.pack(locked_) | kHidden.pack(hidden_) | (styleXf_ ? kStyleWithoutParent : 0);
    xf.alignment = kHorizontal.pack(horzAlignment_) | kWrap.pack(control_ == Wrap) |
                   kVertical.pack(vertAlignment_) | kRotation.pack(storedRotation(orientation_));
    xf.fill = kForeColor.pack(foreColor_) | kBackColor.pack(backColor_);
    packBorders(xf, borders_);
    // Clamping stores an indent of 20 as 15; cutting it to four bits would leave 4.
    xf.attributes = kIndent.pack(std::clamp<int>(indent_, 0, kIndent.mask())) |
                    kShrink.pack(control_ == ShrinkToFit) | usedAttributes(*this, xf);
    // The pattern shares a word with border fields. Added any earlier, it would make
    // usedAttributes report borders for a style that only has a pattern.
    xf.colors |= kPattern.pack(pattern_);

    Bytes bytes;
    {
        // The inner block ends the record's life before emit gets the bytes.
        Record record(bytes, RecordId::Xf);
        record.u16(xf.font).u16(xf.format).u16(xf.protection).u16(xf.alignment).u16(xf.attributes);
        record.u16(xf.lines).u16(xf.sideColors).u32(xf.colors).u16(xf.fill);
    }
    return emit(out, bytes, sizeOnly);
}

// Fills the members directly and not through the checked setters. The font still belongs to the
// resource, which therefore has to outlive the style's use of it.
std::unique_ptr<Style> Style::read(LLInputStream& in, const Resource& resource) {
    const Xf xf = readXf(in);
    Font* font = resource.findFont(xf.font);
    if (font == nullptr) failLoad("a cell format names a font that is not there");

    auto style = std::make_unique<Style>();
    style->font_.reset(font, false);
    // A format known to the resource is taken over as text, without its index. Otherwise an id
    // below kFirstUserFormatId is kept as an index, and any other unknown id is dropped, leaving
    // the default format.
    if (const FormatStruct* format = resource.findFormat(static_cast<int>(xf.format)))
        style->format_ = format->text;
    else if (xf.format < kFirstUserFormatId)
        style->formatIndex_ = static_cast<std::uint16_t>(xf.format);

    style->locked_ = kLocked.unpack(xf.protection) != 0;
    style->hidden_ = kHidden.unpack(xf.protection) != 0;
    // All bits of the mask have to be set; a cell format may have some of them in its parent
    // index.
    style->styleXf_ = (xf.protection & kStyleWithoutParent) == kStyleWithoutParent;
    style->horzAlignment_ = kHorizontal.unpack(xf.alignment);
    style->vertAlignment_ = kVertical.unpack(xf.alignment);
    style->orientation_ = mirroredRotation(kRotation.unpack(xf.alignment));
    if (kWrap.unpack(xf.alignment) != 0) style->control_ = Wrap;
    // Wrap and shrink are separate bits in the file but one value here, so shrink wins if both are
    // set.
    if (kShrink.unpack(xf.attributes) != 0) style->control_ = ShrinkToFit;
    style->indent_ = kIndent.unpack(xf.attributes);
    style->art_ = static_cast<int>(xf.attributes & kArtMask);
    style->borders_ = unpackBorders(xf);
    style->foreColor_ = kForeColor.unpack(xf.fill);
    style->backColor_ = kBackColor.unpack(xf.fill);
    style->pattern_ = kPattern.unpack(xf.colors);
    return style;
}

}  // namespace Ledgerloom
