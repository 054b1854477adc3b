// Breaking the text of a free-text annotation into lines that fit its box.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <inkwell/annotations.h>

namespace inkwell {

/// The width of a text in the font that shows it, in the box's units.
using TextWidth = std::function<float(std::u16string_view)>;

/// Words, each space and line break on its own, and each CJK character on its own.
std::vector<std::u16string> SplitTextTokens(std::u16string_view text);

/// The tokens of the line that starts at `next`, which moves past them. A line break ends a line
/// and is dropped. A token too wide for an empty line is split between characters, and the rest
/// stays in `tokens` for the next line.
std::vector<std::u16string> TakeLine(std::vector<std::u16string>& tokens, std::size_t& next,
                                     float boxWidth, bool wrap, const TextWidth& width);

/// Where a line of that width starts.
float LineStartX(float lineWidth, float boxWidth, PL_TextAlignE align);

}  // namespace inkwell
