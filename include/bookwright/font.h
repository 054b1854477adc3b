// The character format of a cell or of a run of its text.
#pragma once

#include <memory>
#include <string>

#include <bookwright/length.h>
#include <bookwright/palette.h>
#include <bookwright/streams.h>
#include <tabulon/export.h>

namespace Ledgerloom {

/// Setters take any value. The file holds at most 31 units of the name, the locale's default face
/// for an empty one, and a size between szMin and szMax in steps of a twip.
class TABULON_API Font {
public:
    enum Underline : int { NoUnderline, SingleUnderline, DoubleUnderline };
    enum Script : int { NormalScript, Superscript, Subscript };

    static constexpr double szMin = 1.0;
    static constexpr double szMax = 409.0;

    /// The locale's default face and size, plain, in the automatic colour.
    Font();
    Font(std::u16string name, double size, bool bold, bool italic, int underline,
         bool strikethrough, int color, int script);
    void initialize(std::u16string name, double size, bool bold, bool italic, int underline,
                    bool strikethrough, int color, int script);
    [[nodiscard]] std::unique_ptr<Font> clone() const;

    [[nodiscard]] const std::u16string& get_Name() const { return name_; }
    void set_Name(std::u16string name) { name_ = std::move(name); }
    /// In points.
    [[nodiscard]] double get_Size() const { return size_.points(); }
    void set_Size(double points) { size_ = Length(points, Length::Point); }
    [[nodiscard]] bool get_Bold() const { return bold_; }
    void set_Bold(bool bold) { bold_ = bold; }
    [[nodiscard]] bool get_Italic() const { return italic_; }
    void set_Italic(bool italic) { italic_ = italic; }
    [[nodiscard]] int get_Underline() const { return underline_; }
    void set_Underline(int underline) { underline_ = underline; }
    [[nodiscard]] bool get_Strikethrough() const { return strikethrough_; }
    void set_Strikethrough(bool strikethrough) { strikethrough_ = strikethrough; }
    /// A palette index, or Palette::ctFontDefault.
    [[nodiscard]] int get_Color() const { return color_; }
    void set_Color(int color) { color_ = color; }
    [[nodiscard]] int get_Script() const { return script_; }
    void set_Script(int script) { script_ = script; }

    bool operator==(const Font&) const = default;
    [[nodiscard]] bool equals(const Font& other) const { return *this == other; }
    [[nodiscard]] int hashCode() const;

    /// This font as it will read back from a file.
    [[nodiscard]] Font asSaved() const;
    /// Writes the FONT record, unless `sizeOnly`, and returns its size.
    int save(LLOutputStream& out, bool sizeOnly) const;
    /// Reads the body of a FONT record. Throws LoadFailed if it is cut short.
    [[nodiscard]] static std::unique_ptr<Font> read(LLInputStream& in);

private:
    std::u16string name_;
    Length size_;
    int underline_;
    int color_;
    int script_;
    bool bold_;
    bool italic_;
    bool strikethrough_;
};

}  // namespace Ledgerloom
