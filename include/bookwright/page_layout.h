// The print setup of a worksheet.
#pragma once

#include <array>
#include <cstddef>
#include <memory>

#include <bookwright/length.h>
#include <bookwright/streams.h>
#include <tabulon/export.h>

namespace Ledgerloom {

/// Paper, orientation, scaling and margins. Setters that take a number throw ArgOutOfRange.
class TABULON_API PageLayout {
public:
    // Paper sizes.
    static constexpr int psLetter = 1;
    static constexpr int psLegal = 5;
    static constexpr int psExecutive = 7;
    static constexpr int psA3 = 8;
    static constexpr int psA4 = 9;
    static constexpr int psA5 = 11;
    static constexpr int psB4 = 12;
    static constexpr int psB5 = 13;
    static constexpr int psHagaki = 43;
    // Orientations, between exclusive bounds.
    static constexpr int otBegin = -1;
    static constexpr int otPortrait = 0;
    static constexpr int otLandscape = 1;
    static constexpr int otEnd = 2;
    // Page orders, between exclusive bounds.
    static constexpr int poBegin = -1;
    static constexpr int poDownThenOver = 0;
    static constexpr int poOverThenDown = 1;
    static constexpr int poEnd = 2;
    // Scaling in percent.
    static constexpr int scMin = 10;
    static constexpr int scMax = 400;
    // Margins in the layout's unit.
    static constexpr double marMin = 0.0;
    static constexpr double marMax = 100.0;
    // Default margins of the Japanese locale, in millimetres. Others have 0.75, 1 and 0.5 inches.
    static constexpr double defTopMar = 20.0;
    static constexpr double defLeftMar = 25.0;
    static constexpr double defHeaderMar = 13.0;

    /// Portrait A4. The layout's unit is the millimetre in the Japanese locale, else the inch.
    PageLayout();
    [[nodiscard]] std::unique_ptr<PageLayout> clone() const;

    [[nodiscard]] int get_PaperSize() const { return paperSize_; }
    void set_PaperSize(int paperSize);
    [[nodiscard]] int get_Orientation() const { return orientation_; }
    void set_Orientation(int orientation);
    [[nodiscard]] int get_Scaling() const { return scaling_; }
    void set_Scaling(int percent);
    [[nodiscard]] int get_PaperOrder() const { return paperOrder_; }
    void set_PaperOrder(int order);

    /// Margins in the layout's unit. A page margin that was never set is left to the viewer.
    [[nodiscard]] double get_LeftMargin() const { return margins_[Left].getValue(unit_); }
    void set_LeftMargin(double value) { setMargin(Left, value); }
    [[nodiscard]] double get_RightMargin() const { return margins_[Right].getValue(unit_); }
    void set_RightMargin(double value) { setMargin(Right, value); }
    [[nodiscard]] double get_TopMargin() const { return margins_[Top].getValue(unit_); }
    void set_TopMargin(double value) { setMargin(Top, value); }
    [[nodiscard]] double get_BottomMargin() const { return margins_[Bottom].getValue(unit_); }
    void set_BottomMargin(double value) { setMargin(Bottom, value); }
    [[nodiscard]] double get_HeaderMargin() const { return margins_[Header].getValue(unit_); }
    void set_HeaderMargin(double value) { setMargin(Header, value); }
    [[nodiscard]] double get_FooterMargin() const { return margins_[Footer].getValue(unit_); }
    void set_FooterMargin(double value) { setMargin(Footer, value); }

    /// The same margins as lengths, which are not checked.
    [[nodiscard]] const Length& get_LeftMargin2() const { return margins_[Left]; }
    void set_LeftMargin2(const Length& length) { setMargin(Left, length); }
    [[nodiscard]] const Length& get_RightMargin2() const { return margins_[Right]; }
    void set_RightMargin2(const Length& length) { setMargin(Right, length); }
    [[nodiscard]] const Length& get_TopMargin2() const { return margins_[Top]; }
    void set_TopMargin2(const Length& length) { setMargin(Top, length); }
    [[nodiscard]] const Length& get_BottomMargin2() const { return margins_[Bottom]; }
    void set_BottomMargin2(const Length& length) { setMargin(Bottom, length); }
    [[nodiscard]] const Length& get_HeaderMargin2() const { return margins_[Header]; }
    void set_HeaderMargin2(const Length& length) { setMargin(Header, length); }
    [[nodiscard]] const Length& get_FooterMargin2() const { return margins_[Footer]; }
    void set_FooterMargin2(const Length& length) { setMargin(Footer, length); }

    /// Returns the size of the margin and SETUP records. Unless `sizeOnly`, first moves header and
    /// footer 10 points inside the page margins if they are not, and writes the records.
    int save(LLOutputStream& out, bool sizeOnly);
    /// Reads the body of a SETUP record.
    void read(LLInputStream& in);
    /// Reads the body of one of the four margin records; for any other id, nothing.
    void readMargin(LLInputStream& in, int recordId);

private:
    /// The page margins come in the order of their record ids.
    enum Margin : std::size_t { Left, Right, Top, Bottom, Header, Footer, MarginCount };

    void setMargin(Margin margin, double value);
    void setMargin(Margin margin, const Length& length);
    void keepInside(Margin text, Margin page);

    int paperSize_ = psA4;
    int orientation_ = otPortrait;
    int scaling_ = 100;
    int unit_;
    int paperOrder_ = poDownThenOver;
    std::array<Length, MarginCount> margins_;
    std::array<bool, MarginCount> isSet_{};
};

}  // namespace Ledgerloom
