// The size and style of a whole row or column.
#pragma once

#include <limits>
#include <memory>

#include <bookwright/held.h>
#include <bookwright/length.h>
#include <bookwright/style.h>
#include <tabulon/export.h>

namespace Ledgerloom {

/// What rows and columns have in common. A copy owns a clone of the style.
class TABULON_API LineProperties {
public:
    /// The XF index of the workbook's default style.
    static constexpr int defaultStyleIndex = 15;

    /// The XF index that is saved. A save sets it if there is a style.
    [[nodiscard]] int get_StyleIndex() const { return styleIndex_; }
    void set_StyleIndex(int index) { styleIndex_ = index; }

    /// These work as Cell's do.
    [[nodiscard]] Style* get_Style() { return style_.edit(); }
    [[nodiscard]] const Style* get_Style() const { return style_.get(); }
    void set_Style(Style* style, bool own);
    void shareStyle(std::shared_ptr<Style> style);
    [[nodiscard]] const Held<Style>& heldStyle() const { return style_; }

protected:
    explicit LineProperties(Length size) : size_(size) {}
    [[nodiscard]] bool hasSizeAndStyleOf(const LineProperties& other) const;

    Length size_;

private:
    int styleIndex_ = defaultStyleIndex;
    HeldByValue<Style> style_;
};

class TABULON_API RowProperties : public LineProperties {
public:
    /// Heights in points. The file holds at most 409.6.
    static constexpr double heMin = 0.0;
    static constexpr double heMax = std::numeric_limits<double>::max();
    static constexpr double heDef = 13.5;
    /// Row numbers.
    static constexpr int idxMin = 0;
    static constexpr int idxMax = 65535;

    RowProperties() : LineProperties(Length(heDef, Length::Point)) {}
    [[nodiscard]] std::unique_ptr<RowProperties> clone() const;

    /// In points; 0 hides the row.
    [[nodiscard]] double get_Height() const { return size_.points(); }
    void set_Height(double points) { size_ = Length(points, Length::Point); }
    [[nodiscard]] const Length& get_Height2() const { return size_; }
    void set_Height2(const Length& height) { size_ = height; }

    /// Compares size and style, not the style index.
    [[nodiscard]] bool equals(const RowProperties& other) const { return hasSizeAndStyleOf(other); }
};

class TABULON_API ColProperties : public LineProperties {
public:
    /// Widths in Length::ColumnUnit. A column is wiMargin wider than the room for its characters.
    static constexpr double wiMin = 0.0;
    static constexpr double wiMax = 255.0;
    static constexpr double wiMargin = 0.625;
    static constexpr double wiDef = 9.005;
    /// Column numbers.
    static constexpr int idxMin = 0;
    static constexpr int idxMax = 255;

    ColProperties() : LineProperties(Length(wiDef, Length::ColumnUnit)) {}
    [[nodiscard]] std::unique_ptr<ColProperties> clone() const;

    /// In characters, without the margin.
    [[nodiscard]] double get_Width() const { return characters(size_); }
    void set_Width(double width) { size_ = fullWidth(width); }
    /// With the margin. Throws ArgOutOfRange unless that leaves wiMin to wiMax characters.
    [[nodiscard]] const Length& get_Width2() const { return size_; }
    void set_Width2(const Length& width);

    /// Compares size and style, not the style index.
    [[nodiscard]] bool equals(const ColProperties& other) const { return hasSizeAndStyleOf(other); }

    /// Convert between a width with the margin and one in characters.
    [[nodiscard]] static constexpr double characters(const Length& width) {
        return width.getValue(Length::ColumnUnit) - wiMargin;
    }
    [[nodiscard]] static constexpr Length fullWidth(double characters) {
        return {characters + wiMargin, Length::ColumnUnit};
    }
};

}  // namespace Ledgerloom
