// Collects path operators into figures of record elements.
#pragma once

#include <vector>

#include "platform/contentex/page/coordinates.h"
#include "platform/contentex/records.h"

namespace tabulon::platform {

/// All points are in page space.
class PathBuilder {
public:
    void moveTo(Point point);
    void lineTo(Point point);
    void curveTo(Point control1, Point control2, Point end);
    void close();
    /// The rectangle at (x, y) of the space that `toPage` maps.
    void rectangle(double x, double y, double width, double height, const Matrix& toPage);

    Point currentPoint() const { return current_; }
    bool empty() const { return elements_.empty(); }
    RectTD bounds() const { return boundsOf(elements_); }
    void clear();

    /// Appends the figures that touch `window`. Each begins with a move or is one rectangle;
    /// four-sided upright figures become rectangles. `closed` closes the open ones, as filling
    /// and clipping do.
    void appendFigures(bool closed, const RectTD& window, std::vector<ContentSubpath>& out) const;

private:
    void add(const ContentSubpath& element);

    std::vector<ContentSubpath> elements_;
    Point start_;
    Point current_;
    bool figureOpen_ = false;
};

/// Moves the points of rectangles and of figures of axis-parallel lines into `box`, and those of
/// other figures when they miss it only by rounding.
void cutUprightFigures(std::span<ContentSubpath> path, const RectTD& box);

/// Replaces each close by a line back to the figure's start.
void closeWithLines(std::vector<ContentSubpath>& path);

ContentSubpath rectangleElement(const RectTD& box);

}  // namespace tabulon::platform
