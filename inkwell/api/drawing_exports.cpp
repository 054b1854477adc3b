// The exports of inkwell/drawing.h.
#include <array>
#include <vector>

#include <inkwell/drawing.h>

#include "inkwell/api/exported.h"

using namespace inkwell;

namespace {

/// The first `points` pairs of operands are positions in the caller's coordinates.
PL_ERROR addSegment(C_Pdf* pdf, PL_OperatorE op, std::size_t points,
                    std::array<float, 6> operands) {
    // The flip runs inside the body, after exported has refused a null pdf, because it already
    // reads pdf->pages.
    return exported(pdf, [&] {
        // Only the y values of the leading pairs are flipped. With 3 points the indexes are 1, 3
        // and 5, with 1 point only index 1, and with 0 points the loop does not run. For a
        // rectangle this leaves the height at index 3 as given, since it is a length and not a
        // position.
        for (std::size_t y = 1; y < 2 * points; y += 2) operands[y] = pdf->pages.FlipY(operands[y]);
        pdf->paths.EmitPathOperator(op, operands);
    });
}

/// Line caps and joins are both numbered 0 to 2.
PL_ERROR setLineShape(C_Pdf* pdf, PL_OperatorE op, int shape) {
    return exported(pdf, [&] {
        // The check comes before the emit, so a refused shape writes nothing to the content.
        if (shape < 0 || shape > 2) throw WriteError(PL_ERR_INVALID_PARAMETER);
        pdf->content.emitWithInteger(op, shape);
    });
}

// Turns an intent into its PDF name. An intent without a name is refused here, so that the
// operator is not written with an empty operand.
std::string_view intentName(PL_RenderingIntentE intent) {
    const std::string_view name = renderingIntentName(intent);
    if (name.empty()) throw WriteError(PL_ERR_INVALID_PARAMETER);
    return name;
}

}  // namespace

PL_ERROR pl_GraphicTo(C_Pdf* pdf, float x, float y) {
    return addSegment(pdf, PL_OP_m, 1, {x, y});
}

PL_ERROR pl_LineTo(C_Pdf* pdf, float x, float y) {
    return addSegment(pdf, PL_OP_l, 1, {x, y});
}

PL_ERROR pl_CurveTo(C_Pdf* pdf, float x1, float y1, float x2, float y2, float x3, float y3) {
    // Three pairs, so all six operands are positions and each y is flipped.
    return addSegment(pdf, PL_OP_c, 3, {x1, y1, x2, y2, x3, y3});
}

PL_ERROR pl_CurveTo_v(C_Pdf* pdf, float x2, float y2, float x3, float y3) {
    // The v operator takes the current point as its first control point, so only the second
    // control point and the end point are passed.
    return addSegment(pdf, PL_OP_v, 2, {x2, y2, x3, y3});
}

PL_ERROR pl_CurveTo_y(C_Pdf* pdf, float x1, float y1, float x3, float y3) {
    // The y operator uses the end point as its second control point too, so two pairs describe the
    // curve.
    return addSegment(pdf, PL_OP_y, 2, {x1, y1, x3, y3});
}

PL_ERROR pl_Rect(C_Pdf* pdf, float x, float y, float width, float height) {
    // Counts as one point: x and y are a corner, while width and height pass through unflipped.
    return addSegment(pdf, PL_OP_re, 1, {x, y, width, height});
}

PL_ERROR pl_ClosePath(C_Pdf* pdf) {
    // Closing takes no position. With 0 points nothing is flipped and the operands are all zero.
    return addSegment(pdf, PL_OP_h, 0, {});
}

PL_ERROR pl_Circle(C_Pdf* pdf, float x, float y, float radius) {
    // Only the centre is flipped; the radius is a length and is the same in both coordinate
    // systems.
    return exported(pdf, [&] { pdf->paths.addCircle({x, pdf->pages.FlipY(y)}, radius); });
}

