// The operators that build paths, show text and change the graphics state.
#include <algorithm>
#include <utility>

#include "platform/contentex/interpreter/page_interpreter.h"

namespace tabulon::platform {
namespace {

/// Line caps and joins are both numbered 0 to 2.
template <class Style>
Style lineStyleOf(double number) {
    // Confined before the cast, as converting a double beyond the range of int is undefined. A cap
    // of 7 becomes 2.
    return static_cast<Style>(static_cast<int>(confine(number, 0, 2)));
}

// An empty array means a solid line, and so does a pair without a gap, such as [3 0]. Lengths
// beyond kMaxDashes are dropped.
void setDashes(LineStyle& line, std::span<const double> lengths) {
    const bool solid = std::ranges::all_of(lengths, [](double length) { return length <= 0; }) ||
                       (lengths.size() == 2 && lengths[1] <= 0);
    line.dashCount = solid ? 0 : std::min(lengths.size(), LineStyle::kMaxDashes);
    for (std::size_t i = 0; i < line.dashCount; ++i)
        line.dashes[i] = toCoordinate(std::abs(lengths[i]));
}

// Names and strings are passed over, so a pattern's name does not count among its colour values.
std::vector<double> numbersOf(const Operands& operands) {
    std::vector<double> numbers;
    for (const Operand& operand : operands.all())
        if (operand.kind == Operand::Kind::Number) numbers.push_back(operand.number);
    return numbers;
}

// Operators such as rg choose the space and the colour at once. The tile must go too, or the ink
// would still stand for the old pattern.
template <std::size_t Components>
void setDeviceColour(Ink& ink, const Operands& operands) {
    const auto values = operands.numbers<Components>();
    ink.tile = nullptr;
    ink.space = &ColourSpace::device(Components);
    ink.colour = ink.space->toRgb(values);
}

// Points are taken to the page as they are read, so a later cm does not move those already in the
// path.
template <std::size_t Count>
std::array<Point, Count> pointsOf(const Operands& operands, const Matrix& ctm) {
    const auto numbers = operands.numbers<2 * Count>();
    std::array<Point, Count> points;
    for (std::size_t i = 0; i < Count; ++i)
        points[i] = ctm.apply({numbers[2 * i], numbers[2 * i + 1]});
    return points;
}

}  // namespace

// Paths.

bool PageInterpreter::runPathOperator(OperatorCode code, const Operands& operands) {
    // Returns false for an operator that is not about paths, leaving everything as it was.
    const Matrix& ctm = state_.ctm;
    // The closing variants differ from S, B and B* only in this, and share their cases below.
    if (code == "s"_op || code == "b"_op || code == "b*"_op) path_.close();
    switch (code) {
    case "m"_op: path_.moveTo(pointsOf<1>(operands, ctm)[0]); break;
    case "l"_op: path_.lineTo(pointsOf<1>(operands, ctm)[0]); break;
    case "c"_op: {
        const auto [first, second, end] = pointsOf<3>(operands, ctm);
        path_.curveTo(first, second, end);
        break;
    }
    case "v"_op:
    case "y"_op: {
        const auto [control, end] = pointsOf<2>(operands, ctm);
        // v takes the current point as its first control point; y takes the end point as its
        // second.
        if (code == "v"_op)
            path_.curveTo(path_.currentPoint(), control, end);
        else
            path_.curveTo(control, end, end);
        break;
    }
    case "re"_op: {
        const auto [x, y, width, height] = operands.numbers<4>();
        // Unlike the points above, the rectangle goes over in user space, together with the
        // matrix.
        path_.rectangle(x, y, width, height, ctm);
        break;
    }
    case "h"_op: path_.close(); break;
    // W only notes the rule; the clip changes when the next painting operator reaches paintPath.
    case "W"_op: pendingClip_ = FillRule::Nonzero; break;
    case "W*"_op: pendingClip_ = FillRule::EvenOdd; break;
    // Paints nothing, but must still run to apply a pending clip and end the path.
    case "n"_op: paintPath(FillRule::None, false); break;
    case "S"_op:
    case "s"_op: paintPath(FillRule::None, true); break;
    case "f"_op:
    case "F"_op: paintPath(FillRule::Nonzero, false); break;
    case "f*"_op: paintPath(FillRule::EvenOdd, false); break;
    case "B"_op:
    case "b"_op: paintPath(FillRule::Nonzero, true); break;
    case "B*"_op:
    case "b*"_op: paintPath(FillRule::EvenOdd, true); break;
    default: return false;
    }
    return true;
}

// Ends the current path: applies a pending clip, then paints the fill and the stroke. The clip and
// path are dealt with even when graphics are not wanted, since later content depends on them.
void PageInterpreter::paintPath(FillRule fill, bool stroke) {
    const FillRule clipRule = std::exchange(pendingClip_, FillRule::None);
    // The path is painted under the clip from before it; a W before the painting operator affects
    // only what follows.
    const Clip clip = state_.clip;
    if (clipRule != FillRule::None && !path_.empty())
        painter_.clip(state_.clip, path_, clipRule == FillRule::EvenOdd);
    // Taken out first, so that a failure cannot leave it to be painted again.
    std::swap(path_, paintedPath_);
    // After the swap this holds the path painted last time.
    path_.clear();
    // If the pattern fill is done there, only the stroke is left to paint.
    if (fillWithOneTile(fill, clip)) fill = FillRule::None;
    if (!wantsGraphics()) return;
    const bool covers = fill != FillRule::None && state_.covers(state_.fill);
    // Text shown earlier may lie under this fill, so this comes before the painting.
    if (covers) typesetter_.finishUnder(paintedPath_.bounds());
    // The path is already in page coordinates, while the line width is still in user space;
    // lineScale bridges the two.
    painter_.paintPath(paintedPath_,
                       {.fill = fill == FillRule::None ? std::nullopt : state_.seen(state_.fill),
                        .evenOdd = fill == FillRule::EvenOdd,
                        .fillCovers = covers,
                        .fillOpacity = state_.opacityOf(state_.fill),
                        .stroke = stroke ? state_.seen(state_.stroke) : std::nullopt,
                        .strokeOpacity = state_.opacityOf(state_.stroke),
                        .line = state_.line,
                        .lineScale = lengthScale(state_.ctm)},
                       clip);
}

// Text.

bool PageInterpreter::runTextOperator(OperatorCode code, const Operands& operands) {
    // Changes to the text state last beyond ET, and q and Q save and restore them with the rest of
    // the state.
    TextState& text = state_.text;
    switch (code) {
    case "BT"_op: typesetter_.setMatrix({}); break;
    case "ET"_op: break;
    case "Tm"_op: typesetter_.setMatrix(operands.matrix()); break;
    case "Td"_op:
    case "TD"_op: {
        const auto [x, y] = operands.numbers<2>();
        // TD also sets the leading: "0 -14 TD" makes it 14, so that a following T* moves down by
        // 14 again.
        if (code == "TD"_op) text.leading = -y;
        typesetter_.moveLine(x, y);
        break;
    }
    case "T*"_op: typesetter_.moveLine(0, -text.leading); break;
    case "Tc"_op: text.charSpacing = operands.number(); break;
    case "Tw"_op: text.wordSpacing = operands.number(); break;
    case "TL"_op: text.leading = operands.number(); break;
    case "Ts"_op: text.rise = operands.number(); break;
    case "Tz"_op:
        // Given in percent, so 80 becomes 0.8. Zero would squeeze the text to nothing and is taken
        // as 100.
        text.horizontalScale = operands.number() == 0 ? 1 : operands.number() / 100;
        break;
    case "Tr"_op:
        // Both flags are set anew each time, so any other mode, such as 0 or 2, clears them.
        text.strokedOnly = operands.number() == 1 || operands.number() == 5;
        text.invisible = operands.number() == 3 || operands.number() == 7;
        break;
    case "Tf"_op:
        // The operands are the font's resource name and then its size.
        selectFont(stream_.resources.find("Font", operands.withoutLast().name()),
                   operands.number());
        break;
    // Tj takes one string, so stray operands before it are ignored; TJ needs the whole list of
    // strings and adjustments.
    case "Tj"_op: show(operands.onlyLast()); break;
    case "TJ"_op: show(operands); break;
    case "\""_op: {
        // The operands are word spacing, character spacing and the string. Both spacings stay in
        // force after this text, which is then shown as by the ' operator.
        const auto [wordSpacing, charSpacing] = operands.withoutLast().numbers<2>();
        text.wordSpacing = wordSpacing;
        text.charSpacing = charSpacing;
        [[fallthrough]];
    }
    case "'"_op:
        typesetter_.moveLine(0, -text.leading);
        show(operands.onlyLast());
        break;
    default: return false;
    }
    return true;
}

// A missing font leaves null and is not reported here, but by show when text needs it.
void PageInterpreter::selectFont(const CObj& font, double size) {
    state_.text.size = size;
    state_.text.font = font.isDictionary() ? &store_.font(font) : nullptr;
}

void PageInterpreter::show(const Operands& operands) {
    if (state_.text.font == nullptr) {
        items_.reportProblem("a font is missing");
        // The substitute goes into the state, so that the strings that follow do not report the
        // problem again.
        state_.text.font = &store_.font(CObj::null());
    }
    // Charged before showing. Once the page's work exceeds the limit, text is no longer shown;
    // colour and state operators add to the same count.
    for (const Operand& operand : operands.all()) work_ += operand.length;
    if (work_ <= kMaxPageWork) typesetter_.show(operands, state_, isHidden());
}

// The graphics state.

bool PageInterpreter::runStateOperator(OperatorCode code, const Operands& operands) {
    switch (code) {
    case "q"_op: save(); break;
    case "Q"_op: restore(); break;
    // The new matrix goes on the left because it acts first: coordinates pass through it and then
    // through the old one.
    case "cm"_op: state_.ctm = operands.matrix() * state_.ctm; break;
    case "w"_op: state_.line.width = std::abs(operands.number()); break;
    case "J"_op: state_.line.cap = lineStyleOf<LineCap>(operands.number()); break;
    case "j"_op: state_.line.join = lineStyleOf<LineJoin>(operands.number()); break;
    // The last operand is the dash phase, which is not kept.
    case "d"_op: setDashes(state_.line, numbersOf(operands.withoutLast())); break;
    case "gs"_op: applyParameters(stream_.resources.find("ExtGState", operands.name())); break;
    default: return false;
    }
    return true;
}

// States below stackFloor are not this stream's own, and are neither counted nor dropped. The
// stack must never be shorter than the floor, or the unsigned difference would wrap.
void PageInterpreter::save() {
    // Producers that forget Q never come back to the oldest states, so those are given up.
    const auto own = savedStates_.begin() + static_cast<std::ptrdiff_t>(stream_.stackFloor);
    if (savedStates_.size() - stream_.stackFloor >= kMaxSavedStates)
        savedStates_.erase(own, own + kMaxSavedStates / 2);
    savedStates_.push_back(state_);
}

void PageInterpreter::restore() {
    // A surplus Q is ignored, so a stream cannot take states from below its floor.
    if (savedStates_.size() <= stream_.stackFloor) return;
    state_ = savedStates_.back();
    savedStates_.pop_back();
}

// Applies an /ExtGState dictionary. Each key changes its own part of the state, so their order
// does not matter, and parts that are not named stay as they are.
void PageInterpreter::applyParameters(const CObj& parameters) {
    const auto opacityOf = [](const CObj& value) {
        // A value that is not a number counts as opaque.
        return static_cast<float>(confine(value.number(1), 0, 1));
    };
    work_ += parameters.entries().size();
    for (const auto& [name, stored] : parameters.entries()) {
        const CObj& value = stored.resolved();
        const std::string_view key = name;
        if (key == "LW") state_.line.width = std::abs(value.number());
        if (key == "LC") state_.line.cap = lineStyleOf<LineCap>(value.number());
        if (key == "LJ") state_.line.join = lineStyleOf<LineJoin>(value.number());
        // The entry is an array of the dash array and the phase. Unlike with d, a dash array that
        // is too long is ignored, not cut.
        if (key == "D" && value[0].size() <= LineStyle::kMaxDashes)
            setDashes(state_.line, value[0].numbers());
        if (key == "Font") selectFont(value[0], value[1].number(1));
        if (key == "CA") state_.stroke.opacity = opacityOf(value);
        if (key == "ca") state_.fill.opacity = opacityOf(value);
        // The name None switches the mask off; a dictionary switches it on.
        if (key == "SMask") state_.softMasked = value.isDictionary();
        if (key == "BM") {
            // Of a list, the first mode is the one to use.
            const CObj& mode = value.isArray() && value.size() > 0 ? value[0] : value;
            // Compatible is an old name for Normal.
            state_.blended = !mode.isName("Normal") && !mode.isName("Compatible");
        }
    }
}

// Colour.

bool PageInterpreter::runColourOperator(OperatorCode code, const Operands& operands) {
    // Lower-case operators set the fill, capitals the stroke.
    switch (code) {
    case "g"_op: setDeviceColour<1>(state_.fill, operands); break;
    case "G"_op: setDeviceColour<1>(state_.stroke, operands); break;
    case "rg"_op: setDeviceColour<3>(state_.fill, operands); break;
    case "RG"_op: setDeviceColour<3>(state_.stroke, operands); break;
    case "k"_op: setDeviceColour<4>(state_.fill, operands); break;
    case "K"_op: setDeviceColour<4>(state_.stroke, operands); break;
    case "cs"_op: setColourSpace(state_.fill, operands.name()); break;
    case "CS"_op: setColourSpace(state_.stroke, operands.name()); break;
    case "sc"_op:
    case "scn"_op: setColour(state_.fill, operands); break;
    case "SC"_op:
    case "SCN"_op: setColour(state_.stroke, operands); break;
    default: return false;
    }
    return true;
}

void PageInterpreter::setColourSpace(Ink& ink, std::string_view name) {
    ink.tile = nullptr;
    ink.space = &store_.colourSpace(name, stream_.resources);
    // Choosing a space resets the colour; the old values would mean nothing in it.
    ink.colour = ink.space->initialColour();
    work_ += ink.space->cost();
}

// The operands tell the case: numbers alone are a plain colour, numbers before a name tint an
// uncoloured pattern, and a name alone is a pattern with its own colours.
void PageInterpreter::setColour(Ink& ink, const Operands& operands) {
    const std::vector<double> values = numbersOf(operands);
    work_ += ink.space->cost();
    ink.tile = nullptr;
    if (operands.last().kind != Operand::Kind::Name) {
        // After a colour space that was broken, the count of values is the best hint.
        const bool fits = values.size() == ink.space->components();
        // Three values after a space of one component, for example, are read as device RGB.
        ink.colour = (fits ? *ink.space : ColourSpace::device(values.size())).toRgb(values);
    } else if (!values.empty()) {
        // The pattern's marks are not drawn; its tint is thinned over white to stand for them.
        ink.colour = overWhite(ink.space->toRgb(values), kTileCoverage);
    } else {
        const CObj& pattern = stream_.resources.find("Pattern", operands.name());
        // Tiling patterns are streams. A shading pattern is a plain dictionary and leaves no tile,
        // only a colour.
        if (pattern.isStream()) ink.tile = &pattern;
        ink.colour = kUnknownPaint;  // in case the pattern is broken
        ink.colour = store_.patternColour(pattern, stream_.resources);
    }
}

}  // namespace tabulon::platform
