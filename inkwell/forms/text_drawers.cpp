// Breaking a widget's text into lines, and placing a push button's icon.
#include "inkwell/forms/text_drawers.h"

#include <cmath>

namespace inkwell {
namespace {

// Breaks a widget's text or list items into lines, and scales and places the icon of a push
// button. FieldTextStyle gathers the text from the property bag, CreateTextDrawer picks a drawer
// by whether there are list items, and BuildLines then returns the rows with their widths.
// DrawIcon works apart from these, from a PushButtonLayout read out of the same bag.
constexpr int kMultiline = 0x1000;

/// Runs of spaces and runs of other characters.
std::vector<std::u16string_view> tokens(std::u16string_view text) {
    // The pieces are views into the caller's text and together cover it without a gap: "ab  cd"
    // gives "ab", two spaces and "cd". Only the plain space separates; a tab counts as part of a
    // word.
    std::vector<std::u16string_view> result;
    std::size_t start = 0;
    while (start < text.size()) {
        const bool space = text[start] == u' ';
        std::size_t end = start;
        while (end < text.size() && (text[end] == u' ') == space) ++end;
        result.push_back(text.substr(start, end - start));
        start = end;
    }
    return result;
}

class FieldTextDrawer : public TextDrawer {
public:
    using TextDrawer::TextDrawer;

    std::vector<TextLine> BuildLines(const LineArea& area) const override {
        std::vector<TextLine> lines;
        if (style_.text.empty()) return lines;
        if (!style_.multiline) {
            // A one-line field is neither wrapped nor split at line breaks, and its width may
            // exceed the limit.
            lines.push_back({style_.text, TextWidth(style_.text), false});
            return lines;
        }
        const std::vector<std::u16string_view> paragraphs = splitParagraphs(style_.text);
        for (std::size_t i = 0; i < paragraphs.size(); ++i) {
            const std::size_t before = lines.size();
            wrap(paragraphs[i], area.widthLimit, lines);
            // An empty paragraph between others keeps its row.
            if (lines.size() == before && i + 1 < paragraphs.size()) lines.push_back({});
        }
        return lines;
    }

private:
    /// Word wrap with running widths: a line ends before the word that does not fit, or after the
    /// spaces that overflow.
    void wrap(std::u16string_view paragraph, float limit, std::vector<TextLine>& lines) const {
        std::u16string line;
        float width = 0;
        for (const std::u16string_view token : tokens(paragraph)) {
            const float tokenWidth = TextWidth(token);
            // A piece that reaches the limit exactly does not fit: at a limit of 50, a word of 20
            // after 30 goes to the next line.
            if (width + tokenWidth < limit) {
                line += token;
                width += tokenWidth;
            } else if (token.front() == u' ') {
                // Overflowing spaces stay on the line they end, so the next one starts with a
                // word. The width of this line may therefore pass the limit.
                lines.push_back({line + std::u16string(token), width + tokenWidth, false});
                line.clear();
                width = 0;
            } else if (!line.empty()) {
                lines.push_back({std::move(line), width, false});
                line = token;
                width = tokenWidth;
            } else {
                line = token;  // A word longer than the line overflows it.
                width = tokenWidth;
            }
        }
        // Nothing is left over for an empty paragraph or after spaces that just ended a line.
        // BuildLines relies on this to notice empty paragraphs.
        if (width > 0) lines.push_back({std::move(line), width, false});
    }
};

class ChoiceListTextDrawer : public TextDrawer {
public:
    using TextDrawer::TextDrawer;

