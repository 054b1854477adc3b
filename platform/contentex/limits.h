// The bounds on what one page may cost, and the failure of one piece of content.
#pragma once

#include <cstddef>
#include <stdexcept>

namespace tabulon::platform {

/// One operator, font, colour or image is broken or beyond a limit. The rest of the page goes on,
/// and what() joins the page's problems.
struct ContentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Decoded bytes of a page's content or of one form.
inline constexpr std::size_t kMaxContentBytes = std::size_t{128} << 20;
/// Decoded bytes of one font program, CMap, function or colour table.
inline constexpr std::size_t kMaxResourceBytes = std::size_t{32} << 20;
/// Operators and operands of one content stream.
inline constexpr std::size_t kMaxProgramTokens = 8'000'000;
/// Operators, operands and glyphs that one page may run through, in all its forms.
inline constexpr std::size_t kMaxPageWork = 40'000'000;

inline constexpr std::size_t kMaxFormDepth = 32;
/// In one content stream; beyond it the oldest are forgotten.
inline constexpr std::size_t kMaxSavedStates = 4096;
inline constexpr std::size_t kMaxPathElements = 1'000'000;
/// Clips other than rectangles that are in force at once; further ones act as their boxes.
inline constexpr std::size_t kMaxClipShapes = 16;

// What one page may deliver. Each kind has its own limit, so a flood of paths costs no text.
inline constexpr std::size_t kMaxPageTexts = 500'000;
inline constexpr std::size_t kMaxPageCharacters = 8'000'000;
inline constexpr std::size_t kMaxPagePaths = 500'000;
inline constexpr std::size_t kMaxPagePathElements = 4'000'000;
inline constexpr std::size_t kMaxPageImages = 20'000;
/// Bytes of pixels that may be decoded for one page.
inline constexpr std::size_t kMaxPageImageBytes = std::size_t{512} << 20;

// Decoded forms and images are kept for later pages while they fit in these.
inline constexpr std::size_t kFormCacheBytes = std::size_t{32} << 20;
inline constexpr std::size_t kImageCacheBytes = std::size_t{48} << 20;

}  // namespace tabulon::platform
