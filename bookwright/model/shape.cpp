// Lines, rectangles and pictures.
#include <bookwright/shape.h>

#include <cmath>
#include <system_error>

#include "bookwright/base/checks.h"
#include "bookwright/base/fields.h"
#include "common/file.h"
#include "common/unicode.h"

namespace Ledgerloom {
namespace {

// Keeps rectangles as two corners and supplies the bytes of pictures. Width and height are
// differences of the corners, and setting one moves only the right or bottom edge. A picture looks
// for its image when readImage is called: first in the bytes it holds, then in its stream, then in
// the file at its path. After holdImage, later reads return the held bytes. Sums and differences
// come out in points, whatever unit went in.
Length sum(const Length& a, const Length& b) {
    return {a.points() + b.points(), Length::Point};
}

Length difference(const Length& a, const Length& b) {
    return {a.points() - b.points(), Length::Point};
}

}  // namespace

void Shape::set_LineStyle(int lineStyle) {
    lineStyle_ = between(lineStyle, lsBegin, lsEnd, "Shape.Shape.set_LineStyle ");
}

void Shape::set_DashStyle(int dashStyle) {
    dashStyle_ = between(dashStyle, dsBegin, dsEnd, "Shape.Shape.set_DashStyle ");
}

void Shape::set_LineColor(int color) {
    lineColor_ = between(color, Palette::ctBegin, Palette::ctEnd, "Shape.set_LineColor");
}

void Shape::set_FillColor(int color) {
    fillColor_ = between(color, Palette::ctBegin, Palette::ctEnd, "Shape.set_FillColor ");
}

ShapeRectangle::ShapeRectangle(const Length& left, const Length& top, const Length& width,
                               const Length& height)
    : Shape({left, top, sum(left, width), sum(top, height)}) {}

Length ShapeRectangle::get_Width() const {
    return difference(corners_.x2, corners_.x1);
}

void ShapeRectangle::set_Width(const Length& width) {
    // A negative width is refused because it would put the right edge to the left of x1.
    inRange(width.points(), 0, HUGE_VAL, "set_Width");
    corners_.x2 = sum(corners_.x1, width);
}

Length ShapeRectangle::get_Height() const {
    return difference(corners_.y2, corners_.y1);
}

void ShapeRectangle::set_Height(const Length& height) {
    inRange(height.points(), 0, HUGE_VAL, "set_Height");
    corners_.y2 = sum(corners_.y1, height);
}

// Pictures reach this through a shared_ptr, so those that share it also share the one reading of
// the stream.
struct ShapePicture::StreamSource {
    explicit StreamSource(std::istream& image) : stream(image) {}

    LLInputStream stream;
    Image image;  ///< null until it has been read
};

ShapePicture::ShapePicture(int imageType, std::u16string path, const Length& left,
                           const Length& top, const Length& width, const Length& height)
    : ShapeRectangle(left, top, width, height), imageType_(imageType), path_(std::move(path)) {
    setShapeInfo();
}

// The image is read at the first readImage and not here, so the caller has to keep the istream
// alive until then.
ShapePicture::ShapePicture(int imageType, std::istream& image, const Length& left,
                           const Length& top, const Length& width, const Length& height)
    : ShapePicture(imageType, std::u16string(), left, top, width, height) {
    stream_ = std::make_shared<StreamSource>(image);
}

void ShapePicture::set_ImageType(int imageType) {
    imageType_ = between(imageType, itBegin, itEnd, "ShapePicture.set_ImageType");
    setShapeInfo();
}

void ShapePicture::set_Crop(const Crop& crop) {
    // Opposite sides are also checked together: 0.6 on the left and 0.5 on the right pass alone,
    // but their sum of 1.1 is refused. The old crop stays until all six checks have passed.
    for (const double share : {crop.left, crop.top, crop.right, crop.bottom, crop.left + crop.right,
                               crop.top + crop.bottom})
        inRange(share, 0.0, 1.0, "ShapePicture.set_Crop");
    crop_ = crop;
}

// Has to run after each change of imageType_, from which blipKind_ follows. A type without a case
// leaves blipKind_ as it was.
void ShapePicture::setShapeInfo() {
    switch (imageType_) {
    case itEmf: blipKind_ = {2, 4, 0x03D4, 0xF01A}; break;
    case itPng: blipKind_ = {6, 6, 0x06E0, 0xF01E}; break;
    case itJpeg: blipKind_ = {5, 5, 0x046A, 0xF01D}; break;
    default: break;
    }
}

ShapePicture::Image ShapePicture::readImage() const try {
    Image image = held_;
    if (!image && stream_) {
        // Reading uses the stream up, so the bytes are kept for the next call.
        if (!stream_->image)
            stream_->image = std::make_shared<const Bytes>(readToEnd(stream_->stream));
        image = stream_->image;
    }
    // Nothing is cached on this path: until holdImage is called, each call reads the file again.
    if (!image) image = std::make_shared<const Bytes>(tabulon::readFile(tabulon::toUtf8(path_)));
    if (image->empty()) failSave("a picture is empty: " + tabulon::toUtf8(path_));
    return image;
} catch (const std::system_error& error) {
    failSave(std::string("a picture cannot be read: ") + error.what());
}

ShapePicture::Image ShapePicture::holdImage(Image image) {
    // A null argument means that the picture fetches its own image. If one is held already,
    // readImage returns that same one.
    held_ = image ? std::move(image) : readImage();
    return held_;
}

void ShapePicture::set_MD5(const std::uint8_t* bytes, int count) {
    // Surplus bytes are ignored, and a short input replaces only the beginning of identifier_.
    std::copy_n(bytes, std::min<std::ptrdiff_t>(count, std::ssize(identifier_)),
                identifier_.begin());
}

}  // namespace Ledgerloom
