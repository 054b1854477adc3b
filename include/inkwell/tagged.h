// Tagged PDF: the structure tree, marked content and structure attributes (ISO
// 32000-1, 14.7, 14.8).
//
// Turn tagged mode on before the first page; otherwise the calls below give PL_ERR_TAG_MODE_OFF.
// Then enclose what is drawn in pl_BgnMKContent and pl_EndMKContent, which nest like the structure.
// Handles count from 1 and last as long as the document.
#pragma once

#include <inkwell/types.h>

/// Bits of pl_SetTaggedPdfOpt.
enum PL_InvalidTaggedPDFActionE : int {
    PL_TAGGED_REFUSE = 0,
    PL_TAGGED_IGNORE = 2,        ///< With tagged mode off, tagging calls do nothing and succeed.
    PL_TAGGED_ALLOW_IMPORT = 4,  ///< With tagged mode on, pages may be imported.
};

enum StructType : int {
    // clang-format off
    PL_ST_DOCUMENT, PL_ST_PART, PL_ST_ART, PL_ST_SECT, PL_ST_DIV, PL_ST_BLOCK_QUOTE, PL_ST_CAPTION,
    PL_ST_TOC, PL_ST_TOCI, PL_ST_INDEX, PL_ST_NON_STRUCT, PL_ST_PRIVATE,
    PL_ST_P, PL_ST_H, PL_ST_H1, PL_ST_H2, PL_ST_H3, PL_ST_H4, PL_ST_H5, PL_ST_H6,
    PL_ST_L, PL_ST_LI, PL_ST_LBL, PL_ST_LBODY,
    PL_ST_TABLE, PL_ST_TR, PL_ST_TH, PL_ST_TD, PL_ST_THEAD, PL_ST_TBODY, PL_ST_TFOOT,
    PL_ST_SPAN, PL_ST_QUOTE, PL_ST_NOTE, PL_ST_REFERENCE, PL_ST_BIB_ENTRY, PL_ST_CODE, PL_ST_LINK,
    PL_ST_ANNOT, PL_ST_RUBY, PL_ST_WARICHU, PL_ST_RB, PL_ST_RT, PL_ST_RP, PL_ST_WT, PL_ST_WP,
    PL_ST_FIGURE, PL_ST_FORMULA, PL_ST_FORM,
    // clang-format on

    // Pseudo types only mark content; they are no part of the structure tree.
    PL_ST_ARTIFACT,
    PL_ST_ACTUAL_TEXT_SPAN,
    PL_ST_REVERSED_CHARS,
};

/// Which members of PL_MK_ArtifactTD are given.
enum PL_MK_ArtifactFlagE : int {
    PL_ARTIFACT_HAS_TYPE = 1,
    PL_ARTIFACT_HAS_BBOX = 2,
    PL_ARTIFACT_HAS_ATTACHED = 4
};

enum PL_MK_ArtifactTypeE : int { PL_ARTIFACT_PAGINATION, PL_ARTIFACT_LAYOUT, PL_ARTIFACT_PAGE };

enum PL_MK_EdgeE : int { PL_EDGE_TOP = 1, PL_EDGE_BOTTOM = 2, PL_EDGE_LEFT = 4, PL_EDGE_RIGHT = 8 };

struct PL_MK_ArtifactTD {
    int flags;  ///< PL_MK_ArtifactFlagE bits.
    PL_MK_ArtifactTypeE type;
    PL_RectangleTD boundingBox;  ///< In PDF's own coordinates.
    int attached;                ///< PL_MK_EdgeE bits.
};

/// A structure element. Its texts may be null.
struct PL_MK_StdElemTD {
    StructType type;
    unsigned parent;   ///< 0 for the active element.
    bool markContent;  ///< What is drawn from now on belongs to it. Pseudo types always mark.
    const char16_t* title;
    const char16_t* alternateText;
    const char16_t* expansion;
    const char16_t* actualText;
    const char* language;       ///< Null means "EN"; empty inherits the language.
    PL_MK_ArtifactTD artifact;  ///< For PL_ST_ARTIFACT.
};

/// Handles of attribute objects. Those that name none are ignored.
struct PL_MK_SAHandleArrayTD {
    const unsigned* handles;
    int count;
};

TABULON_API void pl_SetTaggedPdfMode(C_Pdf* pdf, bool tagged);
TABULON_API PL_ERROR pl_SetTaggedPdfOpt(C_Pdf* pdf, PL_InvalidTaggedPDFActionE action);

/// Begins an element and, unless it is of a pseudo type, makes it the active one. Only a page's own
/// content can belong to an element, not that of a form or pattern. Without an element of type
/// PL_ST_DOCUMENT, one is added around all others.
TABULON_API PL_ERROR pl_BgnMKContent(C_Pdf* pdf, const PL_MK_StdElemTD& element,
                                     const PL_MK_SAHandleArrayTD& attributes, unsigned& handle);

/// Ends an element, after all its children, and makes its parent the active one.
TABULON_API PL_ERROR pl_EndMKContent(C_Pdf* pdf, unsigned handle);

/// Between these two calls, what is drawn belongs to the element: a way to continue it further on.
/// Marking stops at the end of a page, so begin a new leaf on the next one.
TABULON_API PL_ERROR pl_BgnMKContentLeaf(C_Pdf* pdf, unsigned handle);
TABULON_API PL_ERROR pl_EndMKContentLeaf(C_Pdf* pdf, unsigned handle);

/// Makes an element that has not ended the parent of new elements and annotations.
TABULON_API PL_ERROR pl_ActivateMKElement(C_Pdf* pdf, unsigned handle);
