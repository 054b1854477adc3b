// The generic region decoding procedure.
#include "pagewalker/decoders/jbig2/generic_region.h"

#include <algorithm>

#include "pagewalker/decoders/fax/fax_row_decoder.h"

namespace jbig2 {
namespace {

// The pixels that a template takes from one row, with the adaptive ones at their nominal places.
struct RowSpan {
    unsigned count;
    unsigned reach;  // how far right of the current pixel the last one lies

    constexpr unsigned mask() const { return (1U << count) - 1; }
};

// A context holds, from its lowest bit up, pixels of the current row and of the two above it.
struct Template {
    unsigned ownPixels;
    RowSpan above;
    RowSpan twoAbove;
    unsigned typicalContext;
    std::size_t adaptiveCount;
    std::array<Offset, 4> nominal;
    std::array<unsigned, 4> adaptiveBits;
};

constexpr std::array<Template, 4> kTemplates{{
    {4, {7, 3}, {5, 2}, 0x9B25, 4, {{{3, -1}, {-3, -1}, {2, -2}, {-2, -2}}}, {4, 10, 11, 15}},
    {3, {6, 3}, {4, 2}, 0x0795, 1, {{{3, -1}}}, {3}},
    {2, {5, 2}, {3, 1}, 0x00E5, 1, {{{2, -1}}}, {2}},
    {4, {6, 2}, {0, 0}, 0x0195, 1, {{{2, -1}}}, {4}},
}};

// Three bytes of a finished row, with the current one in the middle.
class RowWindow {
public:
    RowWindow(const Jbig2Bitmap& region, int y) : rest_(y >= 0 ? region.row(y) : ByteView()) {
        advance();
    }

    void advance() {
        bits_ <<= 8;
        if (rest_.empty()) return;
        bits_ |= rest_.front();
        rest_ = rest_.subspan(1);
    }

    // The pixels of `span` around pixel `bit` of the current byte.
    unsigned pixels(RowSpan span, int bit) const {
        return bits_ >> (15 - bit - span.reach) & span.mask();
    }

private:
    ByteView rest_;
    unsigned bits_ = 0;
};

// An adaptive pixel, read along one row of the region. Each row holds 0 after its last pixel, and
// the row being decoded reaches the bitmap a byte at a time.
class AdaptivePixel {
public:
    AdaptivePixel() = default;

    AdaptivePixel(const Jbig2Bitmap& region, int y, Offset offset, unsigned bit)
        : bit_(bit), shift_(offset.x & 7), byteOffset_(offset.x >> 3) {
        const std::int64_t row = std::int64_t{y} + offset.y;
        if (row < 0 || row >= region.height()) return;
        if (offset.y == 0 && offset.x >= 0) return;  // not decoded yet
        if (offset.y == 0 && offset.x >= -kRecentPixels) {
            recent_ = -offset.x - 1;
        } else {
            row_ = region.row(static_cast<int>(row));
        }
    }

    // Moves to byte `index` of the row being decoded.
    void startByte(std::int64_t index) {
        const std::int64_t first = index + byteOffset_;
        window_ = byteAt(first) << 8 | byteAt(first + 1);
    }

    // For pixel `bit` of the byte. Bit k of `recent` is the pixel k + 1 before it.
    unsigned pixel(int bit, unsigned recent) const {
        if (recent_ >= 0) return recent >> recent_ & 1;
        return window_ >> (15 - bit - shift_) & 1;
    }

    unsigned bit() const { return bit_; }

private:
    // The pixels of its own row that the decoder holds in a register.
    static constexpr int kRecentPixels = 32;

    unsigned byteAt(std::int64_t index) const {
        return index >= 0 && index < std::ssize(row_) ? row_[static_cast<std::size_t>(index)] : 0;
    }

