// Lines, rectangles and pictures drawn on a worksheet.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include <bookwright/length.h>
#include <bookwright/palette.h>
#include <tabulon/export.h>

namespace Ledgerloom {

/// Positions are measured from the sheet's top-left corner. Setters of styles and colours throw
/// ArgOutOfRange.
class TABULON_API Shape {
public:
    enum Type : int { Line, Picture, Rectangle };

    // Compound lines, between exclusive bounds.
    static constexpr int lsBegin = -1;
    static constexpr int lsSingle = 0;
    static constexpr int lsThinThin = 1;
    static constexpr int lsThinThick = 2;
    static constexpr int lsThickThin = 3;
    static constexpr int lsThickBetweenThin = 4;
    static constexpr int lsEnd = 5;
    // Dashes, between exclusive bounds.
    static constexpr int dsBegin = -1;
    static constexpr int dsSolid = 0;
    static constexpr int dsRoundDot = 1;
    static constexpr int dsSquareDot = 2;
    static constexpr int dsDash = 3;
    static constexpr int dsDashDot = 4;
    static constexpr int dsLongDash = 5;
    static constexpr int dsLongDashDot = 6;
    static constexpr int dsDashDotDot = 7;
    static constexpr int dsEnd = 8;
    // Shape ids in the file.
    static constexpr int spidNone = 0;
    static constexpr int spidStart = 1025;

    /// Two opposite corners, or the two ends of a line.
    struct Corners {
        Length x1, y1, x2, y2;
    };

    virtual ~Shape() = default;
    [[nodiscard]] virtual int getType() const { return Line; }
    [[nodiscard]] const Corners& corners() const { return corners_; }

    /// The width of the line.
    [[nodiscard]] const Length& get_Weight() const { return weight_; }
    void set_Weight(const Length& weight) { weight_ = weight; }
    /// Whole degrees, given as so many picas: Length(30, Length::Pica) turns by 30 degrees.
    [[nodiscard]] const Length& get_Rotation() const { return rotation_; }
    void set_Rotation(const Length& rotation) { rotation_ = rotation; }
    [[nodiscard]] int get_LineStyle() const { return lineStyle_; }
    void set_LineStyle(int lineStyle);
    [[nodiscard]] int get_DashStyle() const { return dashStyle_; }
    void set_DashStyle(int dashStyle);
    /// A palette index or Palette::ctDefault.
    [[nodiscard]] int get_LineColor() const { return lineColor_; }
    void set_LineColor(int color);
    [[nodiscard]] int get_FillColor() const { return fillColor_; }
    void set_FillColor(int color);

protected:
    explicit Shape(const Corners& corners) : corners_(corners) {}
    Shape(const Shape&) = default;
    Shape& operator=(const Shape&) = default;

    Corners corners_;

private:
    Length rotation_;
    Length weight_;
    int lineColor_ = Palette::ctBlack;
    int fillColor_ = Palette::ctWhite;
    int lineStyle_ = lsSingle;
    int dashStyle_ = dsSolid;
};

class TABULON_API ShapeLine : public Shape {
public:
    ShapeLine(const Length& x1, const Length& y1, const Length& x2, const Length& y2)
        : Shape({x1, y1, x2, y2}) {}

    [[nodiscard]] const Length& get_X1() const { return corners_.x1; }
    void set_X1(const Length& x) { corners_.x1 = x; }
    [[nodiscard]] const Length& get_Y1() const { return corners_.y1; }
    void set_Y1(const Length& y) { corners_.y1 = y; }
    [[nodiscard]] const Length& get_X2() const { return corners_.x2; }
    void set_X2(const Length& x) { corners_.x2 = x; }
    [[nodiscard]] const Length& get_Y2() const { return corners_.y2; }
    void set_Y2(const Length& y) { corners_.y2 = y; }
};

class TABULON_API ShapeRectangle : public Shape {
public:
    ShapeRectangle(const Length& left, const Length& top, const Length& width,
                   const Length& height);
    [[nodiscard]] int getType() const override { return Rectangle; }

