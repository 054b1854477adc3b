// The box of an image, from its placement point and the signs of its matrix.
#include "gridcast/input/image_placement.h"

#include <numbers>

#include "gridcast/input/tolerant_float.h"

namespace gridcast {

using namespace TolerantFloat;

namespace {

bool negative(float value) {
    return Less(value, 0);
}
bool positive(float value) {
    return Greater(value, 0);
}

struct ImageMatrix {
    float unitX, unitY, turnX, turnY, scaleX, scaleY;

    float width() const { return SnapToZero(std::fabs(scaleX * unitX)); }
    float height() const { return SnapToZero(std::fabs(scaleY * unitY)); }

    // Derives the tilt from a sine: a turnX of 50 against a scaleX * unitX of 100 gives 0.5, so 30
    // degrees. A zero or negative turnX counts as no tilt.
    int MatrixAngle() const {
        // The negated form also stops a turnX that is NaN, and the width test keeps the division
        // below from dividing by zero.
        if (!(turnX >= kEpsilon && width() > 0)) return 0;
        // Rounding may push the ratio just past 1, where asin gives NaN. The clamp prevents that
        // but lets a NaN ratio through, hence the test that follows.
        const float sine = std::clamp(SnapToZero(turnX / (scaleX * unitX)), -1.0F, 1.0F);
        return std::isnan(sine)
                   ? 0
                   : static_cast<int>(std::lround(std::asin(sine) * 180 / std::numbers::pi));
    }
};

/// Which side of the placement point the image lies on; all sides are measured from that point.
class ImageBounds {
public:
    ImageBounds(const ImageMatrix& matrix, int rotation) : m_(matrix), rotation_(rotation) {}

    RectTD box() const {
        const bool onItsSide = rotation_ == 0 && negative(m_.turnX) && negative(m_.turnY) &&
                               negative(m_.scaleX * m_.scaleY);
        // Width and height change places: the image reaches left of the point by its height and
        // below it by its width.
        if (onItsSide) return {-m_.height(), 0, 0, m_.width()};
        // As y grows downward, an image above its point has a negative top. With no turn, positive
        // scales and a size of 100 by 50, the sides are 0, -50, 100, 0.
        return {LeftBound(), TopBound(), extendsRight() ? m_.width() : 0, BottomBound()};
    }

private:
    bool isTurnedOver() const { return rotation_ == 180 || rotation_ == 270; }
    bool isQuarterTurned() const { return rotation_ == 90 && negative(m_.turnY); }
    bool liesAlongHeight() const { return rotation_ == 270 && positive(m_.scaleX); }

    bool extendsRight() const {
        return (positive(m_.scaleX) &&
                (rotation_ == 0 || (rotation_ == 90 && negative(m_.scaleY)))) ||
               (negative(m_.scaleX) && isTurnedOver()) || isQuarterTurned();
    }
    bool extendsUp() const {
        return (positive(m_.scaleY) && rotation_ == 0) || (negative(m_.scaleY) && isTurnedOver()) ||
               isQuarterTurned();
    }

    float LeftBound() const {
        if (extendsRight()) return 0;
        return positive(m_.scaleY) && rotation_ == 270 ? -m_.height() : -m_.width();
    }
    float TopBound() const {
        if (extendsUp()) return -m_.height();
        return liesAlongHeight() ? -m_.width() : 0;
    }
    float BottomBound() const { return extendsUp() || liesAlongHeight() ? 0 : m_.height(); }

    ImageMatrix m_;
    int rotation_;
};

}  // namespace

ImagePlacement ImagePlacement::FromPlacement(const platform::ImgTD& image, int recordRotation) {
    const auto& m = image.matrix;
    const ImageMatrix matrix{m[0], m[1], m[2], m[3], m[4], m[5]};
    // A record turn of 0 with a matrix angle of 30 gives 330, as the difference is brought back
    // into 0 to 359.
    const int rotation = normalizeDegrees(normalizeDegrees(recordRotation) - matrix.MatrixAngle());
    const RectTD sides = ImageBounds(matrix, rotation).box();
    const auto [x, y] = image.origin;
    return {{x + sides.left, y + sides.top, x + sides.right, y + sides.bottom}, rotation};
}

bool ImagePlacement::OverlapsPage(PageSize page) const {
    // Touching an edge is enough: a box that ends exactly at x = 0 still overlaps, while an empty
    // box does not.
    return !box.isEmpty() && AtLeast(box.right, 0) && AtMost(box.left, page.width) &&
           AtLeast(box.bottom, 0) && AtMost(box.top, page.height);
}

}  // namespace gridcast
