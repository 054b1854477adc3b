// The page onto which immediate regions are drawn (ITU-T T.88, 7.4.8 to 7.4.10 and 8.2).
#pragma once

#include "common/byte_cursor.h"
#include "pagewalker/decoders/jbig2/bitmap.h"

namespace jbig2 {

// The field that starts every region segment (7.4.1).
struct RegionInformation {
    explicit RegionInformation(tabulon::ByteCursor& data);

    std::int64_t width;
    std::int64_t height;
    std::int64_t x;
    std::int64_t y;
    Combination combination;
};

class Page {
public:
    // From the data of a page information segment.
    Page(tabulon::ByteCursor data, Budget& budget);

    const Jbig2Bitmap& bitmap() const { return bitmap_; }

    // Makes sure that a page of unknown height has the rows of a region.
    void cover(const RegionInformation& place);
    void draw(const Jbig2Bitmap& region, const RegionInformation& place);
    void endStripe(std::int64_t lastRow);
    Jbig2Bitmap finish() &&;

private:
    struct Information;

    Page(const Information& information, Budget& budget);
    void useRows(std::int64_t count);

    Budget& budget_;
    bool heightUnknown_;
    bool startsBlack_;
    Jbig2Bitmap bitmap_;
    std::int64_t rowsUsed_ = 0;
    bool stripeEnded_ = false;
};

}  // namespace jbig2
