// Standard attributes of structure elements (ISO 32000-1, 14.8.5).
//
// Each loader gives a handle for PL_MK_SAHandleArrayTD; records that say the same share one. A
// zeroed record asks for the defaults. Attributes that the document's PDF version lacks are left
// out.
#pragma once

#include <inkwell/types.h>

// clang-format off
enum PL_MK_PlacementE : int {
    PL_PLACEMENT_INLINE, PL_PLACEMENT_BLOCK, PL_PLACEMENT_BEFORE, PL_PLACEMENT_START,
    PL_PLACEMENT_END,
};
enum PL_MK_WritingModeE : int { PL_WRITING_LR_TB, PL_WRITING_RL_TB, PL_WRITING_TB_RL };
enum PL_MK_BorderStyleE : int {
    PL_MK_BORDER_NONE, PL_MK_BORDER_HIDDEN, PL_MK_BORDER_DOTTED, PL_MK_BORDER_DASHED,
    PL_MK_BORDER_SOLID, PL_MK_BORDER_DOUBLE, PL_MK_BORDER_GROOVE, PL_MK_BORDER_RIDGE,
    PL_MK_BORDER_INSET, PL_MK_BORDER_OUTSET,
};
enum PL_MK_TextAlignE : int {
    PL_TEXT_ALIGN_START, PL_TEXT_ALIGN_CENTER, PL_TEXT_ALIGN_END, PL_TEXT_ALIGN_JUSTIFY,
};
enum PL_MK_BlockAlignE : int {
    PL_BLOCK_ALIGN_BEFORE, PL_BLOCK_ALIGN_MIDDLE, PL_BLOCK_ALIGN_AFTER, PL_BLOCK_ALIGN_JUSTIFY,
};
enum PL_MK_InlineAlignE : int {
    PL_INLINE_ALIGN_START, PL_INLINE_ALIGN_CENTER, PL_INLINE_ALIGN_END,
};
enum PL_MK_LineHeightE : int { PL_LINE_HEIGHT_NORMAL, PL_LINE_HEIGHT_AUTO, PL_LINE_HEIGHT_VALUE };
enum PL_MK_TextDecorationE : int {
    PL_DECORATION_NONE, PL_DECORATION_UNDERLINE, PL_DECORATION_OVERLINE, PL_DECORATION_LINE_THROUGH,
};
enum PL_MK_RubyAlignE : int {
    PL_RUBY_DISTRIBUTE, PL_RUBY_START, PL_RUBY_CENTER, PL_RUBY_END, PL_RUBY_JUSTIFY,
};
enum PL_MK_RubyPositionE : int { PL_RUBY_BEFORE, PL_RUBY_AFTER, PL_RUBY_WARICHU, PL_RUBY_INLINE };
enum PL_MK_ListNumberingE : int {
    PL_LIST_NONE, PL_LIST_DISC, PL_LIST_CIRCLE, PL_LIST_SQUARE, PL_LIST_DECIMAL,
    PL_LIST_UPPER_ROMAN, PL_LIST_LOWER_ROMAN, PL_LIST_UPPER_ALPHA, PL_LIST_LOWER_ALPHA,
};
enum PL_MK_ScopeE : int { PL_SCOPE_ROW, PL_SCOPE_COLUMN, PL_SCOPE_BOTH };
// clang-format on

/// Which members of CommonLayoutAttr are given. All but the placement need PDF 1.5.
enum PL_MK_LayoutFlagE : int {
    PL_ATTR_PLACEMENT = 0x01,
    PL_ATTR_BACKGROUND_COLOR = 0x02,
    PL_ATTR_BORDER_COLOR = 0x04,
    PL_ATTR_BORDER_STYLE = 0x08,
    PL_ATTR_BORDER_THICKNESS = 0x10,
    PL_ATTR_PADDING = 0x20,
    PL_ATTR_COLOR = 0x40,
};

/// Which members of PL_MK_StdLayoutAttr_BlseTD are given.
enum PL_MK_BlockFlagE : int { PL_ATTR_HEIGHT = 1, PL_ATTR_WIDTH = 2, PL_ATTR_BBOX = 4 };

