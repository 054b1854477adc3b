// From an image's filters to samples, and from samples to colours.
#include "platform/contentex/images/image_samples.h"

#include <bit>
#include <utility>

namespace tabulon::platform {
namespace {

using Family = ColourSpace::Family;

/// Steps of colour conversion that one image may take.
constexpr std::size_t kMaxConversionWork = 500'000'000;
/// What one conversion costs besides the steps of its space.
constexpr std::size_t kConversionOverhead = 20;

/// Image codecs state their own size. Other filters need not go far beyond the dictionary's, and
/// neither need JBIG2, whose page may be wider than the image but whose work grows with the limit:
/// a few bytes of its arithmetic code can ask for a page of any size, many times over.
std::size_t decodingLimit(const ImageSource& source, const ImageSamples& stated) {
    using Kind = VELLUM::FilterKind;
    // Slack on top of four times the stated size, so that a tiny image still has room for surplus
    // output. An image of 10 rows of 10 bytes may decode to 400 + 65,536 bytes.
    constexpr std::size_t kMargin = 64 << 10;
    const Kind last = VELLUM::CFilter(source.object).last();
    const bool sizedByDictionary = stated.width > 0 && stated.height > 0;
    if (last == Kind::Dct || last == Kind::Jpx || last == Kind::CcittFax ||
        (last == Kind::Jbig2 && !sizedByDictionary))
        return kMaxRasterBytes;
    if (last == Kind::Jbig2) {
        checkRasterSize(stated.width, stated.height, 1);
        return 4 * packedSize(stated.width, 1) * stated.height + kMargin;
    }
    // These filters report no depth of their own here, so the dictionary's must be plausible
    // before it enters the size check and the product below.
    if (stated.bits < 1 || stated.bits > 16) throw ContentError("an image cannot be decoded");
    checkRasterSize(stated.width, stated.height, stated.bits * stated.components);
    return 4 * stated.rowSize() * stated.height + kMargin;
}

/// Pads or cuts the rows of a decoder that worked at another width.
void fitRows(ImageSamples& samples, std::size_t storedRowSize) {
    const std::size_t rowSize = samples.rowSize();
    // A stored row size of 0 would never shorten `rest`, so it is turned away along with rows that
    // already fit.
    if (storedRowSize == rowSize || storedRowSize == 0) return;
    Bytes fitted;
    ByteView rest = samples.data;
    for (int y = 0; y < samples.height && rest.size() >= storedRowSize; ++y) {
        append(fitted, rest.first(std::min(rowSize, storedRowSize)));
        // Cuts nothing, since at most rowSize bytes were appended, but fills a short row up with
        // 0xFF. With 3 bytes stored and 4 wanted, each row gains one byte; with 5 stored, the
        // fifth is skipped by the subspan below. A last row that is cut off is dropped, and
        // ImageSamples::read then finds the data short.
        fitted.resize((y + 1) * rowSize, 0xFF);
        rest = rest.subspan(storedRowSize);
    }
    samples.data = std::move(fitted);
}

std::vector<double> defaultDecode(const ColourSpace& space, unsigned maximum) {
    // An index must come through unscaled: with a range from 0 to the maximum, sample 7 maps to 7.
    if (space.family() == Family::Indexed) return {0, static_cast<double>(maximum)};
    std::vector<double> decode;
    for (std::size_t i = 0; i < space.components(); ++i)
        decode.insert(decode.end(), {space.interval(i).low, space.interval(i).high});
    return decode;
}

/// Converts the samples of single pixels, and remembers the latest results.
class PixelConverter {
public:
    PixelConverter(const ColourSpace& space, std::vector<double> decode, int bits)
        : space_(space), decode_(std::move(decode)), bits_(bits), values_(space.components()) {}

    RgbColour convert(ByteView row, std::size_t first) {
        // The leading 1 keeps a key from being 0, the key of an unused slot. Three 8-bit zeros
        // give 1 << 24, so a first black pixel is not taken for a remembered one.
        std::uint64_t key = 1;
        for (std::size_t i = 0; i < values_.size(); ++i)
            key = key << bits_ | unpackSample(row, first + i, bits_);
        // With 64 or more sample bits the leading 1 has been shifted out and the key is no longer
        // unique, as for four components of 16 bits. Such pixels are converted each time.
        if (values_.size() * bits_ >= 64) return compute(row, first);
        // The top 16 bits of the product choose one of 65,536 slots. Pixels that share a slot
        // replace each other, and the comparison of whole keys keeps one from getting the other's
        // colour.
        Memo& memo = memos_[key * 0x9E3779B97F4A7C15 >> (64 - kMemoBits)];
        if (memo.key != key) memo = {key, compute(row, first)};
        return memo.colour;
    }

private:
    static constexpr int kMemoBits = 16;

    struct Memo {
        std::uint64_t key = 0;
        RgbColour colour;
    };

    RgbColour compute(ByteView row, std::size_t first) {
        // Only conversions that are really computed count, so a large picture of few colours stays
        // cheap. At a cost of 100 each, five million are allowed.
        work_ += cost_;
        if (work_ > kMaxConversionWork) throw ContentError("an image's colours are too intricate");
        const double maximum = (1U << bits_) - 1;
        // Maps 0 to the low end of the component's Decode pair and the maximum to the high end: 51
        // of 255 with the pair 0 and 1 gives 0.2.
        for (std::size_t i = 0; i < values_.size(); ++i)
            values_[i] = decode_[2 * i] + (decode_[2 * i + 1] - decode_[2 * i]) *
                                              unpackSample(row, first + i, bits_) / maximum;
        return toRgbColour(space_.toRgb(values_));
    }

