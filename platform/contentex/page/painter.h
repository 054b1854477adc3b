// Turns painted paths and placed images into the items of a page.
#pragma once

#include <array>

#include "platform/contentex/page/clip_tracker.h"

namespace tabulon::platform {

/// In user space.
struct LineStyle {
    static constexpr std::size_t kMaxDashes = 8;

    double width = 1;
    LineCap cap = LineCap::Butt;
    LineJoin join = LineJoin::Miter;
    std::array<float, kMaxDashes> dashes{};
    std::size_t dashCount = 0;
};

/// How one path is painted; a colour that is absent is not painted.
struct PathPaint {
    std::optional<ContentColor> fill;
    bool evenOdd = false;
    /// The fill hides what lies under it: opaque, and blended normally.
    bool fillCovers = true;
    float fillOpacity = 1;
    std::optional<ContentColor> stroke;
    float strokeOpacity = 1;
    LineStyle line;
    /// Page points to a unit of user space.
    double lineScale = 1;
};

class Painter {
public:
    Painter(PageItems& items, const RectTD& page);

    void clip(Clip& clip, const PathBuilder& path, bool evenOdd) {
        clips_.intersect(clip, path, evenOdd);
    }
    void paintPath(const PathBuilder& path, const PathPaint& paint, const Clip& clip);
    /// Fills all that the clip lets through.
    void paintClip(const ContentColor& colour, Clip clip);
    /// `placement` maps the unit square to the page.
    void placeImage(ImageSource source, const Matrix& placement, const Clip& clip);

private:
    void setPaint(const PathPaint& paint);
    void addPath(const Clip& clip);

    PageItems& items_;
    ClipTracker clips_;
    /// The page cut to whole points, which is the size that the layout works with.
    RectTD wholePage_;
    GraphicGroupTD record_;
};

}  // namespace tabulon::platform