    std::vector<TextLine> BuildLines(const LineArea& area) const override {
        const std::vector<PF_ItemTD>& items = style_.items;
        std::vector<TextLine> lines;
        if (items.empty()) return lines;
        // Rows start at the first selected item, or at the first item when none is selected.
        auto start = std::ranges::find_if(items, &PF_ItemTD::selected);
        if (start == items.end()) start = items.begin();
        if (style_.type == PL_FIELD_COMBO_BOX) {
            // A closed combo box shows one item, without marking it as selected. The width given
            // is the limit, not a measured one.
            lines.push_back({start->display, area.widthLimit, false});
            return lines;
        }
        // Moves the first row back so that the selection is shown with as many as fit.
        const float size = style_.font.size;
        const float room = area.rect.h - 2 * area.borderWidth;
        // Without a positive size the count is 1, which avoids dividing by zero.
        long rows = size > 0 ? static_cast<long>(room / size) : 1;
        // A last row counts once more than half of it fits: a room of 48 at size 10 gives 4 full
        // rows and then a fifth.
        if (size > 0 && room > (static_cast<float>(rows) + 0.5F) * size) ++rows;
        const auto shown = static_cast<long>(items.end() - start);
        // Each step back fills one row that would stay empty below the last item. With 10 items,
        // the ninth selected and 5 rows, 2 items are left from the selection on, so the start
        // moves back 3 to the sixth.
        while (start != items.begin() && rows > shown) {
            --start;
            --rows;
        }
        // Runs to the last item, so there can be more lines than the room holds.
        for (auto item = start; item != items.end(); ++item)
            lines.push_back({item->display, area.widthLimit, item->selected});
        return lines;
    }
};

}  // namespace

// Gives one more paragraph than there are breaks, so empty text gives one empty paragraph. The
// views point into the text, which must outlive them.
std::vector<std::u16string_view> splitParagraphs(std::u16string_view text) {
    std::vector<std::u16string_view> paragraphs;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n') continue;
        paragraphs.push_back(text.substr(start, i - start));
        // A carriage return and the line feed after it are one break; without the skip they would
        // add an empty paragraph.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    paragraphs.push_back(text.substr(start));
    return paragraphs;
}

FieldTextStyle::FieldTextStyle(const FieldPropertyBag& bag)
    : font(bag.get("text_font", PF_FontTD())),
      multiline((bag.get("field_flag", 0) & kMultiline) != 0),
      items(bag.get("choice_item_value", std::vector<PF_ItemTD>())),
      type(bag.get("field_type", PL_FIELD_GROUP)) {
    text = bag.get("text_value", std::u16string());
    // The caption replaces the text even when it is empty.
    if (bag.has("PushBtnLayoutTD_value")) text = bag.get("PushBtnLayoutTD_value", std::u16string());
    const std::optional<PL_ButtonStyleE> style = bag.get<PL_ButtonStyleE>("btnStyle");
    // A style with a mark shows that one character as its text, so marks go through the same
    // drawing path as words.
    if (style && buttonMark(*style)) text = std::u16string(1, *buttonMark(*style));
    // A round radio button draws its mark as a shape.
    if (style == PL_BUTTON_CIRCLE && type == PL_FIELD_RADIO_BUTTON) text.clear();
}

std::unique_ptr<TextDrawer> CreateTextDrawer(const FieldTextStyle& style,
                                             AppearanceCanvas& canvas) {
    // A choice field without items falls through to the plain drawer, which has no text for it and
    // gives no lines.
    if (!style.items.empty()) return std::make_unique<ChoiceListTextDrawer>(style, canvas);
    return std::make_unique<FieldTextDrawer>(style, canvas);
}

PushButtonLayout::PushButtonLayout(const FieldPropertyBag& bag)
    : position(bag.get("IconTextPos_Style", PL_CAPTION_ONLY)),
      fit(bag.get("iconFit", PF_IconFitTD())),
      icon(static_cast<unsigned>(bag.get("formIndex", 0))) {}

void DrawIcon(AppearanceCanvas& canvas, const PushButtonLayout& layout, const Area& area) {
    if (layout.position == PL_CAPTION_ONLY || area.w <= 0 || area.h <= 0) return;
    const std::optional<PF_RectangleTD> box = canvas.FormBox(layout.icon);
    if (!box) return;
    const float fw = box->width(), fh = box->height();
    // Written as negated comparisons so that a side that is not a number is refused too, before it
    // is divided by.
    if (!(fw > 0) || !(fh > 0)) return;
    const float w = area.w, h = area.h;
    bool scale = true;
    switch (layout.fit.scaleWhen) {
    // Both sides must pass the test: an icon of 30 by 10 in an area of 20 by 20 keeps its size
    // under either rule.
    case PL_SCALE_IF_BIGGER: scale = fw >= w && fh >= h; break;
    case PL_SCALE_IF_SMALLER: scale = fw <= w && fh <= h; break;
    case PL_SCALE_NEVER: scale = false; break;
    default: break;
    }
    float sx = 1, sy = 1;
    if (scale && layout.fit.scaleType == PL_SCALE_ANAMORPHIC) {
        sx = w / fw;
        sy = h / fh;
    } else if (scale) {
        // The tighter side decides, so the icon fits whole with its proportions kept. An icon of
        // 10 by 10 in an area of 40 by 20 is scaled by 2, from the height.
        sx = sy = w / h < fw / fh ? w / fw : h / fh;
    }
    const float iw = sx * fw, ih = sy * fh;
    // The clip lasts until the state is restored; without the pair it would also cut off whatever
    // is drawn afterwards.
    canvas.SaveState();
    canvas.AppendRect(area);
    canvas.Clip();
    // The fit's x and y share out the space left over: an icon 20 wide in an area 40 wide starts
    // 10 in at x = 0.5. An unscaled icon larger than the area makes that space negative, and the
    // clip trims what sticks out.
    canvas.PutForm(layout.icon,
                   {area.x + (w - iw) * layout.fit.x, area.y + (h - ih) * layout.fit.y, iw, ih});
    canvas.RestoreState();
}

}  // namespace inkwell
