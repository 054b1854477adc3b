// The format of a cell, a row, a column or a whole workbook.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include <bookwright/border.h>
#include <bookwright/font.h>
#include <bookwright/held.h>
#include <bookwright/streams.h>
#include <tabulon/export.h>

namespace Ledgerloom {

class Resource;

/// Fill, alignment, borders, protection, font and number format. Setters of colours and of the
/// enumerated values throw ArgOutOfRange; constructors and Init() check nothing. A copy owns a
/// clone of the font.
class TABULON_API Style {
public:
    enum HorzAlignment : int {
        General,
        Left,
        Center,
        Right,
        Fill,
        Justify,
        CenterAcrossSelection,
        Distributed,
    };
    enum VertAlignment : int { Top, Middle, Bottom, VertJustify, VertDistributed };
    enum Control : int { NoControl, ShrinkToFit, Wrap };
    /// The hatched patterns are 2 to LastPattern.
    enum Pattern : int { NoPattern, Solid, LastPattern = 18 };
    enum Edge : int {
        LeftEdge,
        RightEdge,
        TopEdge,
        BottomEdge,
        FallingDiagonal,
        RisingDiagonal,
        EdgeCount,
    };
    using Borders = std::array<Border, EdgeCount>;

    static constexpr int maxRotation = 90;
    /// The orientation of letters stacked from top to bottom.
    static constexpr int stackedText = 255;
    /// The art value that lets the save work out which attributes the style uses.
    static constexpr int computedArt = -1;

    Style() = default;
    Style(int art, int borderColor, int foreColor, int backColor, int fontIndex, int formatIndex,
          int horzAlignment, int vertAlignment, int orientation, int pattern, int control,
          int indent, bool locked, bool hidden, bool styleXf);
    /// The font is borrowed.
    Style(int art, int borderColor, int foreColor, int backColor, Font* font, std::u16string format,
          int horzAlignment, int vertAlignment, int orientation, int pattern, int control,
          int indent, bool locked, bool hidden, bool styleXf);
    /// Sets everything but the format text anew, and drops the font.
    void Init(int art, int borderColor, int foreColor, int backColor, int fontIndex,
              int formatIndex, int horzAlignment, int vertAlignment, int orientation, int pattern,
              int control, int indent, bool locked, bool hidden, bool styleXf);
    [[nodiscard]] std::unique_ptr<Style> clone() const;

    /// The XF record's used-attribute flags, in bits 8 to 15, or computedArt.
    [[nodiscard]] int get_Art() const { return art_; }
    void set_Art(int art) { art_ = art; }

    /// The colour of the pattern, and so of a solid fill: a palette index or Palette::ctDefault.
    [[nodiscard]] int get_ForeColor() const { return foreColor_; }
    void set_ForeColor(int color);
    [[nodiscard]] int get_BackColor() const { return backColor_; }
    void set_BackColor(int color);
    [[nodiscard]] int get_Pattern() const { return pattern_; }
    void set_Pattern(int pattern);

    [[nodiscard]] int get_HorzAlignment() const { return horzAlignment_; }
    void set_HorzAlignment(int alignment);
    [[nodiscard]] int get_VertAlignment() const { return vertAlignment_; }
    void set_VertAlignment(int alignment);
    /// Degrees counter-clockwise from -90 to 90, or stackedText.
    [[nodiscard]] int get_Orientation() const { return orientation_; }
    void set_Orientation(int orientation);
    [[nodiscard]] int get_Control() const { return control_; }
    void set_Control(int control);
    /// The file holds 0 to 15.
    [[nodiscard]] int get_Indent() const { return indent_; }
    void set_Indent(int indent) { indent_ = indent; }

    /// The file has one line for both diagonals: the falling one's, if it has any.
    [[nodiscard]] Borders& getVecBorder() { return borders_; }
    [[nodiscard]] const Borders& getVecBorder() const { return borders_; }
    [[nodiscard]] Border& getBorder(int edge);
    [[nodiscard]] const Border& getBorder(int edge) const;
    void setBorder(int edge, const Border& border);

    [[nodiscard]] bool isLocked() const { return locked_; }
    void set_Locked(bool locked) { locked_ = locked; }
    [[nodiscard]] bool isHidden() const { return hidden_; }
    void set_Hidden(bool hidden) { hidden_ = hidden; }
    /// Whether this is a named style's format rather than a cell's.
    [[nodiscard]] bool isstyleXf() const { return styleXf_; }
    void set_styleXf(bool styleXf) { styleXf_ = styleXf; }

    /// Null for the workbook's default font.
    [[nodiscard]] Font* get_Font() { return font_.get(); }
    [[nodiscard]] const Font* get_Font() const { return font_.get(); }
    /// With `own` the style deletes the font; without, the font must outlive the style.
    void set_Font(Font* font, bool own);
    /// The number format, such as "#,##0.00". If it is empty, the format index counts.
    [[nodiscard]] const std::u16string& get_Format() const { return format_; }
    void set_Format(std::u16string format);

    /// A save gives these to a style that has a font or a format text. Without a format text, the
    /// format index selects a built-in format, such as 14 for a date.
    [[nodiscard]] int get_fontIndex() const { return fontIndex_; }
    void set_fontIndex(int index) { fontIndex_ = static_cast<std::uint16_t>(index); }
    [[nodiscard]] int get_FormatIndex() const { return formatIndex_; }
    void set_FormatIndex(int index) { formatIndex_ = static_cast<std::uint16_t>(index); }

    /// Compares font and format by their indexes only, and ignores the art value.
    [[nodiscard]] bool equals(const Style& other) const;
    [[nodiscard]] int hashCode() const;

    /// Writes the XF record, unless `sizeOnly`, and returns its size.
    int save(LLOutputStream& out, bool sizeOnly) const;
    /// Reads the body of an XF record; the style borrows its font from `resource`. Throws
    /// LoadFailed if the body is cut short or names a font that is not there.
    [[nodiscard]] static std::unique_ptr<Style> read(LLInputStream& in, const Resource& resource);

private:
    int art_ = computedArt;
    int foreColor_ = Palette::ctDefault;
    int backColor_ = Palette::ctDefault;
    int horzAlignment_ = General;
    int vertAlignment_ = Bottom;
    int orientation_ = 0;
    int pattern_ = NoPattern;
    int control_ = NoControl;
    Borders borders_;
    HeldByValue<Font> font_;
    std::u16string format_;
    int indent_ = 0;
    std::uint16_t fontIndex_ = 0;
    std::uint16_t formatIndex_ = 0;
    bool locked_ = true;
    bool hidden_ = false;
    bool styleXf_ = false;
};

}  // namespace Ledgerloom
