// Font requests, and the options that decide how fonts get into the file.
#pragma once

#include <fontis/extra_fonts.h>
#include <inkwell/types.h>

/// Bits of PL_FontTD::style.
enum PL_FontStyleE : int {
    PL_FONT_ITALIC = 0x002,  ///< An italic face, or else the upright one slanted by 18 degrees.
    PL_FONT_UNDERLINE = 0x004,
    PL_FONT_OVERLINE = 0x008,
    PL_FONT_STRIKE_THROUGH = 0x010,
    PL_FONT_SUPERSCRIPT = 0x020,
    PL_FONT_SUBSCRIPT = 0x040,
    PL_FONT_NO_COLOR = 0x080,   ///< Text and decorations take the colours that are in force.
    PL_FONT_OBLIQUE = 0x100,    ///< The upright face, slanted as pl_SetObliqueSkew says.
    PL_FONT_BACKSLANT = 0x200,  ///< Slants the other way; alone, as PL_FONT_OBLIQUE would.
};

/// How a decoration is drawn. Lines are 5% of the font size wide, and the thick ones 10%.
enum PL_StrokeTypeE : int {
    PL_STROKE_SINGLE = 1,  ///< Unknown types mean this one.
    PL_STROKE_DOUBLE = 2,
    PL_STROKE_DOTTED = 3,
    PL_STROKE_DOTTED_THICK = 4,
    PL_STROKE_DASHED = 5,
    PL_STROKE_DASHED_THICK = 6,
    PL_STROKE_DASH_DOT = 7,
    PL_STROKE_DASH_DOT_THICK = 8,
    PL_STROKE_THIN = 9,
    PL_STROKE_THICK = 10,
};

struct PL_StrokeStyleTD {
    PL_StrokeTypeE type;
    float width;  ///< Has no effect on a decoration, whose width follows from its type.
    PL_ColorTD color;
};

/// The units of a face name, with its terminator.
inline constexpr int PL_FACE_NAME_SIZE = 256;

struct PL_FontTD {
    /// A family, full or PostScript name, or one of PDF's 14 standard fonts, matched exactly:
    /// "helvetica" is no name of Helvetica. No other face is substituted for an unknown one.
    char16_t faceName[PL_FACE_NAME_SIZE];
    int style;   ///< PL_FontStyleE bits.
    int weight;  ///< 100 to 900. Above 500, a family without a bold face is emboldened.
    float size;
    PL_ColorTD color;
    PL_StrokeStyleTD strikeThrough, underline, overline;
};

enum PL_EmbedModeE : int {
    PL_EMBED_LISTED = 0,  ///< The listed families, once pl_InitFonts has been called.
    PL_EMBED_ALL = 1,     ///< Every face that permits it.
};

using PL_EmbedFaceName = char16_t[260];

struct PL_EmbedOptionTD {
    PL_EmbedModeE mode;
    int count;
    const PL_EmbedFaceName* faceNames;

    /// A face that is to be embedded but forbids it is an error. On at first.
    bool failOnRestriction;
    /// Embeds the glyphs that no standard encoding reaches, even of a face that is otherwise only
    /// named. Without it they are readable only where that face is installed. On at first.
    bool embedUnencodedGlyphs;
    /// Embeds symbol fonts in either mode. Off at first.
    bool embedSymbolFonts;
    /// Treats the 14 standard fonts like any other. Off at first.
    bool embedStandardFonts;
};

/// Call it before the first font is set. Each call in PL_EMBED_LISTED mode adds its list to the
/// earlier ones; in PL_EMBED_ALL mode the list is not read.
TABULON_API PL_ERROR pl_PutEmbOpt(C_Pdf* pdf, const PL_EmbedOptionTD* options);

/// Marks every face of the listed families for embedding. Unknown families are passed over.
TABULON_API PL_ERROR pl_InitFonts(C_Pdf* pdf);

/// After pl_ClosePdf, frees the fonts ahead of pl_Finish. Before it, only ends the use of the
/// current font: text then needs a new pl_SetFont.
TABULON_API PL_ERROR pl_FinishFonts(C_Pdf* pdf);

/// In Japanese and Korean faces that are only named, shows the face's own glyph for '\', and in
/// Japanese ones for '~', where a reader might show a currency sign or an overline.
TABULON_API void pl_PutEncodeOpt(C_Pdf* pdf, bool ownGlyphs);

/// Makes a character that no face can show an error. Otherwise it is shown as the face's
/// missing-glyph mark.
TABULON_API void pl_PutMissGlyphOpt(C_Pdf* pdf, bool fail);

/// The last character that no face could show; 0 if there was none.
TABULON_API void pl_GetMissGlyphChar(C_Pdf* pdf, char16_t* character);

/// The face that was asked for it. `faceName` must have room for PL_FACE_NAME_SIZE units.
TABULON_API void pl_GetCurAssignedFont(C_Pdf* pdf, char16_t* faceName);

/// The tangent of PL_FONT_OBLIQUE's slant; at first that of 18 degrees.
TABULON_API PL_ERROR pl_SetObliqueSkew(C_Pdf* pdf, float skew);

/// The outline that emboldens a face, as a part of the font size: this much at weight 500, twice
/// as much at 700. At first 0.01.
TABULON_API PL_ERROR pl_SetBoldRatio(C_Pdf* pdf, float ratio);

/// The caller keeps `manager` alive until the document is closed. Null removes it.
TABULON_API void pl_SetExtraFontManager(C_Pdf* pdf, const qlf::FS_ExtraFontManager* manager);
