// Builds, paints and clips to paths, and sets how they are stroked.
#pragma once

#include <array>
#include <span>

#include "inkwell/core/content_writer.h"

namespace inkwell {

/// Coordinates are PDF's own. With no current content, every operation does nothing.
class PathPainter {
public:
    PathPainter(ContentWriter& content, TokenWriter& tokens, const DocumentOptions& options)
        : content_(content), tokens_(tokens), options_(options) {}

    /// Adds a segment (PL_OP_c to PL_OP_y) to the pending path; nothing is written yet.
    void EmitPathOperator(PL_OperatorE op, const std::array<float, 6>& operands = {});

    /// Adds four curves, without closing them.
    void addCircle(PL_PointTD center, float radius);

    /// Writes the pending path and one of PL_OP_f to PL_OP_BStar. Any other operator is refused
    /// with PL_ERR_PAINT_OPERATOR, writing nothing and keeping the path pending. A path with a
    /// number that readers cannot hold is dropped with PL_ERR_INVALID_PARAMETER.
    void PaintPath(PL_OperatorE op);

    /// Clips to the pending path with the polygon added, by the even-odd rule for PL_OP_WStar.
    void PathClip(std::span<const PL_PointTD> polygon, PL_OperatorE op);

    // Both write nothing if the value is already in force.
    void SetLineWidthOp(float width);
    void EmitDashPattern(const DashPattern& dash);

    /// The caller's dash pattern, refused with PL_ERR_INVALID_PARAMETER unless its lengths are
    /// finite, not negative and, as written, not all zero, and its phase is finite.
    void SetLineType(const DashPattern& dash);

private:
    static void requireWritable(std::span<const PathSegment> segments);
    void writeSegments(std::span<const PathSegment> segments);
    void fill(std::span<const PathSegment> segments, PL_OperatorE op);

    ContentWriter& content_;
    TokenWriter& tokens_;
    const DocumentOptions& options_;
};

}  // namespace inkwell
