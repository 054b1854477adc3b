// Paths, colours, line styles and the graphics state.
//
// These calls act on the open page, form or pattern. With none open, those that build or paint a
// path or set a colour, width, dash or matrix do nothing, and the others give PL_ERR_CALL_ORDER.
#pragma once

#include <inkwell/types.h>

enum PL_LineCapE : int { PL_CAP_BUTT = 0, PL_CAP_ROUND = 1, PL_CAP_SQUARE = 2 };

enum PL_LineJoinE : int { PL_JOIN_MITER = 0, PL_JOIN_ROUND = 1, PL_JOIN_BEVEL = 2 };

enum PL_RenderingIntentE : int {
    PL_INTENT_RELATIVE_COLORIMETRIC = 1,
    PL_INTENT_ABSOLUTE_COLORIMETRIC = 2,
    PL_INTENT_SATURATION = 3,
    PL_INTENT_PERCEPTUAL = 4,
};

/// A dash pattern: alternating lengths of dashes and gaps. No lengths mean a solid line; otherwise
/// none may be negative, and not all zero.
struct PL_LinePatternTD {
    int count;
    const float* lengths;
    float phase;
};

// Building a path. Nothing is written until it is painted, so colours and styles may still be set.

/// Starts a new subpath.
TABULON_API PL_ERROR pl_GraphicTo(C_Pdf* pdf, float x, float y);
TABULON_API PL_ERROR pl_LineTo(C_Pdf* pdf, float x, float y);

/// A cubic Bézier curve to (x3, y3).
TABULON_API PL_ERROR pl_CurveTo(C_Pdf* pdf, float x1, float y1, float x2, float y2, float x3,
                                float y3);

/// A curve whose first control point is the current point.
TABULON_API PL_ERROR pl_CurveTo_v(C_Pdf* pdf, float x2, float y2, float x3, float y3);

/// A curve whose second control point is its end.
TABULON_API PL_ERROR pl_CurveTo_y(C_Pdf* pdf, float x1, float y1, float x3, float y3);

/// A rectangle that extends up and right from (x, y), in top-left coordinates too.
TABULON_API PL_ERROR pl_Rect(C_Pdf* pdf, float x, float y, float width, float height);
TABULON_API PL_ERROR pl_Circle(C_Pdf* pdf, float x, float y, float radius);
TABULON_API PL_ERROR pl_ClosePath(C_Pdf* pdf);

// Using the path

/// Paints the path with one of PL_OP_f to PL_OP_BStar, and forgets it. Any other operator is
/// refused with PL_ERR_PAINT_OPERATOR, and the path waits for one of those.
TABULON_API PL_ERROR pl_Paint(C_Pdf* pdf, PL_OperatorE op);

/// Adds the polygon `points` (there may be none) to the path, clips to it and forgets it.
/// PL_OP_WStar chooses the even-odd rule.
TABULON_API PL_ERROR pl_PathClip(C_Pdf* pdf, const PL_PointTD* points, int count, PL_OperatorE op);

// The graphics state

/// Sets the fill colour with PL_OP_g, PL_OP_rg, PL_OP_k, or PL_OP_sc for the current colour space;
/// their upper-case forms set the stroke colour. Surplus components are ignored.
TABULON_API PL_ERROR pl_SetColor(C_Pdf* pdf, PL_OperatorE op, float c1, float c2, float c3,
                                 float c4);

/// A width of 0 or less is the thinnest line that the device can draw.
TABULON_API PL_ERROR pl_SetLineWidth(C_Pdf* pdf, float width);
TABULON_API PL_ERROR pl_SetLineType(C_Pdf* pdf, const PL_LinePatternTD* pattern);
TABULON_API PL_ERROR pl_SetLineCap(C_Pdf* pdf, PL_LineCapE cap);
TABULON_API PL_ERROR pl_SetLineJoin(C_Pdf* pdf, PL_LineJoinE join);

/// The limit must be at least 1.
TABULON_API PL_ERROR pl_SetMiterLimit(C_Pdf* pdf, float limit);
TABULON_API PL_ERROR pl_SetIntent(C_Pdf* pdf, PL_RenderingIntentE intent);

/// Concatenates a matrix to the current transformation. In top-left coordinates (e, f) is the new
/// origin, and y goes on growing downward from it.
TABULON_API PL_ERROR pl_SetCm(C_Pdf* pdf, float a, float b, float c, float d, float e, float f);

/// Saves the graphics state, up to 28 deep.
TABULON_API PL_ERROR pl_PushState(C_Pdf* pdf);

/// Restores the state last saved; with none saved it does nothing.
TABULON_API PL_ERROR pl_PopState(C_Pdf* pdf);
