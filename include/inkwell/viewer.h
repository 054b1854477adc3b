// How a viewer presents the document: its window, first view, page labels and named destinations.
// These calls may be made at any time before pl_ClosePdf, except that pl_SetNames needs an open
// output.
#pragma once

#include <inkwell/types.h>

enum PL_PageModeE : int {
    PL_PAGE_MODE_AUTO = 0,  ///< Show the outline if there is one.
    PL_PAGE_MODE_NONE = 1,
    PL_PAGE_MODE_OUTLINES = 2,
    PL_PAGE_MODE_THUMBS = 3,
    PL_PAGE_MODE_FULL_SCREEN = 4,
    PL_PAGE_MODE_OPTIONAL_CONTENT = 5,  ///< From PDF 1.5.
};

enum PL_PageLayoutE : int {
    PL_LAYOUT_DEFAULT = 0,
    PL_LAYOUT_SINGLE_PAGE = 1,
    PL_LAYOUT_ONE_COLUMN = 2,
    PL_LAYOUT_TWO_COLUMN_LEFT = 3,
    PL_LAYOUT_TWO_COLUMN_RIGHT = 4,
    PL_LAYOUT_TWO_PAGE_LEFT = 5,   ///< From PDF 1.5.
    PL_LAYOUT_TWO_PAGE_RIGHT = 6,  ///< From PDF 1.5.
};

/// Bits of PL_ViewPrefTD::flags.
enum PL_ViewFlagE : int {
    PL_VIEW_HIDE_TOOLBAR = 0x01,
    PL_VIEW_HIDE_MENUBAR = 0x02,
    PL_VIEW_HIDE_WINDOW_UI = 0x04,
    PL_VIEW_FIT_WINDOW = 0x08,
    PL_VIEW_CENTER_WINDOW = 0x10,
    PL_VIEW_DISPLAY_DOC_TITLE = 0x20,  ///< From PDF 1.4.
};

/// What shows on leaving full-screen mode.
enum PL_NonFullScreenModeE : int {
    PL_NON_FULL_SCREEN_NONE = 0,
    PL_NON_FULL_SCREEN_OUTLINES = 1,
    PL_NON_FULL_SCREEN_THUMBS = 2,
    PL_NON_FULL_SCREEN_OPTIONAL_CONTENT = 3,  ///< From PDF 1.5.
};

enum PL_DirectionE : int { PL_LEFT_TO_RIGHT = 0, PL_RIGHT_TO_LEFT = 1 };

enum PL_ViewBoxE : int {
    PL_VIEW_BOX_DEFAULT = 0,  ///< The crop box.
    PL_VIEW_BOX_MEDIA = 1,
    PL_VIEW_BOX_BLEED = 2,
    PL_VIEW_BOX_TRIM = 3,
    PL_VIEW_BOX_ART = 4,
};

struct PL_ViewPrefTD {
    int flags;  ///< PL_ViewFlagE bits.
    PL_NonFullScreenModeE nonFullScreenMode;
    PL_DirectionE direction;
    PL_ViewBoxE viewArea, viewClip, printArea, printClip;  ///< From PDF 1.4.
};

/// The numbering style of a range of page labels.
enum PL_PageLabelE : int {
    PL_LABEL_NONE = 0,  ///< The prefix alone.
    PL_LABEL_DECIMAL = 1,
    PL_LABEL_UPPER_ROMAN = 2,
    PL_LABEL_LOWER_ROMAN = 3,
    PL_LABEL_UPPER_ALPHA = 4,
    PL_LABEL_LOWER_ALPHA = 5,
};

TABULON_API void pl_PutPageModeOpt(C_Pdf* pdf, PL_PageModeE mode);
TABULON_API void pl_PutPageLayoutOpt(C_Pdf* pdf, PL_PageLayoutE layout);

/// PDF/X from PDF 1.4 allows only the media and bleed boxes: others are stored, but give
/// PL_ERR_PDFX_VIEW_PREFERENCES.
TABULON_API PL_ERROR pl_PutViewPreferences(C_Pdf* pdf, const PL_ViewPrefTD* preferences);

/// Labels the pages from `pageIndex` (counted from 0) up to the next range, numbering from `start`,
/// which must be 1 or more. `prefix` may be null.
TABULON_API PL_ERROR pl_PutPageLabelOpt(C_Pdf* pdf, int pageIndex, PL_PageLabelE style,
                                        const char16_t* prefix, int start);

/// The view in which the document opens. It is left out if the document never gets that page.
TABULON_API void pl_PutOpenAction(C_Pdf* pdf, const PL_DestTD* destination);

/// Opens the document at a named destination, which wins over pl_PutOpenAction. Empty clears it.
TABULON_API void pl_PutOpenActionByName(C_Pdf* pdf, const unsigned char* name);

/// Gives a destination a name, by which links and outline items can refer to it. Names are unique.
TABULON_API PL_ERROR pl_SetNames(C_Pdf* pdf, const unsigned char* name,
                                 const PL_DestTD* destination);
