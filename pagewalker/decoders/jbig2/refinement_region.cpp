// The generic refinement region decoding procedure.
#include "pagewalker/decoders/jbig2/refinement_region.h"

namespace jbig2 {
namespace {

// Only the reference pixel under the current one is black (figure 14).
constexpr std::array<unsigned, 2> kTypicalContexts{0x100, 0x080};

// Three neighbouring pixels of a row, the rightmost in the lowest bit.
class Triple {
public:
    // The first advance() centres it on `x`.
    Triple(const Jbig2Bitmap& bitmap, std::int64_t x, std::int64_t y)
        : bitmap_(bitmap), x_(x), y_(y), bits_(bitmap.pixel(x - 1, y) << 1 | bitmap.pixel(x, y)) {}

    // Shifts in the pixel to the right of the new centre and drops the leftmost. The constructor
    // loads only x - 1 and x, so one call must come before the first use.
    unsigned advance() { return bits_ = (bits_ << 1 | bitmap_.pixel(++x_, y_)) & 7; }

private:
    const Jbig2Bitmap& bitmap_;
    std::int64_t x_;
    std::int64_t y_;
    unsigned bits_;
};

// What surrounds the current pixel: `left` is a single bit, and the others are three bits each
// from a Triple.
struct Neighbourhood {
    unsigned left;
    unsigned above;
    unsigned referenceAbove;
    unsigned referenceLevel;
    unsigned referenceBelow;

    // True if all nine reference pixels have one colour: no bit set in any row, or all bits set in
    // every row.
    bool isUniform() const {
        return (referenceAbove | referenceLevel | referenceBelow) == 0 ||
               (referenceAbove & referenceLevel & referenceBelow) == 7;
    }

    // Packs 13 bits. The reference pixel under the current one lands in bit 8, which is the 0x100
    // of kTypicalContexts; a change of layout must change both.
    unsigned template0(unsigned adaptive, unsigned adaptiveInReference) const {
        return left | (above & 3) << 1 | adaptive << 3 | referenceBelow << 4 | referenceLevel << 7 |
               (referenceAbove & 3) << 10 | adaptiveInReference << 12;
    }

    // Packs 10 bits, with the reference's centre in bit 7, matching 0x080.
    unsigned template1() const {
        return left | above << 1 | (referenceBelow & 3) << 4 | referenceLevel << 6 |
               (referenceAbove >> 1 & 1) << 9;
    }
};

unsigned pixelAt(const Jbig2Bitmap& bitmap, std::int64_t x, std::int64_t y, Offset offset) {
    return bitmap.pixel(x + offset.x, y + offset.y);
}

}  // namespace

void Jbig2RefinementRegion::readAdaptivePixels(tabulon::ByteCursor& data) {
    // Depends on templateNumber being set already. Template 1 consumes no bytes here.
    if (templateNumber != 0) return;
    adaptiveInRegion = Offset::read(data);
    adaptiveInReference = Offset::read(data);
}

void Jbig2RefinementRegion::decode(Jbig2Bitmap& region, const Reference& reference,
                                   Jbig2ArithDecoder& decoder, Statistics& statistics) const {
    // Carried from row to row, since the decoded bit toggles it: the bits 1, 0, 1 switch
    // prediction on, leave it on, and switch it off.
    unsigned predicted = 0;
    for (int y = 0; y < region.height(); ++y) {
        if (typicalPrediction)
            predicted ^= decoder.decode(statistics[kTypicalContexts[templateNumber]]);
        // The reference's position is given in the result's coordinates, so subtracting it leads
        // back into the reference.
        const std::int64_t referenceY = y - reference.y;
        Triple above(region, 0, y - 1);
        Triple referenceAbove(reference.bitmap, -reference.x, referenceY - 1);
        Triple referenceLevel(reference.bitmap, -reference.x, referenceY);
        Triple referenceBelow(reference.bitmap, -reference.x, referenceY + 1);
        unsigned pixel = 0;
        for (int x = 0; x < region.width(); ++x) {
            // All the windows advance for every pixel, even a predicted one that takes no bit from
            // the decoder. Otherwise they would lag behind x.
            const Neighbourhood near{pixel, above.advance(), referenceAbove.advance(),
                                     referenceLevel.advance(), referenceBelow.advance()};
            if (predicted != 0 && near.isUniform()) {
                // The nine pixels are alike, so any bit gives the colour.
                pixel = near.referenceLevel & 1;
            } else if (templateNumber == 0) {
                pixel = decoder.decode(statistics[near.template0(
                    pixelAt(region, x, y, adaptiveInRegion),
                    pixelAt(reference.bitmap, x - reference.x, referenceY, adaptiveInReference))]);
            } else {
                pixel = decoder.decode(statistics[near.template1()]);
            }
            // Written at once, because the row below and the adaptive pixel read the region while
            // it is being filled.
            if (pixel != 0) region.blacken(x, y);
        }
    }
}

}  // namespace jbig2