    /// Setting an edge leaves the opposite one where it is.
    [[nodiscard]] const Length& get_Left() const { return corners_.x1; }
    void set_Left(const Length& left) { corners_.x1 = left; }
    [[nodiscard]] const Length& get_Top() const { return corners_.y1; }
    void set_Top(const Length& top) { corners_.y1 = top; }
    /// A negative size throws ArgOutOfRange.
    [[nodiscard]] Length get_Width() const;
    void set_Width(const Length& width);
    [[nodiscard]] Length get_Height() const;
    void set_Height(const Length& height);
};

/// An image stretched over a rectangle. The image is read when the workbook is saved, unless the
/// picture holds it already; the save fails if it cannot be read, is empty, or has none of the
/// three image types.
class TABULON_API ShapePicture : public ShapeRectangle {
public:
    // Image types, between exclusive bounds.
    static constexpr int itBegin = -1;
    static constexpr int itEmf = 0;
    static constexpr int itPng = 1;
    static constexpr int itJpeg = 2;
    static constexpr int itEnd = 4;

    using Identifier = std::array<std::uint8_t, 16>;
    using Image = std::shared_ptr<const std::vector<std::uint8_t>>;

    /// The shares of the image's width and height that are cut off each side and not shown.
    struct Crop {
        double left = 0;
        double top = 0;
        double right = 0;
        double bottom = 0;

        bool operator==(const Crop&) const = default;
    };

    ShapePicture(int imageType, std::u16string path, const Length& left, const Length& top,
                 const Length& width, const Length& height);
    /// The stream must stay open until the first save, which reads the rest of it and keeps that.
    ShapePicture(int imageType, std::istream& image, const Length& left, const Length& top,
                 const Length& width, const Length& height);
    [[nodiscard]] int getType() const override { return Picture; }

    [[nodiscard]] int get_ImageType() const { return imageType_; }
    void set_ImageType(int imageType);
    /// Empty for a picture made from a stream.
    [[nodiscard]] const std::u16string& get_Path() const { return path_; }
    /// The rectangle shows the part of the image that is left; nothing is cut by default.
    [[nodiscard]] const Crop& get_Crop() const { return crop_; }
    void set_Crop(const Crop& crop);
    /// The bytes of the image. Throws SaveFailed if there are none.
    [[nodiscard]] Image readImage() const;
    /// From now on the picture holds its image, so that its file may go before the save: `image`
    /// if that is given, or else the file's bytes, read now. Returns the image. Pictures of one
    /// path that hold one image share it in the workbook.
    Image holdImage(Image image = nullptr);
    /// Empty unless the picture holds its image.
    [[nodiscard]] const Image& heldImage() const { return held_; }

    /// The codes of the image type in the file's picture store; setShapeInfo() derives them.
    void setShapeInfo();
    [[nodiscard]] std::uint16_t get_blipTypeWin() const { return blipKind_.windowsType; }
    [[nodiscard]] std::uint16_t get_blipTypeMac() const { return blipKind_.macType; }
    [[nodiscard]] std::uint16_t get_blipInst() const { return blipKind_.instance; }
    [[nodiscard]] std::uint16_t get_blipType() const { return blipKind_.recordType; }

    /// Every save sets the picture's number in the store, its identifier and its stored size.
    [[nodiscard]] int get_BlipID() const { return blipId_; }
    void set_BlipID(int id) { blipId_ = id; }
    [[nodiscard]] const std::uint8_t* get_MD5() const { return identifier_.data(); }
    /// Takes at most 16 bytes.
    void set_MD5(const std::uint8_t* bytes, int count);
    [[nodiscard]] int get_PictureSize() const { return pictureSize_; }
    void set_PictureSize(int size) { pictureSize_ = size; }

private:
    struct BlipKind {
        std::uint16_t windowsType, macType, instance, recordType;
    };
    struct StreamSource;

    int imageType_;
    std::u16string path_;
    std::shared_ptr<StreamSource> stream_;  ///< Shared by copies, since it can be read only once.
    Image held_;
    BlipKind blipKind_{};
    Crop crop_;
    int blipId_ = 0;
    int pictureSize_ = 0;
    Identifier identifier_{};
};

}  // namespace Ledgerloom
