// Selects fonts for the current content, and shows and measures text in it.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "inkwell/core/error.h"
#include "inkwell/text/text_buffer.h"
#include "inkwell/text/text_operators.h"

namespace inkwell {

/// Coordinates are PDF's own. With no current content, every operation does nothing and every
/// width is 0.
class TextWriter : public PendingText {
public:
    TextWriter(DocumentCore& core, FontStore& fonts);

    // The text state

    /// Also sets the font's colour. A face that cannot be had fails here, and every later show
    /// call fails likewise until another font is selected.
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

    /// Gives the selected font the characters of the text as if they had been shown, so that a
    /// reader that draws more text in it later, such as a form field being typed into, finds
    /// their widths and glyphs. Characters that the font lacks are left out, under the
    /// missing-glyph option too; a font by name alone needs none of this.
    void IncludeCharacters(std::u16string_view text);

    /// How far showing the text would move the position, in text space.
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
        bool selected = false;
        bool flipped = false;
        tabulon::Point lineStart;
        WrittenTextState written;
        std::optional<WriteError> failure;  ///< Of the last selection.
    };

    struct Content {
        std::vector<TextState> states;
        tabulon::Point pen;
        bool base14Mode = false;
    };

    struct Group;

    TextState& state() { return contents_.back().states.back(); }
    FontNameRecord& selectedFont(TextKind kind);
    void writeFontColor();
    void MeasureTextWidth(std::u16string_view units, std::span<const PL_GlyphTD> widths,
                          const TextMap& textMap);
    void ShowTextCommon(std::u16string_view units, TextKind kind, TextMap textMap,
                        std::span<const PL_GlyphTD> widths = {});
    CmTD matrixAt(const TextRunState& text, tabulon::Point position, bool upright) const;
    /// How far upright glyphs in vertical text stand beside the line of turned ones.
    double uprightShift(const TextRunState& text) const;
    /// `carried` is the number that the group's text owes the next group's: the word spacing of
    /// a two-byte space that ended it.
    void writeGroup(const Group& group, int& carried);
    /// Writes the code of a character in a missing-glyph entry, and records its text.
    void writeMissingCharacter(FontEntry& entry, std::u16string& codes, const ShownUnit& shown,
                               int width);
    void chooseEntries();
    void DrawBufferDecorations();
    bool needsSyntheticBold(const TextRunState& text) const;

    DocumentCore& core_;
    FontStore& fonts_;
    std::vector<Content> contents_;
    TextRun measured_;  ///< The text of the call in progress; kept for its storage.
    TextBuffer buffer_;
    std::string codes_;                ///< Kept for its storage.
    std::vector<FontEntry*> entries_;  ///< That show the units of the buffer, while it is written.
};

/// The clusters of `map` in which one shown unit stands for text; with `characters`, also those
/// in which a surrogate pair does, by the character. PL_ERR_STRING_MAP for an index that descends
/// or lies outside its string.
TextMap textMapOf(std::u16string_view text, std::u16string_view shown, const PL_StrMapTD& map,
                  bool characters = false);

}  // namespace inkwell
