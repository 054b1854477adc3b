// The outline: the document's bookmarks, as a tree of titled items that lead to views.
//
// The first call opens a level with its first item. pl_AddOutline* adds the next item at the level
// of the current one, pl_AddOutlineLevel* opens a level below the current item, and
// pl_CloseOutlineLevel makes the item that opened the level current again. Levels still open at
// pl_ClosePdf are closed then. Nothing is checked until the outline is written at pl_ClosePdf.
#pragma once

#include <inkwell/types.h>

/// Bits of PL_OLTitleTD::style.
enum PL_OutlineStyleE : int {
    PL_OUTLINE_ITALIC = 1,
    PL_OUTLINE_BOLD = 2,
};

/// Colour and style are kept from PDF 1.4. The colour is taken as RGB whatever its mode.
struct PL_OLTitleTD {
    const char16_t* title;  ///< May be null.
    PL_ColorTD color;
    int style;  ///< PL_OutlineStyleE bits.
};

/// What an item does with another file.
enum PL_FileActionTypeE : int {
    PL_FILE_OPEN_PDF = 1,  ///< Opens it at a destination. Unknown values mean this one.
    PL_FILE_LAUNCH = 2,
    PL_FILE_OPEN_URI = 3,
};

enum PL_NewWindowE : int {
    PL_NEW_WINDOW_VIEWER = 0,  ///< As the viewer's settings say.
    PL_NEW_WINDOW_NO = 1,
    PL_NEW_WINDOW_YES = 2,  ///< Other values mean this one.
};

// `destination` and `title` may be null. `open` shows the item's children.

TABULON_API PL_ERROR pl_AddOutlineLevel(C_Pdf* pdf, const PL_DestTD* destination,
                                        const char16_t* title, bool open);
TABULON_API PL_ERROR pl_AddOutline(C_Pdf* pdf, const PL_DestTD* destination, const char16_t* title,
                                   bool open);

/// A non-empty `name` is a named destination, which wins over `destination`.
TABULON_API PL_ERROR pl_AddOutlineLevel_Local(C_Pdf* pdf, const PL_OLTitleTD& title,
                                              const unsigned char* name,
                                              const PL_DestTD* destination, bool open);
TABULON_API PL_ERROR pl_AddOutline_Local(C_Pdf* pdf, const PL_OLTitleTD& title,
                                         const unsigned char* name, const PL_DestTD* destination,
                                         bool open);

/// An item that leads to `file`. Without a file it does nothing. Launching a file breaks PDF/A.
TABULON_API PL_ERROR pl_AddOutlineLevel_Remote(C_Pdf* pdf, const PL_OLTitleTD& title,
                                               PL_FileActionTypeE action, const char16_t* file,
                                               const unsigned char* name,
                                               const PL_DestTD* destination, bool open,
                                               PL_NewWindowE newWindow);
TABULON_API PL_ERROR pl_AddOutline_Remote(C_Pdf* pdf, const PL_OLTitleTD& title,
                                          PL_FileActionTypeE action, const char16_t* file,
                                          const unsigned char* name, const PL_DestTD* destination,
                                          bool open, PL_NewWindowE newWindow);

TABULON_API PL_ERROR pl_CloseOutlineLevel(C_Pdf* pdf);
