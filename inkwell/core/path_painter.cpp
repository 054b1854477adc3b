// Path painting, clipping and line style.
#include "inkwell/core/path_painter.h"

#include <algorithm>
#include <cmath>

#include "inkwell/core/error.h"

namespace inkwell {
namespace {

// How far a control point lies from its end point, on a quarter circle of radius 1.
constexpr float kCircleControlDistance = 0.5523F;

// Segments carry six operands whatever the operator; this tells how many of them are checked and
// written. Operators such as PL_OP_h take none.
std::size_t operandCount(PL_OperatorE op) {
    switch (op) {
    case PL_OP_c: return 6;
    case PL_OP_re:
    case PL_OP_v:
    case PL_OP_y: return 4;
    case PL_OP_l:
    case PL_OP_m: return 2;
    default: return 0;
    }
}

}  // namespace

void PathPainter::EmitPathOperator(PL_OperatorE op, const std::array<float, 6>& operands) {
    if (ContentContext* context = content_.CurrentContext()) context->path.append({op, operands});
}

void PathPainter::addCircle(PL_PointTD center, float radius) {
    const auto [x, y] = center;
    const float r = radius;
    const float k = kCircleControlDistance * radius;
    // Starts at the rightmost point and goes by way of the top. With radius 100, k is 55.23, and
    // the first curve runs from (x + 100, y) to (x, y + 100) with controls (x + 100, y + 55.23)
    // and (x + 55.23, y + 100).
    EmitPathOperator(PL_OP_m, {x + r, y});
    EmitPathOperator(PL_OP_c, {x + r, y + k, x + k, y + r, x, y + r});
    EmitPathOperator(PL_OP_c, {x - k, y + r, x - r, y + k, x - r, y});
    EmitPathOperator(PL_OP_c, {x - r, y - k, x - k, y - r, x, y - r});
    EmitPathOperator(PL_OP_c, {x + k, y - r, x + r, y - k, x + r, y});
}

void PathPainter::PaintPath(PL_OperatorE op) {
    ContentContext* context = content_.CurrentContext();
    if (!context) return;
    // A mistaken operator leaves the caller's path pending, to be painted by a good one.
    if (op < PL_OP_f || op > PL_OP_BStar) throw WriteError(PL_ERR_PAINT_OPERATOR);
    // Taken before the check, so a refused path does not stay pending and make the next painting
    // fail too.
    const std::vector<PathSegment> segments = context->path.take();
    requireWritable(segments);

    if (op == PL_OP_f || op == PL_OP_F || op == PL_OP_fStar) {
        // PDF defines F as the same fill as f, so just f is written.
        fill(segments, op == PL_OP_F ? PL_OP_f : op);
    } else if (op == PL_OP_b) {
        // Painting uses up the path, so it is written once for each pass. The fill comes first, so
        // that the stroke lies on top of it.
        for (const PL_OperatorE pass : {PL_OP_f, PL_OP_S}) {
            writeSegments(segments);
            content_.emit(PL_OP_h);
            content_.emit(pass);
        }
    } else {
        writeSegments(segments);
        content_.emit(op);
    }
}

// Fills are made with a solid dash, and the caller's is put back afterwards.
void PathPainter::fill(std::span<const PathSegment> segments, PL_OperatorE op) {
    // A copy, because EmitDashPattern overwrites the state's pattern. It is empty when there is
    // nothing to fill or no pattern has been set, and then nothing needs putting back.
    const std::optional<DashPattern> dash =
        segments.empty() ? std::nullopt : content_.graphicsState()->dash;
    // Must precede the segments: PDF allows no change of graphics state between building a path
    // and painting it.
    if (dash) EmitDashPattern({});
    writeSegments(segments);
    content_.emit(op);
    if (dash) EmitDashPattern(*dash);
}

void PathPainter::PathClip(std::span<const PL_PointTD> polygon, PL_OperatorE op) {
    ContentContext* context = content_.CurrentContext();
    if (!context) return;
    // The first point is known by its address and becomes a move, the others lines: a triangle
    // gives m, l, l and then h. An empty polygon leaves the pending path as it is.
    for (const PL_PointTD& point : polygon)
        EmitPathOperator(&point == polygon.data() ? PL_OP_m : PL_OP_l, {point.x, point.y});
    if (!polygon.empty()) EmitPathOperator(PL_OP_h);
    const std::vector<PathSegment> segments = context->path.take();
    requireWritable(segments);
    writeSegments(segments);
    // Any operator but PL_OP_WStar clips by the nonzero winding rule.
    content_.emit(op == PL_OP_WStar ? PL_OP_WStar : PL_OP_W);
    // The clip takes effect only when the path is ended, and n ends it without painting.
    content_.emit(PL_OP_n);
}

// A path is written whole or not at all.
void PathPainter::requireWritable(std::span<const PathSegment> segments) {
    for (const PathSegment& segment : segments)
        if (!std::ranges::all_of(std::span(segment.operands).first(operandCount(segment.op)),
                                 IsWritableReal))
            throw WriteError(PL_ERR_INVALID_PARAMETER);
}

void PathPainter::writeSegments(std::span<const PathSegment> segments) {
    for (const PathSegment& segment : segments)
        content_.emit(segment.op, std::span(segment.operands).first(operandCount(segment.op)));
}

void PathPainter::SetLineWidthOp(float width) {
    GraphicsState* state = content_.graphicsState();
    // A width not yet set in this state is written whatever its value.
    if (!state || (state->lineWidth && options_.precision.equal(*state->lineWidth, width))) return;
    content_.emit(PL_OP_w, {width});
    state->lineWidth = width;
}

void PathPainter::SetLineType(const DashPattern& dash) {
    if (!dash.isDrawable(options_.precision)) throw WriteError(PL_ERR_INVALID_PARAMETER);
    EmitDashPattern(dash);
}

void PathPainter::EmitDashPattern(const DashPattern& dash) {
    GraphicsState* state = content_.graphicsState();
    if (!state || (state->dash && state->dash->sameAs(dash))) return;
    content_.emit(PL_OP_d, [&] {
        tokens_.WriteRealArray(dash.lengths);
        tokens_.WriteReal(dash.phase);
    });
    // Recorded after the operator is emitted, so that an exception on the way leaves the old
    // pattern on record.
    state->dash = dash;
}

}  // namespace inkwell
