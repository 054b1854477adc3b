// Stencils, colour keys, explicit masks and soft masks.
#include "platform/contentex/images/image_decoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <numeric>
#include <utility>

#include "platform/contentex/images/image_samples.h"
#include "platform/pictor/jpeg_file.h"
#include "platform/pictor/raster_conversion.h"

namespace tabulon::platform {
namespace {

constexpr std::uint8_t kOpaque = 255;

bool isInverted(const ImageSource& source) {
    const CObj& decode = source.entry("Decode", "D");
    return decode[0].number(0) > decode[1].number(1);
}

/// A sample scaled to a byte.
unsigned levelOf(const ImageSamples& samples, ByteView row, std::size_t sample) {
    return samples.bits == 8
               ? row[sample]
               : unpackSample(row, sample, samples.bits) * kOpaque / samples.maximum();
}

/// One component of the pixels nearest to those of a picture of `size`, which is no smaller.
Bytes nearestPlane(const ImageSamples& samples, std::size_t component, bool inverted,
                   PixelSize size) {
    const auto width = static_cast<std::size_t>(size.width);
    const auto height = static_cast<std::size_t>(size.height);
    std::vector<std::size_t> columns(width);
    for (std::size_t x = 0; x < width; ++x)
        columns[x] = nearestSource(x, width, samples.width) * samples.components + component;
    Bytes plane(width * height);
    auto out = plane.begin();
    for (std::size_t y = 0; y < height; ++y) {
        const ByteView row =
            ByteView(samples.data)
                .subspan(nearestSource(y, height, samples.height) * samples.rowSize(),
                         samples.rowSize());
        for (const std::size_t sample : columns) {
            const unsigned level = levelOf(samples, row, sample);
            *out++ = static_cast<std::uint8_t>(inverted ? kOpaque - level : level);
        }
    }
    return plane;
}

/// The first and the end of the source pixels in a row or column that pixel `index` of `count`
/// stands for: the nearest one when the picture is enlarged, and all that it covers when it is
/// reduced.
std::pair<std::size_t, std::size_t> coveredSources(std::size_t index, std::size_t count,
                                                   std::size_t sourceCount) {
    if (count >= sourceCount) {
        const std::size_t nearest = nearestSource(index, count, sourceCount);
        return {nearest, nearest + 1};
    }
    return {index * sourceCount / count, (index + 1) * sourceCount / count};
}

/// The eight samples of a byte of one bit each, the highest first.
constexpr std::array<std::array<std::uint8_t, 8>, 256> kBitsOfByte = [] {
    std::array<std::array<std::uint8_t, 8>, 256> bits{};
    for (unsigned byte = 0; byte < bits.size(); ++byte)
        for (unsigned k = 0; k < 8; ++k) bits[byte][k] = byte >> (7 - k) & 1;
    return bits;
}();

/// Adds one component of each pixel of a row of samples to `sums`.
void addRow(const ImageSamples& samples, ByteView row, std::size_t component,
            std::span<std::size_t> sums) {
    if (samples.components == 1 && samples.bits == 8) {
        for (std::size_t x = 0; x < sums.size(); ++x) sums[x] += row[x];
    } else {
        for (std::size_t x = 0; x < sums.size(); ++x)
            sums[x] += unpackSample(row, x * samples.components + component, samples.bits);
    }
}

/// The eight samples of a byte of one bit each, the highest first, as the bytes of a word in the
/// order of memory.
constexpr std::array<std::uint64_t, 256> kBitLanes = [] {
    std::array<std::uint64_t, 256> lanes{};
    for (unsigned byte = 0; byte < lanes.size(); ++byte)
        lanes[byte] = std::bit_cast<std::uint64_t>(kBitsOfByte[byte]);
    return lanes;
}();

/// So many rows of samples of one bit can be counted a byte a column.
constexpr std::size_t kMostCountedRows = 255;

/// For samples of one bit and at most kMostCountedRows rows: how many are set in each column,
/// a byte each. The rows are added eight columns at a time.
ByteView countBitRows(const ImageSamples& samples, std::pair<std::size_t, std::size_t> rows,
                      std::vector<std::uint64_t>& lanes) {
    lanes.assign(samples.rowSize(), 0);
    for (std::size_t source = rows.first; source < rows.second; ++source) {
        const std::uint8_t* row = &samples.data[source * samples.rowSize()];
        for (std::size_t i = 0; i < lanes.size(); ++i) lanes[i] += kBitLanes[row[i]];
    }
    return {reinterpret_cast<const std::uint8_t*>(lanes.data()), samples.rowSize() * 8};
}

/// The byte that the mean of samples stands for, from their sum and the largest that it could be.
/// A picture reduced by a small factor has few of those largest sums, whose levels are looked up
/// rather than divided for each pixel.
class MeanLevels {
public:
    explicit MeanLevels(bool inverted) : inverted_(inverted) {}

