// Pages, their boxes and the page tree.
#pragma once

#include <inkwell/types.h>

enum PL_PageBoxModeE : int {
    PL_BOX_MEDIA = 0,
    PL_BOX_CROP = 1,
    PL_BOX_BLEED = 2,
    PL_BOX_TRIM = 3,
    PL_BOX_ART = 4,
};

/// Whose boxes an offset call changes.
enum PL_BoxObjE : int {
    PL_BOXES_OF_PAGE = 0,   ///< The open page's; without one, as PL_BOXES_OF_PAGES.
    PL_BOXES_OF_PAGES = 1,  ///< The current page-tree node's, which its pages inherit.
};

/// Opens a page in the current page-tree node. One page is open at a time.
TABULON_API PL_ERROR pl_CreatePage(C_Pdf* pdf);

/// Writes the open page. With `keepAnnotations` it can still be given annotations later.
TABULON_API PL_ERROR pl_ClosePage(C_Pdf* pdf, bool keepAnnotations);

/// Between pages, opens a node of the page tree under the current one. Without these calls the tree
/// is flat.
TABULON_API PL_ERROR pl_CreatePages(C_Pdf* pdf);

/// Between pages, writes the current node and returns to its parent. The root stays open until
/// pl_ClosePdf.
TABULON_API PL_ERROR pl_ClosePages(C_Pdf* pdf);

/// Sets the paper size of the open page, and all of its boxes to that size. A negative size is
/// refused with PL_ERR_INVALID_PARAMETER.
TABULON_API PL_ERROR pl_SetPagePaper(C_Pdf* pdf, float width, float height);

/// Sets one box of the open page, in PDF's own coordinates. Its other boxes stay as they are.
TABULON_API PL_ERROR pl_SetBoundingBox(C_Pdf* pdf, float x, float y, float width, float height,
                                       PL_PageBoxModeE box);

/// Each of these makes a box the paper widened by four margins; negative margins count as 0.
/// The bleed box grows to hold the trim and art boxes, and the crop and media boxes to hold that.
TABULON_API PL_ERROR pl_SetCropOffset(C_Pdf* pdf, float top, float right, float bottom, float left,
                                      PL_BoxObjE owner);
TABULON_API PL_ERROR pl_SetBleedOffset(C_Pdf* pdf, float top, float right, float bottom, float left,
                                       PL_BoxObjE owner);
TABULON_API PL_ERROR pl_SetArtOffset(C_Pdf* pdf, float top, float right, float bottom, float left,
                                     PL_BoxObjE owner);
TABULON_API PL_ERROR pl_SetTrimOffset(C_Pdf* pdf, float top, float right, float bottom, float left,
                                      PL_BoxObjE owner);
