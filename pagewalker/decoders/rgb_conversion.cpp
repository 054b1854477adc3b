// Turning decoded CMYK, YCbCr and YCCK pixels into RGB.
#include "pagewalker/decoders/rgb_conversion.h"

#include <algorithm>
#include <array>

#include "common/ink_light.h"

namespace VELLUM {
namespace {

using Rgb = std::array<std::uint8_t, 3>;

constexpr int kFull = 255;
constexpr int kNeutralChroma = 128;

std::uint8_t truncated(float value) {
    return static_cast<std::uint8_t>(std::clamp(static_cast<int>(value), 0, kFull));
}

// ITU-R BT.601.
Rgb fromYCbCr(const std::uint8_t* pixel) {
    const float luma = pixel[0];
    const auto cb = static_cast<float>(pixel[1] - kNeutralChroma);
    const auto cr = static_cast<float>(pixel[2] - kNeutralChroma);
    return {truncated(luma + 1.402F * cr), truncated(luma - 0.344136F * cb - 0.714136F * cr),
            truncated(luma + 1.772F * cb)};
}

Rgb fromCmyk(const std::uint8_t* pixel) {
    const std::uint8_t black = pixel[3];
    return {tabulon::lightOfInk(pixel[0], black), tabulon::lightOfInk(pixel[1], black),
            tabulon::lightOfInk(pixel[2], black)};
}

Rgb fromYcck(const std::uint8_t* pixel) {
    Rgb colour = fromYCbCr(pixel);
    for (std::uint8_t& level : colour) level = tabulon::underBlack(level, pixel[3]);
    return colour;
}

template <auto Convert>
void convertPixels(Bytes& pixels, ImageInfo& image, int colours) {
    if (image.components < colours) return;
    std::size_t written = 0;
    for (std::size_t at = 0; at < pixels.size(); at += image.components) {
        for (const std::uint8_t level : Convert(&pixels[at])) pixels[written++] = level;
        for (int extra = colours; extra < image.components; ++extra)
            pixels[written++] = pixels[at + extra];
    }
    pixels.resize(written);
    image.components += 3 - colours;
    image.colourCode = ColourCode::Rgb;
}

}  // namespace

void convertToRgb(Bytes& pixels, ImageInfo& image) {
    switch (image.colourCode) {
    case ColourCode::YCbCr: return convertPixels<fromYCbCr>(pixels, image, 3);
    case ColourCode::Cmyk: return convertPixels<fromCmyk>(pixels, image, 4);
    case ColourCode::Ycck: return convertPixels<fromYcck>(pixels, image, 4);
    default: return;
    }
}

}  // namespace VELLUM
