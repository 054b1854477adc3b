// The page onto which immediate regions are drawn.
#include "pagewalker/decoders/jbig2/page.h"

#include <algorithm>

namespace jbig2 {

// The members are declared in the order of the data, which is the order they are read in. Position
// is signed, and 64 bits leave room to add it to the size.
RegionInformation::RegionInformation(tabulon::ByteCursor& data)
    : width(data.big<std::uint32_t>()),
      height(data.big<std::uint32_t>()),
      x(data.big<std::int32_t>()),
      y(data.big<std::int32_t>()),
      combination(toCombination(data.u8() & 7)) {}

struct Page::Information {
    explicit Information(tabulon::ByteCursor data)
        : width(data.big<std::uint32_t>()), height(data.big<std::uint32_t>()) {
        data.skip(2 * sizeof(std::uint32_t));  // the resolution
        startsBlack = (data.u8() & 4) != 0;
        // The low 15 bits are the height; the top bit is a separate flag.
        maxStripeHeight = data.big<std::uint16_t>() & 0x7FFF;
    }

    bool heightUnknown() const { return height == 0xFFFFFFFF; }

    std::uint32_t width;
    std::uint32_t height;
    bool startsBlack = false;
    std::uint32_t maxStripeHeight = 0;
};

Page::Page(tabulon::ByteCursor data, Budget& budget) : Page(Information(data), budget) {}

// A page of unknown height starts with one stripe's rows and grows in useRows().
Page::Page(const Information& information, Budget& budget)
    : budget_(budget),
      heightUnknown_(information.heightUnknown()),
      startsBlack_(information.startsBlack),
      bitmap_(information.width, heightUnknown_ ? information.maxStripeHeight : information.height,
              budget, startsBlack_) {}

// Keeps the furthest row reached. Only a page of unknown height grows; otherwise the bitmap keeps
// its size.
void Page::useRows(std::int64_t count) {
    rowsUsed_ = std::max(rowsUsed_, count);
    if (heightUnknown_ && count > bitmap_.height()) bitmap_.setHeight(count, startsBlack_, budget_);
}

void Page::cover(const RegionInformation& place) {
    useRows(place.y + place.height);
}

void Page::draw(const Jbig2Bitmap& region, const RegionInformation& place) {
    cover(place);
    bitmap_.combine(place.x, place.y, region, place.combination);
}

void Page::endStripe(std::int64_t lastRow) {
    // `lastRow` counts from 0, hence the addition.
    useRows(lastRow + 1);
    stripeEnded_ = true;
}

Jbig2Bitmap Page::finish() && {
    // Trims rows that no stripe or region reached: with a maximum of 100 and a stripe ending at
    // row 59, 60 rows remain.
    if (heightUnknown_ && stripeEnded_ && rowsUsed_ < bitmap_.height())
        bitmap_.setHeight(rowsUsed_, startsBlack_, budget_);
    return std::move(bitmap_);
}

}  // namespace jbig2
