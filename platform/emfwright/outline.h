// Reshaping paths so that every reader of metafiles draws them alike. LibreOffice, for one, knows
// neither a pen's own dashes nor the nonzero fill rule.
#pragma once

#include <optional>

#include "platform/contentex/records.h"

namespace tabulon::platform {

using Figure = std::span<const ContentSubpath>;

/// The single dashes of a stroke, as open figures. Nothing when they are too many to draw.
std::optional<std::vector<ContentSubpath>> cutIntoDashes(std::span<const ContentSubpath> path,
                                                         std::span<const float> pattern);

/// The parts in which a path can be filled one after the other under the nonzero rule: each figure
/// by itself if all run the same way round, so that none is a hole; otherwise the whole path.
std::vector<Figure> nonzeroParts(std::span<const ContentSubpath> path);

}  // namespace tabulon::platform