    // Held by reference, so the space must outlive the converter. It must also stay declared
    // before values_ and cost_, which are initialised from it.
    const ColourSpace& space_;
    std::vector<double> decode_;
    int bits_;
    std::vector<double> values_;
    std::vector<Memo> memos_ = std::vector<Memo>(std::size_t{1} << kMemoBits);
    std::size_t cost_ = space_.cost() + kConversionOverhead;
    std::size_t work_ = 0;
};

Raster adopt(ImageSamples samples, ColourModel model) {
    return {.width = samples.width,
            .height = samples.height,
            .model = model,
            .bitsPerComponent = samples.bits,
            .samples = std::move(samples.data)};
}

Raster withPalette(ImageSamples samples, const ColourSpace& space, double low, double high) {
    // Read before the samples are moved away.
    const unsigned maximum = samples.maximum();
    Raster raster = adopt(std::move(samples), ColourModel::Palette);
    // One entry for each possible sample, so that no sample can index past the palette. With a
    // maximum of 3 and a range from 0 to 1 the entries stand for 0, 1/3, 2/3 and 1.
    for (unsigned sample = 0; sample <= maximum; ++sample) {
        const double value = low + (high - low) * sample / maximum;
        raster.palette.push_back(toRgbColour(space.toRgb({&value, 1})));
    }
    return raster;
}

std::optional<ColourModel> deviceModel(const ColourSpace& space) {
    switch (space.family()) {
    case Family::Gray: return ColourModel::Gray;
    case Family::Rgb: return ColourModel::Rgb;
    case Family::Cmyk: return ColourModel::Cmyk;
    default: return std::nullopt;
    }
}

bool isInverse(std::span<const double> decode) {
    for (std::size_t i = 0; i < decode.size(); ++i)
        if (decode[i] != (i % 2 == 0 ? 1 : 0)) return false;
    return true;
}

}  // namespace

ImageSamples ImageSamples::read(const ImageSource& source, std::size_t components) {
    ImageSamples samples{source.width(), source.height(), source.bitsPerComponent(),
                         static_cast<int>(components)};
    VELLUM::Decoded decoded = source.decode({.maxDecodedSize = decodingLimit(source, samples)});
    // No data at all is an error, while data that merely ends early is padded below and marked
    // incomplete.
    if (decoded.data.empty()) throw ContentError("an image cannot be decoded");
    const auto& found = decoded.image;
    if (found) {
        samples.bits = found->bitsPerComponent;
        samples.components = found->components;
        samples.hasAlpha = found->hasAlpha;
        // Fax and JBIG2 rows are often wider than the image; other codecs know their size best.
        if (found->bitsPerComponent > 1 || samples.width <= 0 || samples.height <= 0) {
            samples.width = found->width;
            samples.height = found->height;
        }
    }
    // Checked after the codec's values have replaced the dictionary's, since either may be
    // unusable. Depths of 1, 2, 4, 8 and 16 pass; 0 has no bit set and fails.
    if (samples.bits > 16 || !std::has_single_bit(static_cast<unsigned>(samples.bits)) ||
        samples.bits < 0 || samples.components < 1)
        throw ContentError("an image cannot be decoded");
    // The size may now be the codec's, which decodingLimit did not see, and the resize below
    // allocates by it.
    checkRasterSize(samples.width, samples.height, samples.bits * samples.components);

    samples.data = std::move(decoded.data);
    if (found)
        fitRows(samples, packedSize(std::size_t(found->width) * samples.components, samples.bits));
    const std::size_t size = samples.rowSize() * samples.height;
    // Must be noted before the resize, which hides the shortage by filling with 0xFF. Surplus data
    // is cut off there without a mark.
    samples.incomplete = samples.data.size() < size;
    samples.data.resize(size, 0xFF);
    return samples;
}

RgbColour toRgbColour(const ContentColor& colour) {
    const auto level = [](float value) {
        return static_cast<std::uint8_t>(std::lrint(value * 255));
    };
    return {level(colour.red), level(colour.green), level(colour.blue)};
}

Raster colourise(ImageSamples samples, const ColourSpace& space, std::vector<double> decode) {
    const std::vector<double> standard = defaultDecode(space, samples.maximum());
    // A Decode array with too few numbers is dropped whole rather than completed: four numbers for
    // three components give the standard six. Surplus numbers are cut off next.
    if (decode.size() < standard.size()) decode = standard;
    decode.resize(standard.size());

    const auto model = deviceModel(space);
    // The counts must agree because the samples are adopted as they lie; an extra alpha sample in
    // each pixel would shift the colours.
    if (model && std::cmp_equal(samples.components, space.components()) &&
        (decode == standard || isInverse(decode))) {
        // Flipping the bits turns a sample into the maximum less itself at any depth: of two bits,
        // 01 becomes 10, which is 3 - 1. So the inverse needs no unpacking.
        if (decode != standard)
            for (std::uint8_t& byte : samples.data) byte = ~byte;
        return adopt(std::move(samples), *model);
    }
    // At most 256 conversions, however large the picture, and the samples stay packed.
    if (samples.components == 1 && samples.bits <= 8)
        return withPalette(std::move(samples), space, decode[0], decode[1]);

    Raster raster = Raster::blank(samples.width, samples.height, ColourModel::Rgb, 8);
    PixelConverter converter(space, std::move(decode), samples.bits);
    auto out = raster.samples.begin();
    // Pixels must arrive in row order, since `out` just advances. The converter reads as many
    // samples as the space has components, so an alpha sample after them is passed over.
    samples.forEachPixel([&](ByteView row, std::size_t first) {
        const RgbColour colour = converter.convert(row, first);
        *out++ = colour.red;
        *out++ = colour.green;
        *out++ = colour.blue;
    });
    return raster;
}

}  // namespace tabulon::platform
