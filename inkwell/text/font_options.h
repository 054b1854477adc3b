// The settings that hold for all fonts of a document.
#pragma once

#include <string>
#include <vector>

#include <inkwell/fonts.h>

namespace inkwell {

inline constexpr float kItalicSkew = 0.3249197F;  // The tangent of 18 degrees.

/// See PL_EmbedOptionTD.
struct EmbeddingOptions {
    PL_EmbedModeE mode = PL_EMBED_LISTED;
    std::vector<std::u16string> presetFaces;
    bool failOnRestriction = true;
    bool embedUnencodedGlyphs = true;
    bool embedSymbolFonts = false;
    bool embedStandardFonts = false;
};

struct FontOptions {
    EmbeddingOptions embedding;
    bool EncodeOption = false;        ///< See pl_PutEncodeOpt.
    bool MissingGlyphOption = false;  ///< A character that no face can show is an error.
    float BoldRatio = 0.01F;
    float ObliqueSkew = kItalicSkew;
};

}  // namespace inkwell