    std::uint8_t of(std::size_t sum, std::size_t whole) {
        const std::uint8_t* levels = table(whole);
        return levels != nullptr ? levels[sum] : level(sum, whole);
    }
    /// The levels of the sums from 0 to `whole`, if they are looked up.
    const std::uint8_t* table(std::size_t whole) {
        if (whole >= kTabled) return nullptr;
        Bytes& table = tables_[whole];
        if (table.empty()) {
            table.resize(whole + 1);
            for (std::size_t k = 0; k <= whole; ++k) table[k] = level(k, whole);
        }
        return table.data();
    }

private:
    static constexpr std::size_t kTabled = 1024;

    std::uint8_t level(std::size_t sum, std::size_t whole) const {
        const auto mean = static_cast<std::uint8_t>((sum * kOpaque + whole / 2) / whole);
        return static_cast<std::uint8_t>(inverted_ ? kOpaque - mean : mean);
    }

    bool inverted_;
    std::array<Bytes, kTabled> tables_;
};

/// One component of a picture of `size`, scaled to a byte. Where the picture is smaller than the
/// samples, each of its pixels is the mean of those it covers, so that a line finer than a pixel
/// still shows. Each row of samples is read once, also where several rows of the picture show it.
Bytes planeOf(const ImageSamples& samples, std::size_t component, bool inverted, PixelSize size) {
    if (size.width >= samples.width && size.height >= samples.height)
        return nearestPlane(samples, component, inverted, size);
    const auto width = static_cast<std::size_t>(size.width);
    const auto height = static_cast<std::size_t>(size.height);
    std::vector<std::pair<std::size_t, std::size_t>> columns(width);
    for (std::size_t x = 0; x < width; ++x) columns[x] = coveredSources(x, width, samples.width);
    std::vector<std::size_t> sums(samples.width);
    std::vector<std::uint64_t> lanes;
    std::size_t widest = 0;
    for (const auto& [first, end] : columns) widest = std::max(widest, end - first);
    std::vector<const std::uint8_t*> rowTables(widest + 1);
    MeanLevels levels(inverted);
    Bytes plane(width * height);
    std::pair<std::size_t, std::size_t> previous;
    for (std::size_t y = 0; y < height; ++y) {
        const auto rows = coveredSources(y, height, samples.height);
        const auto out = plane.begin() + static_cast<std::ptrdiff_t>(y * width);
        if (y > 0 && rows == previous) {
            std::copy(out - static_cast<std::ptrdiff_t>(width), out, out);
            continue;
        }
        previous = rows;
        const auto levelAt = [&](std::size_t x, std::size_t sum) {
            const std::size_t whole = (rows.second - rows.first) *
                                      (columns[x].second - columns[x].first) * samples.maximum();
            out[static_cast<std::ptrdiff_t>(x)] = levels.of(sum, whole);
        };
        if (samples.components == 1 && samples.bits == 1 &&
            rows.second - rows.first <= kMostCountedRows) {
            const ByteView counts = countBitRows(samples, rows, lanes);
            // The tables of the row's levels, by the width of a span of columns.
            std::ranges::fill(rowTables, nullptr);
            for (std::size_t x = 0; x < width; ++x) {
                const auto [first, end] = columns[x];
                std::size_t sum = 0;
                for (std::size_t k = first; k < end; ++k) sum += counts[k];
                const std::uint8_t*& table = rowTables[end - first];
                if (table == nullptr)
                    table = levels.table((rows.second - rows.first) * (end - first));
                if (table == nullptr) {
                    levelAt(x, sum);
                } else {
                    out[static_cast<std::ptrdiff_t>(x)] = table[sum];
                }
            }
            continue;
        }
        std::ranges::fill(sums, 0);
        for (std::size_t source = rows.first; source < rows.second; ++source) {
            addRow(samples,
                   ByteView(samples.data).subspan(source * samples.rowSize(), samples.rowSize()),
                   component, sums);
        }
        for (std::size_t x = 0; x < width; ++x)
            levelAt(x, std::accumulate(sums.begin() + columns[x].first,
                                       sums.begin() + columns[x].second, std::size_t{0}));
    }
    return plane;
}

Bytes planeOf(const ImageSamples& samples, std::size_t component, bool inverted) {
    return planeOf(samples, component, inverted, {samples.width, samples.height});
}

/// Where a stencil is 0 it paints; a soft mask hides there.
bool hidesAtZero(const ImageSource& mask, bool isSoft) {
    return isInverted(mask) == isSoft;
}

/// The opacity of each pixel of a stencil of one bit a sample that is kept at its own size.
Bytes stencilPlane(const ImageSamples& samples, bool paintsAtZero) {
    std::array<std::array<std::uint8_t, 8>, 256> unpacked{};
    for (unsigned byte = 0; byte < unpacked.size(); ++byte)
        for (unsigned k = 0; k < 8; ++k)
            unpacked[byte][k] = kBitsOfByte[byte][k] == (paintsAtZero ? 0 : 1) ? kOpaque : 0;
    const auto width = static_cast<std::size_t>(samples.width);
    Bytes plane(width * samples.height);
    auto out = plane.begin();
    for (int y = 0; y < samples.height; ++y) {
        const ByteView row =
            ByteView(samples.data).subspan(y * samples.rowSize(), samples.rowSize());
        for (std::size_t x = 0; x < width; x += 8) {
            const std::size_t count = std::min<std::size_t>(8, width - x);
            out = std::copy_n(unpacked[row[x / 8]].begin(), count, out);
        }
    }
    return plane;
}

/// A stencil is kept no finer than its placement shows.
PixelSize stencilSize(const ImageSource& source) {
    const PixelSize own{source.width(), source.height()};
    const PixelSize limit = source.shown.value_or(own);
    return {std::max(1, std::min(own.width, limit.width)),
            std::max(1, std::min(own.height, limit.height))};
}

/// A stencil of one colour whose pixels have the opacities of `levels`, each level an index of its
/// own: few levels need few bits, as when a stencil is reduced by a small factor.
Raster reducedStencil(Bytes levels, PixelSize size, RgbColour ink) {
    std::array<bool, kOpaque + 1> isUsed{};
    for (const std::uint8_t level : levels) isUsed[level] = true;
    std::array<std::uint8_t, kOpaque + 1> indexOf{};
    std::size_t count = 0;
    for (std::size_t level = 0; level < isUsed.size(); ++level)
        if (isUsed[level]) indexOf[level] = static_cast<std::uint8_t>(count++);
    int bits = 1;
    while (std::size_t{1} << bits < count) bits *= 2;
    Raster raster = Raster::blank(size.width, size.height, ColourModel::Palette, bits);
    raster.palette.assign(count, ink);
    const auto width = static_cast<std::size_t>(size.width);
    // A byte holds 8, 4, 2 or 1 indexes, so shifts stand for divisions.
    const int perByteShift = std::countr_zero(8U / static_cast<unsigned>(bits));
    const std::size_t lastInByte = (std::size_t{1} << perByteShift) - 1;
    for (int y = 0; y < size.height; ++y) {
        const std::span<std::uint8_t> row = raster.row(y);
        const std::uint8_t* level = &levels[y * width];
        for (std::size_t x = 0; x < width; ++x)
            row[x >> perByteShift] |= static_cast<std::uint8_t>(
                indexOf[level[x]] << (bits * static_cast<int>(lastInByte - (x & lastInByte))));
    }
    raster.alpha = std::move(levels);
    return raster;
}

/// The samples stay as indexes into two colours, which keeps a scanned page small. A stencil that
/// is reduced has the share of its samples that paint as each pixel's index and opacity, so that
/// a line finer than a pixel still shows.
DecodedImage decodeStencil(const ImageSource& source) {
    constexpr RgbColour kPaper{255, 255, 255};
    ImageSamples samples = ImageSamples::read(source, 1);
    if (samples.components != 1 || samples.bits > 8)
        throw ContentError("an image cannot be decoded");
    const RgbColour ink = toRgbColour(source.stencilColour);
    const bool paintsAtZero = !isInverted(source);
    const PixelSize size = stencilSize(source);
    if (size.width < samples.width || size.height < samples.height)
        return {reducedStencil(planeOf(samples, 0, paintsAtZero, size), size, ink),
                samples.incomplete};
    Raster raster{.width = samples.width,
                  .height = samples.height,
                  .model = ColourModel::Palette,
                  .bitsPerComponent = samples.bits,
                  .alpha = samples.bits == 1 ? stencilPlane(samples, paintsAtZero)
                                             : planeOf(samples, 0, paintsAtZero)};
    raster.samples = std::move(samples.data);
    raster.palette.assign(samples.maximum() + 1, ink);
    (paintsAtZero ? raster.palette.back() : raster.palette.front()) = kPaper;
    return {std::move(raster), samples.incomplete};
}

/// `ranges` holds the lowest and highest hidden sample of each component.
Bytes colourKeyAlpha(const ImageSamples& samples, std::span<const double> ranges) {
    Bytes alpha;
    samples.forEachPixel([&](ByteView row, std::size_t first) {
        bool hidden = true;
        for (std::size_t i = 0; hidden && std::cmp_less(i, samples.components); ++i) {
            const unsigned sample = unpackSample(row, first + i, samples.bits);
            hidden = sample >= ranges[2 * i] && sample <= ranges[2 * i + 1];
        }
        alpha.push_back(hidden ? 0 : kOpaque);
    });
    return alpha;
}

Bytes ownAlpha(const ImageSource& source, const ImageSamples& samples) {
    const std::vector<double> colourKey = source.object["Mask"].numbers();
    if (std::cmp_greater_equal(colourKey.size(), 2 * samples.components))
        return colourKeyAlpha(samples, colourKey);
    if (samples.hasAlpha && source.object["SMaskInData"].integer() != 0)
        return planeOf(samples, samples.components - 1, false);
    return {};
}

/// Takes the colours of a soft mask's /Matte apart from that colour again (ISO 32000-1, 11.6.5.3),
/// since the alpha that goes with them is not multiplied in.
void separateFromMatte(Raster& raster, RgbColour matte) {
    raster = toRgb(std::move(raster));
    const std::array<int, 3> background{matte.red, matte.green, matte.blue};
    for (std::size_t pixel = 0; pixel < raster.alpha.size(); ++pixel) {
        const int alpha = raster.alpha[pixel];
        if (alpha == 0) continue;
        for (std::size_t i = 0; i < background.size(); ++i) {
            std::uint8_t& sample = raster.samples[3 * pixel + i];
            const int unblended = background[i] + (sample - background[i]) * kOpaque / alpha;
            sample = static_cast<std::uint8_t>(std::clamp(unblended, 0, int{kOpaque}));
        }
    }
}

/// The size of a picture with a mask of its own size. The finer of the two gives it, since scans
/// keep their sharp text in the mask; but a picture is not enlarged past what its placement shows.
PixelSize maskedSize(PixelSize picture, PixelSize mask, const std::optional<PixelSize>& shown) {
    const auto kept = [](int ownSide, int maskSide, int shownSide) {
        return std::max(ownSide, std::min(maskSide, shownSide));
    };
    const PixelSize limit = shown.value_or(mask);
    return {kept(picture.width, mask.width, limit.width),
            kept(picture.height, mask.height, limit.height)};
}

/// The size of a masked picture as the mask's dictionary states it, before the mask is read.
PixelSize statedMaskedSize(PixelSize picture, const CObj& mask,
                           const std::optional<PixelSize>& shown) {
    return maskedSize(picture, {mask["Width"].integer(1), mask["Height"].integer(1)}, shown);
}

/// A soft mask outranks a stencil mask; a colour key is not a stream, and no mask here.
struct MaskEntry {
    const CObj& mask;
    bool isSoft;
};

MaskEntry maskOf(const ImageSource& source) {
    const CObj& soft = source.object["SMask"];
    return soft.isStream() ? MaskEntry{soft, true} : MaskEntry{source.object["Mask"], false};
}

void applyMask(DecodedImage& image, const ImageSource& source, const CObj& mask, bool isSoft,
               MaskSamples& masks) {
    // The picture is held to the same limit when its mask makes it larger, and refused before any
    // work when its mask's dictionary already tells that it would be too large. The alpha plane
    // has a byte a pixel of its own.
    const int bits = image.raster.bitsPerPixel();
    const PixelSize picture{image.raster.width, image.raster.height};
    const PixelSize stated = statedMaskedSize(picture, mask, source.shown);
    checkRasterSize(stated.width, stated.height, bits);
    const ImageSource maskSource{.object = mask};
    const std::shared_ptr<const ImageSamples> read = masks.read(maskSource);
    const ImageSamples& opacity = *read;
    const PixelSize size = maskedSize(picture, {opacity.width, opacity.height}, source.shown);
    checkRasterSize(size.width, size.height, bits);
    Bytes alpha = planeOf(opacity, 0, hidesAtZero(maskSource, isSoft), size);
    image.raster = resized(std::move(image.raster), size.width, size.height);
    image.raster.alpha = std::move(alpha);
    image.incomplete = image.incomplete || opacity.incomplete;
}

std::optional<ColourSpace> statedSpace(const ImageSource& source) {
    const CObj& space = source.entry("ColorSpace", "CS");
    if (space.isNull()) return std::nullopt;
    return ColourSpace::load(space, source.resources);
}

/// Only a mask of the picture's own size can have been blended in.
std::optional<RgbColour> matteOf(const ImageSource& source, const CObj& mask) {
    if (mask["Width"].integer() != source.width() || mask["Height"].integer() != source.height())
        return std::nullopt;
    const std::vector<double> matte = mask["Matte"].numbers();
    const std::optional<ColourSpace> space = statedSpace(source);
    if (!space || matte.size() != space->components()) return std::nullopt;
    return toRgbColour(space->toRgb(matte));
}

DecodedImage decodeColours(const ImageSource& source) {
    std::optional<ColourSpace> space = statedSpace(source);
    ImageSamples samples = ImageSamples::read(source, space ? space->components() : 1);
    // A codec's own count of components outranks the dictionary.
    const std::size_t colours = std::max(samples.components - (samples.hasAlpha ? 1 : 0), 1);
    if (!space || (space->components() != colours &&
                   std::cmp_not_equal(space->components(), samples.components)))
        space = ColourSpace::device(colours == 2 ? 1 : colours);

    Bytes alpha = ownAlpha(source, samples);
    DecodedImage image{.incomplete = samples.incomplete};
    image.raster = colourise(std::move(samples), *space, source.entry("Decode", "D").numbers());
    image.raster.alpha = std::move(alpha);
    return image;
}

bool hasPlainColours(const ImageSource& source, int components) {
    const std::vector<double> decode = source.entry("Decode", "D").numbers();
    for (std::size_t i = 0; i < decode.size(); ++i)
        if (decode[i] != static_cast<double>(i % 2)) return false;
    const auto space = statedSpace(source);
    return !space || space->family() == ColourSpace::device(components).family();
}

}  // namespace

std::shared_ptr<const ImageSamples> MaskSamples::read(const ImageSource& mask) {
    const VELLUM::CObjRef reference = mask.object.reference();
    if (samples_ && reference.number != 0 && reference == reference_) return samples_;
    samples_ = std::make_shared<const ImageSamples>(ImageSamples::read(mask, 1));
    reference_ = reference;
    return samples_;
}

DecodedImage decodeImage(const ImageSource& source, MaskSamples& masks) {
    if (source.isStencil()) return decodeStencil(source);
    DecodedImage image = decodeColours(source);
    if (const auto [mask, isSoft] = maskOf(source); mask.isStream()) {
        try {
            applyMask(image, source, mask, isSoft, masks);
            if (const auto matte = isSoft ? matteOf(source, mask) : std::nullopt)
                separateFromMatte(image.raster, *matte);
        } catch (const std::runtime_error&) {
            image.incomplete = true;
        }
    }
    if (std::ranges::all_of(image.raster.alpha, [](auto level) { return level == kOpaque; }))
        image.raster.alpha.clear();
    return image;
}

PixelSize keptSize(const ImageSource& source) {
    const PixelSize picture{source.width(), source.height()};
    if (source.isStencil()) return stencilSize(source);
    const CObj& mask = maskOf(source).mask;
    return mask.isStream() ? statedMaskedSize(picture, mask, source.shown) : picture;
}

std::optional<Bytes> plainJpegOf(const ImageSource& source) {
    const CObj& object = source.object;
    if (VELLUM::CFilter(object).last() != VELLUM::FilterKind::Dct || source.isStencil() ||
        !object["SMask"].isNull() || !object["Mask"].isNull() ||
        object["DecodeParms"]["ColorTransform"].integer(1) == 0)
        return std::nullopt;
    VELLUM::Decoded file = source.decode({.stopBefore = VELLUM::FilterKind::Dct});
    const auto header = readJpegHeader(file.data);
    if (!header || !header->common || header->height == 0 ||
        (header->components != 1 && header->components != 3) ||
        !hasPlainColours(source, header->components))
        return std::nullopt;
    return std::move(file.data);
}

bool isSolidStencil(const ImageSource& source) {
    constexpr int kMaxSide = 8;
    constexpr std::size_t kMaxBytes = 1024;
    const auto isShort = [](int side) { return side >= 1 && side <= kMaxSide; };
    if (!source.isStencil() || !isShort(source.width()) || !isShort(source.height())) return false;
    const Bytes rows = source.decode({.maxDecodedSize = kMaxBytes}).data;
    const unsigned used = 0xFF00U >> source.width() & 0xFF;
    const unsigned painted = isInverted(source) ? used : 0;
    return std::ssize(rows) >= source.height() &&
           std::all_of(rows.begin(), rows.begin() + source.height(),
                       [&](std::uint8_t row) { return (row & used) == painted; });
}

}  // namespace tabulon::platform
