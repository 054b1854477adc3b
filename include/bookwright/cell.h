// One cell of a worksheet: value, style, merge and hyperlink.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include <bookwright/font.h>
#include <bookwright/held.h>
#include <bookwright/style.h>
#include <tabulon/export.h>

namespace Ledgerloom {

/// A rich-text run: the font that holds from a position in the text up to the next run.
struct MultiFontStruct {
    std::uint16_t position = 0;
    Font font;

    bool operator==(const MultiFontStruct&) const = default;
};

/// A text with its runs.
struct RichStrStruct {
    std::vector<MultiFontStruct> runs;
    std::u16string text;

    bool operator==(const RichStrStruct&) const = default;
};

/// How far a merge or a link reaches below and to the right of its cell.
struct CellExtent {
    int extraRows = 0;
    int extraColumns = 0;

    bool operator==(const CellExtent&) const = default;
};

struct HyperLink {
    /// A URL, a drive path, or "#" and a place in the workbook such as "#Totals!A1". A drive's root
    /// alone, such as "C:\\", is saved as the URL "file:///C:/", and "\\\\" as "file://".
    std::u16string target;
    CellExtent extent;
};

class TABULON_API Cell {
public:
    enum ValueType : int { StringValue, IntValue, DoubleValue, Blank };

    static constexpr std::size_t maxTextLength = 32767;
    static constexpr std::size_t maxLinkLength = 255;

    Cell(std::uint16_t row, std::uint16_t column) : row_(row), column_(column) {}
    /// Makes the cell blank, without style, runs or merge. A link stays, on this cell alone.
    void clear();

    [[nodiscard]] int get_Row() const { return row_; }
    [[nodiscard]] int get_Column() const { return column_; }

    /// Each getter throws IllegalValueType unless the cell holds a value of its type.
    [[nodiscard]] int get_ValueType() const { return static_cast<int>(value_.index()); }
    [[nodiscard]] const std::u16string& get_StringValue() const;
    [[nodiscard]] int get_IntValue() const;
    [[nodiscard]] double get_DoubleValue() const;
    /// Keeps the runs. Throws TooLong beyond maxTextLength.
    void set_StringValue(std::u16string text);
    void set_IntValue(int value) { value_ = value; }
    void set_DoubleValue(double value) { value_ = value; }

    /// Adds a run to a string cell. One at position 0 is saved as the cell's font; of several at
    /// one position the last counts; one beyond the text is not saved.
    void addMultiFont(int position, const Font& font);
    /// Replaces all runs of a string cell.
    void addMultiFont(std::vector<MultiFontStruct> runs);
    [[nodiscard]] std::span<const MultiFontStruct> get_MultiFonts() const;
    /// A copy of the text and its runs, or null unless this is a string cell.
    [[nodiscard]] std::unique_ptr<RichStrStruct> getRichStr() const;

    /// Null if the cell has no style. Changing the style never affects cells that share it.
    [[nodiscard]] Style* get_Style() { return style_.edit(); }
    [[nodiscard]] const Style* get_Style() const { return style_.get(); }
    /// With `own` the cell deletes the style; without, the style must outlive the cell.
    void set_Style(Style* style, bool own);
    /// Lets any number of cells of one workbook keep a single style alive between them.
    void shareStyle(std::shared_ptr<Style> style);
    [[nodiscard]] const Held<Style>& heldStyle() const { return style_; }

    /// Merges further rows and columns into this cell, whose style then covers them all. A merge
    /// that overlaps one starting above it or to its left is not saved.
    void merge(int extraRows, int extraColumns);
    [[nodiscard]] CellExtent get_Merge() const { return {mergedRows_, mergedColumns_}; }

    /// An empty target means no link. Throws TooLong beyond maxLinkLength.
    void setHyperLink(std::u16string target, int extraRows, int extraColumns);
    /// Null if the cell has no link.
    [[nodiscard]] const HyperLink* get_HyperLink() const;

private:
    /// What few cells have is kept apart, so that all the others stay small.
    struct Extras {
        std::vector<MultiFontStruct> runs;
        HyperLink link;
    };

    /// Copies what it points at, and is a third of the size of a Held.
    struct ExtrasPointer : std::unique_ptr<Extras> {
        using unique_ptr::operator=;
        ExtrasPointer() = default;
        ExtrasPointer(const ExtrasPointer& other)
            : unique_ptr(other ? std::make_unique<Extras>(*other) : nullptr) {}
        ExtrasPointer& operator=(const ExtrasPointer& other) {
            return *this = ExtrasPointer(other);
        }
        ExtrasPointer(ExtrasPointer&&) noexcept = default;
        ExtrasPointer& operator=(ExtrasPointer&&) noexcept = default;
    };

    Extras& extras();

    std::variant<std::u16string, int, double, std::monostate> value_{std::monostate{}};
    Held<Style> style_;
    ExtrasPointer extras_;
    std::uint16_t row_;
    std::uint16_t column_;
    std::uint16_t mergedRows_ = 0;
    std::uint8_t mergedColumns_ = 0;
};

}  // namespace Ledgerloom
