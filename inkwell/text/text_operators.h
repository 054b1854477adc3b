// The operators that set the text state, each written only if it changes something.
#pragma once

#include <optional>

#include "inkwell/core/document_core.h"
#include "inkwell/text/font_store.h"

namespace inkwell {

/// What the content stream has been told. An empty optional is inherited from the placing content.
struct WrittenTextState {
    std::optional<float> charSpacing, wordSpacing, scaling, leading, rise, renderMode;
    const FontEntry* font = nullptr;
    float fontSize = 0;
    CmTD lineMatrix;
    /// Whether the text matrix is still the line matrix: no glyph has moved it since Td or Tm.
    bool atLineStart = true;

    static WrittenTextState initial(ContentKind kind);

    /// "BT" resets the matrices; readers may also forget the font.
    void textObjectBegan() {
        font = nullptr;
        lineMatrix = {};
        atLineStart = true;
    }
};

class TextOperators {
public:
    TextOperators(DocumentCore& core, FontStore& fonts, WrittenTextState& written)
        : core_(core), fonts_(fonts), written_(written) {}

    /// Comes first: it also begins a text object, if none is open.
    void SetFontIfChanged(FontEntry& font, float size);

    void SetCharSpacingIfChanged(float value) { set(PL_OP_Tc, written_.charSpacing, value); }
    /// Whether the content stream's character spacing is this value.
    bool charSpacingIs(float value) const {
        return written_.charSpacing && core_.options.precision.equal(*written_.charSpacing, value);
    }
    void SetWordSpacingIfChanged(float value) { set(PL_OP_Tw, written_.wordSpacing, value); }
    void SetHorizScalingIfChanged(float value) { set(PL_OP_Tz, written_.scaling, value); }
    void SetLeadingIfChanged(float value) { set(PL_OP_TL, written_.leading, value); }
    void SetTextRiseIfChanged(float value) { set(PL_OP_Ts, written_.rise, value); }
    void SetRenderModeIfChanged(int mode) {
        set(PL_OP_Tr, written_.renderMode, static_cast<float>(mode));
    }

    /// Td if only the translation has changed, else Tm.
    void WritePendingTextMatrix(const CmTD& matrix);

private:
    void set(PL_OperatorE op, std::optional<float>& written, float value);
    /// Outside a text object, the next text operator begins one.
    void noteTextObject();

    DocumentCore& core_;
    FontStore& fonts_;
    WrittenTextState& written_;
};

}  // namespace inkwell
