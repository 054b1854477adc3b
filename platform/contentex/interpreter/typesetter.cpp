// From show operators to glyphs in page space.
#include "platform/contentex/interpreter/typesetter.h"

#include <algorithm>

#include "platform/contentex/page/coordinates.h"

namespace tabulon::platform {
namespace {

// Character spacing, in ems.
constexpr double kSurelyTracking = 0.15;
/// From here on, spacing sets letters apart; nothing in between is a word gap.
constexpr double kWidestTracking = 0.3;
/// Producers also use character spacing for the gap between two words, in a string that holds
/// just the last letter of one and the first of the next.
constexpr std::size_t kShortestTrackedString = 3;

constexpr double kSmallestSize = 1e-3;

/// One show operator: a straight way across the page, measured in text space.
class TextRun {
public:
    TextRun(const GraphicsState& state, const Matrix& textMatrix)
        : text_(state.text), vertical_(text_.font->traits().vertical) {
        const Matrix toPage = textMatrix * state.ctm;
        const Point xAxis = Point{toPage.a, toPage.b} * text_.horizontalScale;
        const Point yAxis{toPage.c, toPage.d};
        start_ = toPage.apply({0, text_.rise});
        step_ = vertical_ ? yAxis * -1 : xAxis;
        // A negative font size turns the text round.
        stepLength_ = std::copysign(step_.length(), text_.size);

        const double size = std::abs(text_.size) * text_.font->scale();
        const Ink& ink = text_.strokedOnly ? state.stroke : state.fill;
        const std::optional<ContentColor> seen = state.seen(ink);
        look_ = {.font = text_.font,
                 .size = size * std::abs(xAxis.cross(yAxis)) / xAxis.length(),
                 .em = size * std::abs(stepLength_),
                 .colour = seen.value_or(ink.colour),
                 .hScale = std::abs(text_.horizontalScale) * 100,
                 .invisible = text_.invisible || !seen,
                 .direction = step_ * (1 / stepLength_),
                 .baseline = xAxis * (1 / std::copysign(xAxis.length(), text_.size))};
        window_ = state.clip.bounds;
    }

    const TextLook& look() const { return look_; }

    /// False for text that has collapsed into a line, or that lies beyond all measure.
    bool hasShape() const {
        const auto isUsable = [](double size) {
            return size >= kSmallestSize && size < kMaxCoordinate;
        };
        return isUsable(look_.size) && isUsable(look_.em);
    }

    /// In text space, to be applied to the text matrix.
    Matrix displacement() const {
        return vertical_ ? Matrix::translation(0, -distance_)
                         : Matrix::translation(distance_ * text_.horizontalScale, 0);
    }

    void adjust(double thousandths) { distance_ -= forward(thousandths * kGlyphUnit * text_.size); }

    void show(ByteView codes, TextAssembler* assembler) {
        const double charSpacing = forward(text_.charSpacing);
        PlacedGlyph placed{.charSpacing = charSpacing * stepLength_};
        if (isTracking(placed.charSpacing, codes)) placed.tracking = placed.charSpacing;
        while (!codes.empty()) {
            const Glyph& glyph = text_.font->takeGlyph(codes);
            const double width = glyph.advance * text_.size;
            const double wordSpacing = glyph.isWordBreak ? forward(text_.wordSpacing) : 0;
            placed.text = glyph.text;
            placed.origin = start_ + step_ * distance_;
            placed.width = width * stepLength_;
            placed.wordSpacing = wordSpacing * stepLength_;
            placed.uncertain = glyph.isUncertain;
            placed.visible = isVisible(placed);
            if (assembler != nullptr) assembler->add(placed);
            distance_ += width + charSpacing + wordSpacing;
        }
    }

private:
    /// Spacing and adjustments follow the y axis, against the way that vertical text runs.
    double forward(double amount) const { return vertical_ ? -amount : amount; }

    bool isTracking(double spacing, ByteView codes) const {
        const double share = std::abs(spacing) / look_.em;
        if (share < kSurelyTracking || share > kWidestTracking) return share < kSurelyTracking;
        std::size_t count = 0;
        for (; count < kShortestTrackedString && !codes.empty(); ++count)
            text_.font->takeGlyph(codes);
        return count == kShortestTrackedString;
    }

    /// Whether a circle around the glyph reaches into the clip.
    bool isVisible(const PlacedGlyph& glyph) const {
        constexpr double kMiddleHeight = 0.3;
        const double above = vertical_ ? 0 : kMiddleHeight * look_.size;
        const Point middle = glyph.origin + look_.direction * (glyph.width / 2) +
                             Point{look_.direction.y, -look_.direction.x} * above;
        const double radius = std::max(std::abs(glyph.width), look_.size) / 2;
        return middle.x + radius >= window_.left && middle.x - radius <= window_.right &&
               middle.y + radius >= window_.top && middle.y - radius <= window_.bottom &&
               !window_.isEmpty();
    }

    const TextState& text_;
    bool vertical_;
    Point start_;
    /// What one unit of text space along the writing direction is on the page.
    Point step_;
    double stepLength_;
    double distance_ = 0;
    TextLook look_;
    RectTD window_;
};

}  // namespace

void Typesetter::show(const Operands& operands, const GraphicsState& state, bool hidden) {
    TextRun run(state, position_.pen);
    TextAssembler* assembler = hidden || !run.hasShape() ? nullptr : &assembler_;
    if (assembler != nullptr) assembler->setLook(run.look());
    bool shown = false;
    for (const Operand& operand : operands.all()) {
        if (operand.kind == Operand::Kind::Number) {
            run.adjust(operand.number);
            if (shown && assembler != nullptr) assembler->markAdjusted();
        }
        if (operand.kind == Operand::Kind::String) {
            run.show(asBytes(operands.text(operand)), assembler);
            shown = true;
        }
    }
    if (assembler != nullptr) assembler->endShow();
    position_.pen = run.displacement() * position_.pen;
}

void Typesetter::addLabel(std::u16string_view text, Point origin, double width,
                          const TextLook& look) {
    assembler_.flush();
    assembler_.setLook(look);
    assembler_.add({.text = text, .origin = origin, .width = width});
    assembler_.flush();
}

}  // namespace tabulon::platform