    unsigned bit_ = 0;  // in the context
    int shift_ = 0;
    int byteOffset_ = 0;
    int recent_ = -1;  // which of the decoder's recent pixels it is, if it is one
    ByteView row_;     // empty for a pixel that is always 0
    unsigned window_ = 0;
};

template <std::size_t Count>
std::array<AdaptivePixel, Count> adaptivePixelsOf(const Jbig2GenericRegion& coding,
                                                  const Jbig2Bitmap& region, int y) {
    std::array<AdaptivePixel, Count> pixels;
    for (std::size_t i = 0; i < Count; ++i)
        pixels[i] = AdaptivePixel(region, y, coding.adaptivePixels[i],
                                  kTemplates[coding.templateNumber].adaptiveBits[i]);
    return pixels;
}

// A plain row has nominal adaptive pixels and skips nothing, as nearly all do.
template <unsigned Number, bool Plain>
void decodeRow(const Jbig2GenericRegion& coding, Jbig2Bitmap& region, int y,
               Jbig2ArithDecoder& sharedDecoder, Statistics& statistics) {
    constexpr Template kShape = kTemplates[Number];
    // Local copies can stay in registers.
    Jbig2ArithDecoder decoder = sharedDecoder;
    ContextState* const contexts = statistics.data();
    const int width = region.width();

    RowWindow above(region, y - 1);
    RowWindow twoAbove(region, y - 2);
    auto adaptive = adaptivePixelsOf<kShape.adaptiveCount>(coding, region, y);
    const Jbig2Bitmap* const skip = coding.skip;
    unsigned own = 0;
    int start = 0;
    for (std::uint8_t& byte : region.row(y)) {
        above.advance();
        twoAbove.advance();
        if constexpr (!Plain) {
            for (AdaptivePixel& pixel : adaptive) pixel.startByte(start / 8);
        }
        const int count = std::min(8, width - start);
        for (int bit = 0; bit < count; ++bit) {
            unsigned context = twoAbove.pixels(kShape.twoAbove, bit) << kShape.above.count;
            context = (context | above.pixels(kShape.above, bit)) << kShape.ownPixels;
            context |= own & ((1U << kShape.ownPixels) - 1);
            if constexpr (!Plain) {
                for (const AdaptivePixel& pixel : adaptive)
                    context = (context & ~(1U << pixel.bit())) | pixel.pixel(bit, own)
                                                                     << pixel.bit();
            }
            own <<= 1;
            if constexpr (!Plain) {
                if (skip != nullptr && skip->pixel(start + bit, y) != 0) continue;
            }
            own |= decoder.decode(contexts[context]);
        }
        byte = static_cast<std::uint8_t>(own << (8 - count));
        start += 8;
    }
    sharedDecoder = decoder;
}

template <bool Plain>
constexpr std::array kRowDecoders{decodeRow<0, Plain>, decodeRow<1, Plain>, decodeRow<2, Plain>,
                                  decodeRow<3, Plain>};

}  // namespace

Jbig2GenericRegion Jbig2GenericRegion::withTemplate(unsigned number) {
    return {.templateNumber = number, .adaptivePixels = kTemplates[number].nominal};
}

void Jbig2GenericRegion::readAdaptivePixels(tabulon::ByteCursor& data) {
    for (std::size_t i = 0; i < kTemplates[templateNumber].adaptiveCount; ++i)
        adaptivePixels[i] = Offset::read(data);
}

unsigned Jbig2GenericRegion::contextBits() const {
    const Template& shape = kTemplates[templateNumber];
    return shape.ownPixels + shape.above.count + shape.twoAbove.count;
}

void Jbig2GenericRegion::decode(Jbig2Bitmap& region, Jbig2ArithDecoder& decoder,
                                Statistics& statistics) const {
    const Template& shape = kTemplates[templateNumber];
    const bool plain = skip == nullptr && adaptivePixels == shape.nominal;
    const auto rowDecoder = (plain ? kRowDecoders<true> : kRowDecoders<false>)[templateNumber];
    unsigned repeatsRow = 0;
    for (int y = 0; y < region.height(); ++y) {
        if (typicalPrediction) repeatsRow ^= decoder.decode(statistics[shape.typicalContext]);
        if (repeatsRow == 0) {
            rowDecoder(*this, region, y, decoder, statistics);
        } else if (y > 0) {
            std::ranges::copy(region.row(y - 1), region.row(y).begin());
        }
    }
}

void decodeMmr(Jbig2Bitmap& region, tabulon::ByteCursor& data) {
    namespace fax = VELLUM::fax;
    static_assert(Jbig2Bitmap::kMaxSide <= fax::kMaxWidth);
    constexpr unsigned kEndOfBlock = 0x001001;
    constexpr unsigned kEndOfBlockBits = 24;
    if (region.width() == 0) return;

    tabulon::BitCursor bits(data.rest());
    fax::RowDecoder rows(bits, region.width());
    const auto atEndOfBlock = [&] { return bits.peek(kEndOfBlockBits) == kEndOfBlock; };
    for (int y = 0; y < region.height() && !atEndOfBlock(); ++y) {
        require(rows.decodeTwoDimensional());
        rows.line().paint(region.row(y), fax::Black);
    }
    if (atEndOfBlock()) bits.skip(kEndOfBlockBits);
    data.skip(bits.bytesUsed());
}

}  // namespace jbig2
