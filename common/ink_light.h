// The light that paper printed with process inks sends back, without colour management. The
// reader's decoded pictures and the picture files take their CMYK to RGB through this one formula,
// so that a colour key still matches the converted pixels.
#pragma once

#include <cstdint>

namespace tabulon {

/// A level of light, 0 to 255, under a black ink of 0 (none) to 255, rounded to the nearest level.
constexpr std::uint8_t underBlack(std::uint8_t level, std::uint8_t black) {
    constexpr unsigned kFull = 255;
    return static_cast<std::uint8_t>((level * (kFull - black) + kFull / 2) / kFull);
}

/// The light of white paper under one colour ink and a black one.
constexpr std::uint8_t lightOfInk(std::uint8_t ink, std::uint8_t black) {
    return underBlack(static_cast<std::uint8_t>(255 - ink), black);
}

}  // namespace tabulon
