// Styles and their borders: construction, checked setters and comparison.
#include <bookwright/style.h>

#include <tuple>

#include "bookwright/base/checks.h"

namespace Ledgerloom {

// Builds cell styles and their borders, checks what the setters are given, and compares styles.
// Both long constructors go through Init, which stores most of its arguments without the setters'
// range checks. A style can hold its font and number format as an object and a text, but also as
// two indexes. Comparison and hashing look only at the indexes, so these have to be up to date
// before styles are compared.
void Border::set_LineStyle(int lineStyle) {
    lineStyle_ = inRange(lineStyle, NoLine, SlantedDashDot, "Border.set_LineStyle");
    // A drawn line with colour 0 gets the default colour. To keep a 0, set the colour after the
    // line style, as unpackBorders does for the four edges.
    if (lineStyle_ != NoLine && color_ == 0) color_ = Palette::ctDefault;
}

Style::Style(int art, int borderColor, int foreColor, int backColor, int fontIndex, int formatIndex,
             int horzAlignment, int vertAlignment, int orientation, int pattern, int control,
             int indent, bool locked, bool hidden, bool styleXf) {
    Init(art, borderColor, foreColor, backColor, fontIndex, formatIndex, horzAlignment,
         vertAlignment, orientation, pattern, control, indent, locked, hidden, styleXf);
}

Style::Style(int art, int borderColor, int foreColor, int backColor, Font* font,
             std::u16string format, int horzAlignment, int vertAlignment, int orientation,
             int pattern, int control, int indent, bool locked, bool hidden, bool styleXf)
    : Style(art, borderColor, foreColor, backColor, 0, 0, horzAlignment, vertAlignment, orientation,
            pattern, control, indent, locked, hidden, styleXf) {
    // The font is only borrowed, so the caller has to keep it alive while the style uses it.
    // Unlike set_Font, this constructor does not refuse null.
    font_.reset(font, false);
    format_ = std::move(format);
}

void Style::Init(int art, int borderColor, int foreColor, int backColor, int fontIndex,
                 int formatIndex, int horzAlignment, int vertAlignment, int orientation,
                 int pattern, int control, int indent, bool locked, bool hidden, bool styleXf) {
    art_ = art;
    // The borders start without a line but already carry the colour, so a later set_LineStyle
    // finds it there.
    borders_.fill(Border(borderColor, Border::NoLine));
    foreColor_ = foreColor;
    backColor_ = backColor;
    font_ = {};
    set_fontIndex(fontIndex);
    set_FormatIndex(formatIndex);
    horzAlignment_ = horzAlignment;
    vertAlignment_ = vertAlignment;
    orientation_ = orientation;
    pattern_ = pattern;
    control_ = control;
    indent_ = indent;
    locked_ = locked;
    hidden_ = hidden;
    styleXf_ = styleXf;
}

std::unique_ptr<Style> Style::clone() const {
    return std::make_unique<Style>(*this);
}

void Style::set_ForeColor(int color) {
    foreColor_ = between(color, Palette::ctBegin, Palette::ctEnd, "Style.set_ForeColor : ");
}

void Style::set_BackColor(int color) {
    backColor_ = between(color, Palette::ctBegin, Palette::ctEnd, "Style.set_BackColor : ");
}

void Style::set_Pattern(int pattern) {
    pattern_ = inRange(pattern, NoPattern, LastPattern, "Style.set_Pattern : ");
}

void Style::set_HorzAlignment(int alignment) {
    horzAlignment_ = inRange(alignment, General, Distributed, "Style.set_HorzAllignment : ");
}

void Style::set_VertAlignment(int alignment) {
    vertAlignment_ = inRange(alignment, Top, VertDistributed, "Style.set_VertAllignment : ");
}

void Style::set_Orientation(int orientation) {
    // stackedText is a marker and not an angle, so it bypasses the range check.
    if (orientation != stackedText)
        inRange(orientation, -maxRotation, maxRotation, "Style.set_Orientation : ");
    orientation_ = orientation;
}

void Style::set_Control(int control) {
    control_ = inRange(control, NoControl, Wrap, "Style.set_Control : ");
}

// The result refers to the style's own border, so changes made through it take effect in the style
// at once.
Border& Style::getBorder(int edge) {
    return borders_[inRange(edge, LeftEdge, RisingDiagonal, "Style.getBorder : ")];
}

const Border& Style::getBorder(int edge) const {
    return borders_[inRange(edge, LeftEdge, RisingDiagonal, "Style.getBorder : ")];
}

void Style::setBorder(int edge, const Border& border) {
    borders_[inRange(edge, LeftEdge, RisingDiagonal, "Style.setBorder : ")] = border;
}

// With own set, the style takes over the font; otherwise the caller stays responsible for it.
void Style::set_Font(Font* font, bool own) {
    font_.reset(notNull(font, "Style.set_Font"), own);
}

void Style::set_Format(std::u16string format) {
    // An index that a save gave to the former text must not outlive it.
    if (!format_.empty()) formatIndex_ = 0;
    format_ = std::move(format);
}

// Neither font_, format_ nor art_ takes part: two styles with different format texts are equal if
// their indexes and the other listed fields match.
bool Style::equals(const Style& other) const {
    const auto compared = [](const Style& s) {
        return std::tie(s.fontIndex_, s.formatIndex_, s.foreColor_, s.backColor_, s.horzAlignment_,
                        s.vertAlignment_, s.orientation_, s.pattern_, s.control_, s.indent_,
                        s.locked_, s.hidden_, s.styleXf_, s.borders_);
    };
    return compared(*this) == compared(other);
}

// Uses only fields that equals compares, so equal styles get equal hashes. orientation_ is left
// out; styles that differ only there collide and are told apart by equals.
int Style::hashCode() const {
    // The factors give each trait its own range of bits: alignments 2 and 1 with pattern 1 make 2
    // + 8 + 64 = 74. Font 1 and format 9 then turn this into (74 * 256 + 1) * 256 + 9 = 4849929.
    std::uint32_t traits =
        horzAlignment_ + 8U * vertAlignment_ + 64U * pattern_ + 1024U * control_ + 4096U * indent_;
    traits = (traits * 256 + fontIndex_) * 256 + formatIndex_;
    traits += styleXf_ << 31 | hidden_ << 30 | locked_ << 29;
    std::uint32_t borderHash = 0;
    // Multiplying before adding makes the position count, so the same line on another edge usually
    // changes the hash.
    for (const Border& border : borders_) borderHash = borderHash * 5 + border.hashCode();
    // The unsigned product wraps around without harm. If either colour is 0 the hash is 0, which
    // costs collisions but not correctness.
    return static_cast<int>(borderHash * traits * backColor_ * foreColor_);
}

}  // namespace Ledgerloom
