// Selects fonts for the current content, and shows and measures text in it.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "inkwell/text/text_buffer.h"
#include "inkwell/text/text_operators.h"

namespace inkwell {

/// Coordinates are PDF's own. With no current content, every operation does nothing and every
/// width is 0.
class TextWriter : public PendingText {
public:
    TextWriter(DocumentCore& core, FontStore& fonts);

    // The text state

    /// Also sets the font's colour.
    void SelectFont(const PF_FontTD& font, FontUse use = FontUse::Content);

    /// Until the current content ends, every font is ZapfDingbats by name alone, and a character
    /// is its own code.
    void enterBase14Mode();

    void SetTextParameter(PL_OperatorE parameter, float value);
    void SetWriteDirect(PL_TxtWrtModeE mode, bool flip);
    void SetTm(const CmTD& matrix);
    void SetTextPosition(float x, float y);
    void NextLine();

    /// Whether SetWriteDirect has mirrored the text space.
    bool isFlipped() const { return !contents_.empty() && contents_.back().states.back().flipped; }

    /// Leaves every content without a font.
    void deselectFonts();

    // Showing and measuring, in the font and for the use that SelectFont was last given

    void ShowTextUnicode(std::u16string_view text);
    void ShowTextU2(std::u16string_view text, std::u16string_view display, const PL_StrMapTD& map);
    void ShowTextGI(std::u16string_view text, const PL_GStrTD& glyphs, const PL_StrMapTD& map);
    void ShowTextGIString(std::u16string_view glyphs);

    /// A font that is not a subset gets widths for the characters measured, as if they were shown.
    float GetStringWidth(std::u16string_view text, TextKind kind = TextKind::Unicode);
    float GetCharWidth(char16_t character);

    // PendingText

    void FlushTextBuffer() override;
    void textObjectBegan() override;
    void contentBegan() override;
    void contentEnded() noexcept override;
    void stateSaved() override;
    void stateRestored() override;
    void matrixConcatenated() override;

private:
    /// The text layer's share of a graphics state.
    struct TextState {
        TextRunState requested;
        FontUse use = FontUse::Content;
        bool flipped = false;
        tabulon::Point lineStart;
        WrittenTextState written;
    };

    struct Content {
        std::vector<TextState> states;
        tabulon::Point pen;
        bool base14Mode = false;
    };

    TextState& state() { return contents_.back().states.back(); }
    FontNameRecord& selectedFont(TextKind kind);
    void writeFontColor();
    void MeasureTextWidth(std::u16string_view units, std::span<const PL_GlyphTD> widths);
    void ShowTextCommon(std::u16string_view units, TextKind kind, TextMap textMap,
                        std::span<const PL_GlyphTD> widths = {});
    void BufferText();

    DocumentCore& core_;
    FontStore& fonts_;
    std::vector<Content> contents_;
    TextRun measured_;  ///< The text of the call in progress; kept for its storage.
    TextBuffer buffer_;
};

}  // namespace inkwell
