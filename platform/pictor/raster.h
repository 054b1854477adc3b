// A picture in memory: the one form between every raster reader and writer.
#pragma once

#include <optional>
#include <source_location>
#include <stdexcept>
#include <string>

#include "common/bytes.h"
#include "common/packed_samples.h"

namespace tabulon::platform {

/// A picture that is damaged, of an unsupported kind or too large; what() says which, and
/// where() the place in this library that found it.
class RasterError : public std::runtime_error {
public:
    explicit RasterError(const std::string& reason,
                         std::source_location where = std::source_location::current())
        : std::runtime_error(reason), where_(where) {}

    const std::source_location& where() const { return where_; }

private:
    std::source_location where_;
};

/// The function of a place in the source, with its namespaces and class but without its
/// parameters and result.
std::string functionName(const std::source_location& where);

enum class ColourModel {
    Gray,     ///< 0 is black
    Rgb,      ///< in this order
    Cmyk,     ///< 0 is no ink
    Palette,  ///< one index a pixel
};

struct RgbColour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    bool operator==(const RgbColour&) const = default;
};

/// Dots per inch.
struct Resolution {
    double x = 0;
    double y = 0;

    bool operator==(const Resolution&) const = default;
};

inline constexpr double kInchesPerMetre = 100 / 2.54;

/// No picture has more pixels than this, or more bytes of samples.
inline constexpr std::size_t kMaxRasterPixels = std::size_t{1} << 28;
inline constexpr std::size_t kMaxRasterBytes = std::size_t{1} << 28;

// The rows of a picture are packed samples.
using tabulon::packedSize;
using tabulon::unpackSample;

/// Throws RasterError for a picture without pixels or beyond the limits.
void checkRasterSize(std::int64_t width, std::int64_t height, int bitsPerPixel);

struct Raster {
    int width = 0;
    int height = 0;
    ColourModel model = ColourModel::Gray;
    /// 1 to 8 or 16; at most 8 with a palette.
    int bitsPerComponent = 8;
    /// Rows from the top, each padded to whole bytes. Components are interleaved, and the highest
    /// bits come first.
    Bytes samples;
    /// An index beyond it is black.
    std::vector<RgbColour> palette;
    /// One byte a pixel, 255 for opaque, not multiplied into the samples; empty when all is opaque.
    Bytes alpha;
    std::optional<Resolution> resolution;

    /// A picture whose samples are all 0. The size is checked before anything is allocated.
    static Raster blank(std::int64_t width, std::int64_t height, ColourModel model,
                        int bitsPerComponent);

    int components() const;
    int bitsPerPixel() const { return components() * bitsPerComponent; }
    std::size_t pixelCount() const { return static_cast<std::size_t>(width) * height; }
    std::size_t rowSize() const { return packedSize(width, bitsPerPixel()); }
    ByteView row(int y) const { return ByteView(samples).subspan(y * rowSize(), rowSize()); }
    std::span<std::uint8_t> row(int y) {
        return std::span(samples).subspan(y * rowSize(), rowSize());
    }

    /// The colour of every sample value of a palette or gray picture of at most 8 bits.
    std::vector<RgbColour> colourTable() const;
};

}  // namespace tabulon::platform
