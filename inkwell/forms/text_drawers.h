// The lines of a widget's text, and the icon of a push button.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "inkwell/forms/appearance_canvas.h"
#include "inkwell/forms/property_bag.h"

namespace inkwell {

/// What a widget's text is drawn from.
struct FieldTextStyle {
    PF_FontTD font;
    std::u16string text;  ///< The value, the asterisks of a password, a caption or a mark.
    bool multiline = false;
    std::vector<PF_ItemTD> items;
    PL_FieldTypeE type = PL_FIELD_GROUP;

    explicit FieldTextStyle(const FieldPropertyBag& bag);
};

struct TextLine {
    std::u16string text;
    float width = 0;  ///< As the line is aligned by.
    bool selected = false;
};

/// Where lines go: how wide they may be, and for choice lists the rows that there are room for.
struct LineArea {
    float widthLimit = 0;
    Area rect;
    float borderWidth = 0;
};

class TextDrawer {
public:
    TextDrawer(FieldTextStyle style, AppearanceCanvas& canvas)
        : style_(std::move(style)), canvas_(canvas) {}
    virtual ~TextDrawer() = default;

    virtual std::vector<TextLine> BuildLines(const LineArea& area) const = 0;

    /// The whole text on one line.
    std::pair<float, float> PreferredSize() const {
        return {TextWidth(style_.text), style_.font.size};
    }
    const FieldTextStyle& style() const { return style_; }

protected:
    float TextWidth(std::u16string_view text) const { return canvas_.MeasureText(text); }

    FieldTextStyle style_;
    AppearanceCanvas& canvas_;
};

/// A choice list for a style with options, else the text.
std::unique_ptr<TextDrawer> CreateTextDrawer(const FieldTextStyle& style, AppearanceCanvas& canvas);

/// What a push button's icon is drawn from.
struct PushButtonLayout {
    PL_IconTextPosE position = PL_CAPTION_ONLY;
    PF_IconFitTD fit;
    unsigned icon = 0;

    explicit PushButtonLayout(const FieldPropertyBag& bag);
};

/// Scales and places the icon in its part of the button, as its fit says.
void DrawIcon(AppearanceCanvas& canvas, const PushButtonLayout& layout, const Area& area);

/// The paragraphs of a text: CR, LF and CR LF each end one.
std::vector<std::u16string_view> splitParagraphs(std::u16string_view text);

}  // namespace inkwell