PL_ERROR pl_Paint(C_Pdf* pdf, PL_OperatorE op) {
    return exported(pdf, [&] { pdf->paths.PaintPath(op); });
}

PL_ERROR pl_PathClip(C_Pdf* pdf, const PL_PointTD* points, int count, PL_OperatorE op) {
    return exported(pdf, [&] {
        // The sign is checked before the count is used as an array length.
        if (count < 0) throw WriteError(PL_ERR_INVALID_PARAMETER);
        std::vector<PL_PointTD> polygon;
        // The flipped points go into a new vector, because the caller's array is const and must
        // keep its own coordinates.
        for (const PL_PointTD& point : requiredArray(points, count))
            polygon.push_back({point.x, pdf->pages.FlipY(point.y)});
        pdf->paths.PathClip(polygon, op);
    });
}

PL_ERROR pl_SetColor(C_Pdf* pdf, PL_OperatorE op, float c1, float c2, float c3, float c4) {
    // All four components are handed on whatever the operator is; this function does not check how
    // many of them op uses.
    return exported(pdf, [&] { pdf->colors.SetColor(op, {c1, c2, c3, c4}); });
}

PL_ERROR pl_SetLineWidth(C_Pdf* pdf, float width) {
    return exported(pdf, [&] {
        // No width is no thinnest line.
        if (std::isnan(width)) throw WriteError(PL_ERR_INVALID_PARAMETER);
        // A negative width becomes 0, which PDF draws as the thinnest line the device can show.
        // The comparison is also false for NaN, so without the check above NaN would turn into 0
        // as well.
        pdf->paths.SetLineWidthOp(width > 0 ? width : 0);
    });
}

PL_ERROR pl_SetLineType(C_Pdf* pdf, const PL_LinePatternTD* pattern) {
    return exported(pdf, [&] {
        // The pattern goes through required before the next line dereferences it.
        if (required(pattern).count < 0) throw WriteError(PL_ERR_INVALID_PARAMETER);
        pdf->paths.SetLineType(DashPattern::FromApiPattern(*pattern));
    });
}

PL_ERROR pl_SetLineCap(C_Pdf* pdf, PL_LineCapE cap) {
    return setLineShape(pdf, PL_OP_J, cap);
}

PL_ERROR pl_SetLineJoin(C_Pdf* pdf, PL_LineJoinE join) {
    return setLineShape(pdf, PL_OP_j, join);
}

PL_ERROR pl_SetMiterLimit(C_Pdf* pdf, float limit) {
    return exported(pdf, [&] {
        // PDF needs a miter limit of at least 1. Infinity is not below 1, so it needs the isfinite
        // test, which also stops NaN.
        if (!std::isfinite(limit) || limit < 1) throw WriteError(PL_ERR_MITER_LIMIT);
        pdf->content.emit(PL_OP_M, {limit});
    });
}

PL_ERROR pl_SetIntent(C_Pdf* pdf, PL_RenderingIntentE intent) {
    return exported(pdf, [&] { pdf->content.emitWithName(PL_OP_ri, intentName(intent)); });
}

PL_ERROR pl_SetCm(C_Pdf* pdf, float a, float b, float c, float d, float e, float f) {
    return exported(pdf, [&] {
        // Mirroring the y axis reverses the sign of the two mixed terms of a matrix, while a and d
        // keep theirs. With a top-left origin b = 0.5 is written as -0.5; otherwise it stays 0.5.
        const float skewSign = pdf->options.topLeftOrigin ? -1 : 1;
        pdf->content.SetCmOp({a, skewSign * b, skewSign * c, d, e, pdf->pages.FlipY(f)});
    });
}

PL_ERROR pl_PushState(C_Pdf* pdf) {
    // Each saved state needs a matching pl_PopState, since PDF requires the two operators to be
    // balanced.
    return exported(pdf, [&] { pdf->content.PushState(); });
}

PL_ERROR pl_PopState(C_Pdf* pdf) {
    return exported(pdf, [&] { pdf->content.PopState(); });
}
