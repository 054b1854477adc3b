// The text matrices, and the placing of glyphs with them (ISO 32000-1, 9.4).
#pragma once

#include "platform/contentex/interpreter/graphics_state.h"
#include "platform/contentex/interpreter/program.h"
#include "platform/contentex/page/text_assembler.h"

namespace tabulon::platform {

class Typesetter {
public:
    struct Position {
        Matrix line;
        Matrix pen;
    };

    explicit Typesetter(PageItems& items) : assembler_(items) {}

    const Position& position() const { return position_; }
    void setPosition(const Position& position) { position_ = position; }
    void setMatrix(const Matrix& matrix) { position_ = {matrix, matrix}; }
    void moveLine(double x, double y) { setMatrix(Matrix::translation(x, y) * position_.line); }

    /// Shows the strings among `operands` and moves by the numbers, as TJ does. `state` has a
    /// font. Text that is `hidden` only moves the pen.
    void show(const Operands& operands, const GraphicsState& state, bool hidden);

    /// Adds upright text that no content stream shows; `width` is its length on the page.
    void addLabel(std::u16string_view text, Point origin, double width, const TextLook& look);

    void finish() { assembler_.flush(); }
    /// Ends the text being gathered when a fill of `area` is about to hide it.
    void finishUnder(const RectTD& area) { assembler_.flushIfCovered(area); }

private:
    TextAssembler assembler_;
    Position position_;
};

}  // namespace tabulon::platform