/// Which members of PL_MK_StdLayoutAttr_IlseTD are given. All need PDF 1.5.
enum PL_MK_InlineFlagE : int {
    PL_ATTR_DECORATION_COLOR = 1,
    PL_ATTR_GLYPH_ORIENTATION = 4,
    PL_ATTR_DECORATION_THICKNESS = 8
};

/// What block-level and inline elements share. Arrays are in the order before, after, start, end.
struct CommonLayoutAttr {
    int flags;  ///< PL_MK_LayoutFlagE bits.
    PL_MK_PlacementE placement;
    PL_MK_WritingModeE writingMode;
    PL_ColorTD backgroundColor;
    PL_ColorTD borderColor[4];
    PL_MK_BorderStyleE borderStyle[4];
    float borderThickness[4];
    float padding[4];
    PL_ColorTD color;
};

/// For block-level elements.
struct PL_MK_StdLayoutAttr_BlseTD {
    CommonLayoutAttr common;
    float spaceBefore, spaceAfter, startIndent, endIndent, textIndent;
    PL_MK_TextAlignE textAlign;
    PL_RectangleTD boundingBox;  ///< In PDF's own coordinates.
    float width;
    bool widthIsAuto;
    float height;
    bool heightIsAuto;
    PL_MK_BlockAlignE blockAlign;
    PL_MK_InlineAlignE inlineAlign;
    PL_MK_BorderStyleE tableBorderStyle;  ///< From PDF 1.5.
    float tablePadding;                   ///< From PDF 1.5.
    int flags;                            ///< PL_MK_BlockFlagE bits.
};

/// For inline elements.
struct PL_MK_StdLayoutAttr_IlseTD {
    CommonLayoutAttr common;
    float lineHeight;
    PL_MK_LineHeightE lineHeightKind;
    float baselineShift;
    PL_MK_TextDecorationE textDecorationType;
    PL_ColorTD textDecorationColor;
    int textDecorationThickness;
    PL_MK_RubyAlignE rubyAlign;        ///< From PDF 1.5.
    PL_MK_RubyPositionE rubyPosition;  ///< From PDF 1.5.
    float glyphOrientationVertical;
    bool glyphOrientationIsAuto;
    int flags;  ///< PL_MK_InlineFlagE bits.
};

/// For figures, formulas and forms. The block part counts if its placement is PL_PLACEMENT_BLOCK,
/// otherwise the inline part.
struct PL_MK_StdLayoutAttr_IllueTD {
    PL_MK_StdLayoutAttr_IlseTD inlinePart;
    PL_MK_StdLayoutAttr_BlseTD blockPart;
};

struct PL_MK_StdListAttrTD {
    PL_MK_ListNumberingE numbering;
};

/// For table cells. All three are always written, so a plain cell spans 1 and 1.
struct PL_MK_StdTblAttrTD {
    int rowSpan, columnSpan;
    PL_MK_ScopeE scope;
};

TABULON_API PL_ERROR pl_LoadLayoutAttr_BLSE(C_Pdf* pdf,
                                            const PL_MK_StdLayoutAttr_BlseTD& attributes,
                                            unsigned& handle);
TABULON_API PL_ERROR pl_LoadLayoutAttr_ILSE(C_Pdf* pdf,
                                            const PL_MK_StdLayoutAttr_IlseTD& attributes,
                                            unsigned& handle);
TABULON_API PL_ERROR pl_LoadLayoutAttr_ILLUE(C_Pdf* pdf,
                                             const PL_MK_StdLayoutAttr_IllueTD& attributes,
                                             unsigned& handle);
TABULON_API PL_ERROR pl_LoadListAttr(C_Pdf* pdf, const PL_MK_StdListAttrTD& attributes,
                                     unsigned& handle);
TABULON_API PL_ERROR pl_LoadTblAttr(C_Pdf* pdf, const PL_MK_StdTblAttrTD& attributes,
                                    unsigned& handle);
