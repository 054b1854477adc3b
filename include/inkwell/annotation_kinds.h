// The kinds and flags of annotations.
#pragma once

enum PL_AnnotTypeE : int {
    PL_ANNOT_LINK = 0,
    PL_ANNOT_TEXT = 1,
    PL_ANNOT_SOUND = 2,
    PL_ANNOT_MOVIE = 3,
    PL_ANNOT_STAMP = 4,
    PL_ANNOT_LINE = 5,
    PL_ANNOT_SQUARE = 6,
    PL_ANNOT_CIRCLE = 7,
    PL_ANNOT_STRIKE_OUT = 8,
    PL_ANNOT_HIGHLIGHT = 9,
    PL_ANNOT_UNDERLINE = 10,
    PL_ANNOT_INK = 11,
    PL_ANNOT_FILE_ATTACHMENT = 12,
    PL_ANNOT_FREE_TEXT = 13,
    PL_ANNOT_POPUP = 14,
    PL_ANNOT_SQUIGGLY = 15,   ///< From PDF 1.4.
    PL_ANNOT_POLY_LINE = 16,  ///< From PDF 1.5.
    PL_ANNOT_POLYGON = 17,    ///< From PDF 1.5.
    PL_ANNOT_CARET = 18,      ///< From PDF 1.5.
};

/// Bits of an annotation's flags (ISO 32000-1, table 165).
enum PL_AnnotFlagE : int {
    PL_ANNOT_INVISIBLE = 0x001,
    PL_ANNOT_HIDDEN = 0x002,
    PL_ANNOT_PRINT = 0x004,
    PL_ANNOT_NO_ZOOM = 0x008,
    PL_ANNOT_NO_ROTATE = 0x010,
    PL_ANNOT_NO_VIEW = 0x020,
    PL_ANNOT_READ_ONLY = 0x040,
    PL_ANNOT_LOCKED = 0x080,
    PL_ANNOT_TOGGLE_NO_VIEW = 0x100,
};
