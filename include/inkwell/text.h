// Showing and measuring text.
//
// These calls act on the open page, form or pattern, and do nothing if there is none. Each of those
// starts without a font and with the initial text state, which pl_PushState saves.
//
// Shown text is held back so that neighbouring pieces can be joined. A failure to write it is
// returned by the call that makes it necessary: at the latest the one that ends the page.
#pragma once

#include <inkwell/fonts.h>
#include <unicode/unistr.h>

enum PL_TxtWrtModeE : int {
    PL_WRITE_HORIZONTAL = 0,
    /// Downwards, with lines that advance to the left. East Asian characters stay upright if the
    /// face has vertical glyphs; all others are turned.
    PL_WRITE_DOWNWARD = 1,
    /// Turned to run upwards, with lines that advance to the right.
    PL_WRITE_UPWARD = 2,
};

/// Where a cluster starts in the text that is meant and in the characters or glyphs that show it.
struct PL_StrMapPairTD {
    int textIndex;
    int shownIndex;
};

/// Clusters in ascending order; each ends where the next starts. A cluster of one shown unit can be
/// extracted as its text. PL_ERR_STRING_MAP for an index that descends or lies outside its string.
struct PL_StrMapTD {
    int count;
    const PL_StrMapPairTD* pairs;
};

struct PL_GlyphTD {
    char16_t index;  ///< In a CID-keyed face, the CID.
    int width;       ///< In thousandths of the font size.
};

struct PL_GStrTD {
    int count;
    const PL_GlyphTD* glyphs;
};

/// Unless the style has PL_FONT_NO_COLOR, this and each call that shows text also set the fill and
/// stroke colours. After a failure, text fails in the same way until another font is set.
TABULON_API PL_ERROR pl_SetFont(C_Pdf* pdf, const PL_FontTD* font);

/// One of PL_OP_Tc, PL_OP_TL, PL_OP_Tr, PL_OP_Ts, PL_OP_Tw and PL_OP_Tz. A render mode outside 0
/// to 7 is refused with PL_ERR_INVALID_PARAMETER.
TABULON_API PL_ERROR pl_SetTextParas(C_Pdf* pdf, PL_OperatorE parameter, float value);

/// Changing `flip` replaces the text matrix: by one that mirrors text vertically, or the identity.
TABULON_API PL_ERROR pl_SetWriteDirect(C_Pdf* pdf, PL_TxtWrtModeE mode, bool flip);

/// The matrix that text positions pass through. The position itself stays; only pl_SetCm resets it.
TABULON_API PL_ERROR pl_SetTm(C_Pdf* pdf, float a, float b, float c, float d, float e, float f);

/// Starts a line at (x, y), even in text that pl_SetWriteDirect mirrors. Showing text moves the
/// position along it.
TABULON_API PL_ERROR pl_TextTo(C_Pdf* pdf, float x, float y);

/// Starts a line one leading (PL_OP_TL) on from the start of the last.
TABULON_API PL_ERROR pl_NextLine(C_Pdf* pdf);

/// A surrogate pair is one character, shown as one missing glyph where the font cannot show it. An
/// empty text, here and in the two calls below, shows nothing and writes nothing.
TABULON_API PL_ERROR pl_ShowTextU(C_Pdf* pdf, const char16_t* text);

/// Shows `display`, such as ligatures or presentation forms, in place of `text`.
TABULON_API PL_ERROR pl_ShowTextU2(C_Pdf* pdf, const char16_t* text, const char16_t* display,
                                   const PL_StrMapTD& map);

/// Shows glyphs of the current face, with their own widths and no text to extract.
TABULON_API PL_ERROR pl_ShowTextGI(C_Pdf* pdf, const icu::UnicodeString& glyphIndices);

/// Shows glyphs of the current face in place of `text`.
TABULON_API PL_ERROR pl_ShowTextGI(C_Pdf* pdf, const char16_t* text, const PL_GStrTD& glyphs,
                                   const PL_StrMapTD& map);

/// How far pl_ShowTextU would move the position. An empty text, or one measured while no page or
/// form is open, leaves `width` as it is.
TABULON_API PL_ERROR pl_GetStrWidthU(C_Pdf* pdf, const char16_t* text, float* width);

/// The same for the display string of pl_ShowTextU2.
TABULON_API PL_ERROR pl_GetStrWidthU2(C_Pdf* pdf, const char16_t* display, float* width);

/// The advance of one character, without character or word spacing. While no page or form is open,
/// `width` stays as it is.
TABULON_API PL_ERROR pl_GetCharWidth(C_Pdf* pdf, char16_t character, float* width);
