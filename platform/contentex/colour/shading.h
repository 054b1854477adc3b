// One colour that stands for a whole shading.
#pragma once

#include "platform/contentex/colour/colour_space.h"

namespace tabulon::platform {

/// For a pattern or shading of which nothing is known.
inline constexpr ContentColor kUnknownPaint{0.75F, 0.75F, 0.75F};

/// A tiling pattern is taken to ink this share of what it fills, as hatching does.
inline constexpr float kTileCoverage = 0.4F;

/// The mean of its colours. Throws ContentError.
ContentColor meanColourOfShading(const CObj& shading, const ResourceScope& resources);

/// How a colour looks on white paper.
inline ContentColor overWhite(const ContentColor& colour, float opacity) {
    if (opacity >= 1) return colour;
    const auto blend = [=](float level) { return 1 - (1 - level) * opacity; };
    return {blend(colour.red), blend(colour.green), blend(colour.blue)};
}

}  // namespace tabulon::platform
