// Pixel-by-pixel conversions of pictures.
#include "platform/pictor/raster_conversion.h"

#include <algorithm>
#include <array>

#include "common/ink_light.h"

namespace tabulon::platform {
namespace {

constexpr unsigned kFull = 255;

/// A picture of another size whose pixel (x, y) is the source's pixel at `sourceOf(x, y)`.
template <class SourceOf>
Raster rearranged(const Raster& source, int width, int height, SourceOf sourceOf) {
    Raster result = Raster::blank(width, height, source.model, source.bitsPerComponent);
    result.palette = source.palette;
    result.resolution = source.resolution;
    if (!source.alpha.empty()) result.alpha.reserve(result.pixelCount());

    const std::size_t sourceRowSize = source.rowSize();
    const int bits = source.bitsPerComponent;
    const std::size_t components = source.components();
    const std::size_t wholeBytes = bits >= 8 ? components * bits / 8 : 0;
    for (int y = 0; y < height; ++y) {
        const std::span<std::uint8_t> out = result.row(y);
        for (int x = 0; x < width; ++x) {
            const auto [fromX, fromY] = sourceOf(x, y);
            const ByteView in = ByteView(source.samples).subspan(fromY * sourceRowSize);
            for (std::size_t i = 0; i < wholeBytes; ++i)
                out[x * wholeBytes + i] = in[fromX * wholeBytes + i];
            for (std::size_t i = 0; wholeBytes == 0 && i < components; ++i)
                packSample(out, x * components + i, bits,
                           unpackSample(in, fromX * components + i, bits));
            if (!source.alpha.empty())
                result.alpha.push_back(source.alpha[fromY * source.width + fromX]);
        }
    }
    return result;
}

struct Position {
    std::size_t x;
    std::size_t y;
};

RgbColour directColour(const Raster& raster, ByteView row, std::size_t x) {
    const unsigned maximum = (1U << raster.bitsPerComponent) - 1;
    const auto component = [&](int index) {
        const std::size_t sample = x * raster.components() + index;
        return static_cast<std::uint8_t>(unpackSample(row, sample, raster.bitsPerComponent) *
                                         kFull / maximum);
    };
    if (raster.model == ColourModel::Gray) return {component(0), component(0), component(0)};
    if (raster.model == ColourModel::Rgb) return {component(0), component(1), component(2)};
    return rgbOfInks(component(0), component(1), component(2), component(3));
}

}  // namespace

Orientation Orientation::clockwise(int quarterTurns) {
    constexpr std::array<Orientation, 4> kTurns{
        {{}, {true, true, false}, {false, true, true}, {true, false, true}}};
    return kTurns[(quarterTurns % 4 + 4) % 4];
}

Raster oriented(Raster raster, Orientation orientation) {
    if (orientation.isUpright()) return raster;
    const int width = orientation.transposed ? raster.height : raster.width;
    const int height = orientation.transposed ? raster.width : raster.height;
    if (orientation.transposed && raster.resolution)
        std::swap(raster.resolution->x, raster.resolution->y);
    return rearranged(raster, width, height, [=](int x, int y) {
        const std::size_t column = orientation.mirroredX ? width - 1 - x : x;
        const std::size_t row = orientation.mirroredY ? height - 1 - y : y;
        return orientation.transposed ? Position{row, column} : Position{column, row};
    });
}

Raster resized(Raster raster, int width, int height) {
    if (width == raster.width && height == raster.height) return raster;
    return rearranged(raster, width, height, [&](int x, int y) {
        return Position{nearestSource(x, width, raster.width),
                        nearestSource(y, height, raster.height)};
    });
}

Raster warped(const Raster& raster, const Matrix& toSource, int width, int height) {
    std::vector<bool> covered;
    Raster result = rearranged(raster, width, height, [&](int x, int y) {
        const Point from = toSource.apply({(x + 0.5) / width, (y + 0.5) / height});
        covered.push_back(from.x >= 0 && from.x < 1 && from.y >= 0 && from.y < 1);
        if (!covered.back()) return Position{0, 0};
        return Position{static_cast<std::size_t>(from.x * raster.width),
                        static_cast<std::size_t>(from.y * raster.height)};
    });
    result.alpha.resize(covered.size(), kFull);
    for (std::size_t i = 0; i < covered.size(); ++i)
        if (!covered[i]) result.alpha[i] = 0;
    return result;
}

RgbColour rgbOfInks(std::uint8_t cyan, std::uint8_t magenta, std::uint8_t yellow,
                    std::uint8_t black) {
    return {lightOfInk(cyan, black), lightOfInk(magenta, black), lightOfInk(yellow, black)};
}

Raster toRgb(Raster raster) {
    if (raster.model == ColourModel::Rgb && raster.bitsPerComponent == 8) return raster;
    Raster result = Raster::blank(raster.width, raster.height, ColourModel::Rgb, 8);
    const bool byTable = raster.components() == 1 && raster.bitsPerComponent <= 8;
    const std::vector<RgbColour> table = byTable ? raster.colourTable() : raster.palette;
    auto out = result.samples.begin();
    for (int y = 0; y < raster.height; ++y) {
        const ByteView row = raster.row(y);
        for (int x = 0; x < raster.width; ++x) {
            const RgbColour colour = byTable ? table[unpackSample(row, x, raster.bitsPerComponent)]
                                             : directColour(raster, row, x);
            *out++ = colour.red;
            *out++ = colour.green;
            *out++ = colour.blue;
        }
    }
    result.alpha = std::move(raster.alpha);
    result.resolution = raster.resolution;
    return result;
}

Raster flattened(Raster raster) {
    if (raster.alpha.empty()) return raster;
    raster = toRgb(std::move(raster));
    for (std::size_t i = 0; i < raster.samples.size(); ++i) {
        const unsigned darkness = (kFull - raster.samples[i]) * raster.alpha[i / 3] / kFull;
        raster.samples[i] = static_cast<std::uint8_t>(kFull - darkness);
    }
    raster.alpha.clear();
    return raster;
}

Raster cropped(const Raster& raster, int x, int y, int width, int height) {
    constexpr int kByte = 8;
    Raster part{.width = width,
                .height = height,
                .model = raster.model,
                .bitsPerComponent = raster.bitsPerComponent,
                .palette = raster.palette,
                .resolution = raster.resolution};
    part.samples.resize(part.rowSize() * height);
    const std::size_t skipped = static_cast<std::size_t>(x) * raster.bitsPerPixel() / kByte;
    for (int row = 0; row < height; ++row)
        std::ranges::copy(raster.row(y + row).subspan(skipped, part.rowSize()),
                          part.row(row).begin());
    if (!raster.alpha.empty()) {
        part.alpha.resize(part.pixelCount());
        for (int row = 0; row < height; ++row)
            std::copy_n(
                raster.alpha.begin() + (static_cast<std::size_t>(y + row) * raster.width + x),
                width, part.alpha.begin() + static_cast<std::size_t>(row) * width);
    }
    return part;
}

}  // namespace tabulon::platform
