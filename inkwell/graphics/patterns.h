// The document's tiling and shading patterns (ISO 32000-1, 8.7), which share one range of handles.
#pragma once

#include "inkwell/graphics/open_contents.h"
#include "inkwell/graphics/shadings.h"

namespace inkwell {

struct PatternEntry {
    ObjectRef shading;  ///< None for a tiling pattern, which is written as soon as it ends.
    Reals matrix;
    bool uncolored = false;
    ObjectRef object;
    bool used = false;

    auto identity() const { return std::tie(shading, matrix); }
};

class Patterns {
public:
    Patterns(DocumentCore& core, ColorSpaces& colorSpaces, Shadings& shadings)
        : core_(core), colorSpaces_(colorSpaces), shadings_(shadings), cells_(core.content) {}

    int CreatePattern2(const PL_Pattern2TD& description);

    void BgnPattern1(PL_Pattern1TD& description);
    int EndPattern1(PL_Pattern1TD& description);

    /// scn or SCN, unless that would change nothing. Does nothing without a current content.
    void SetPattern(int handle, PL_OperatorE op, const PL_ColorTD* color);

    /// The shading patterns that were used.
    void WritePatterns();

private:
    void writeTilingPattern(const PL_Pattern1TD& description, const ContentContext& cell);
    void selectPatternSpace(PaintSide side, const PatternEntry& pattern, ColorSpaceKind colorMode);

    DocumentCore& core_;
    ColorSpaces& colorSpaces_;
    Shadings& shadings_;
    OpenContents<ContentContext> cells_;
    SharingTable<PatternEntry, PL_ERR_EMPTY_PATTERN> entries_;
};

}  // namespace inkwell
