// A font request, as the writer keeps it.
#pragma once

#include <span>
#include <string>

#include <inkwell/text.h>

#include "inkwell/core/records.h"

namespace inkwell {

/// What the units of a shown string are. Each kind has font dictionaries of its own.
enum class TextKind {
    Unicode,
    Display,  ///< Characters that stand for other text.
    GlyphIndices,
};

/// Who selects a font.
enum class FontUse {
    Content,
    /// An annotation or a field. The font is a resource under its base-font name and, so that a
    /// reader can edit with it, not a subset.
    NamedResource,
};

struct StrokeStyle {
    PL_StrokeTypeE type = PL_STROKE_SINGLE;
    float width = 0;
    PF_ColorTD color;
    DashPattern dash;

    static StrokeStyle FromApiRecord(const PL_StrokeStyleTD& stroke);

    bool Differs(const StrokeStyle& other, PrecisionLevel precision) const;
};

struct PF_FontTD {
    std::u16string faceName;
    int style = 0;  ///< PL_FontStyleE bits.
    int weight = 0;
    float size = 0;
    PF_ColorTD color;
    StrokeStyle strikeThrough, underline, overline;

    static PF_FontTD FromApiFont(const PL_FontTD& font);

    bool has(int styleBits) const { return (style & styleBits) != 0; }

    /// Only the decorations that are turned on count.
    bool Differs(const PF_FontTD& other, PrecisionLevel precision) const;

    // What a superscript or a subscript makes of the request.
    float shownSize() const;
    float rise() const;
};

/// The name in a fixed array, which may lack its terminator.
std::u16string faceNameIn(std::span<const char16_t> units);

/// Whether readers can hold the size of the caller's font and the colours that its text and its
/// lines are written in.
bool IsWritableFont(const PL_FontTD& font);

}  // namespace inkwell
