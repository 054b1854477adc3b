// Composing a widget's appearance from its frame, text and icon.
#include "inkwell/forms/appearance_composer.h"

#include <cmath>

namespace inkwell {
namespace {

// Builds a widget's appearance from a property bag. The composer's constructor makes the frame and
// text drawers from it, and Draw then paints the frame first and the content over it. A push
// button's content is split into icon and caption by arrangeButton; the other kinds put their
// lines straight into the frame. Lines share one row height, and each is placed from the first
// baseline. Coordinates grow upwards from the lower left corner, so later lines have smaller y
// values.
constexpr float kDescent = 0.3F;         // Of the font size, below the baseline.
constexpr float kListBaseline = 0.875F;  // Of a row, from its top.
constexpr PF_ColorTD kHighlight{PL_CS_DEVICE_RGB, {0.0392F, 0.1412F, 0.4157F, 0}};
constexpr PF_ColorTD kHighlightedText{PL_CS_DEVICE_GRAY, {1, 0, 0, 0}};

class AppearanceComposer {
public:
    AppearanceComposer(const FieldPropertyBag& bag, AppearanceCanvas& canvas)
        : canvas_(canvas),
          frame_(CreateFrameDrawer(FieldFrameProps(bag))),
          text_(CreateTextDrawer(FieldTextStyle(bag), canvas)),
          layout_(bag),
          type_(bag.get("field_type", PL_FIELD_GROUP)),
          alignment_(bag.get("text_align", PL_FIELD_ALIGN_CENTER)),
          multiline_((bag.get("field_flag", 0) & 0x1000) != 0) {
        // These two kinds ignore the alignment in the bag.
        if (type_ == PL_FIELD_LIST_BOX || type_ == PL_FIELD_COMBO_BOX)
            alignment_ = PL_FIELD_ALIGN_LEFT;
    }

    void Draw() {
        canvas_.SaveState();
        // The font has to be selected first, because MeasureLatin1Range adds its characters to the
        // selected font.
        canvas_.SelectFont(text_->style().font);
        canvas_.MeasureLatin1Range();
        frame_->Draw(canvas_);
        if (type_ == PL_FIELD_PUSH_BUTTON) {
            // A push button draws its content whatever the frame's state is.
            DrawButtonContent();
        } else if (frame_->IsOnState()) {
            // In an off state the frame stands alone, without any text.
            DrawText(frame_->InnerRect());
        }
        canvas_.RestoreState();
    }

private:
    void DrawButtonContent() {
        const bool hasIcon = layout_.icon != 0;
        // Without an icon the caption is drawn even if the bag asks for the icon only.
        const PL_IconTextPosE position = hasIcon ? layout_.position : PL_CAPTION_ONLY;
        // Fitting to the bounds lets the icon use the whole box, border included.
        const Area group =
            hasIcon && layout_.fit.fitBounds ? frame_->box() : frame_->InsetByBorder();
        const ButtonLayout placed = arrangeButton(position, group, text_->PreferredSize());
        // Drawn before the caption, so that a caption laid over the icon stays visible.
        if (hasIcon) DrawIcon(canvas_, layout_, placed.icon);
        if (position != PL_ICON_ONLY) DrawText(placed.caption);
    }

    /// `caption` is where a push button's caption goes; other kinds draw in the frame.
    void DrawText(const Area& caption) {
        const PF_FontTD& font = text_->style().font;
        const bool button = type_ == PL_FIELD_PUSH_BUTTON;
        const std::vector<TextLine> lines = text_->BuildLines(
            button ? LineArea{caption.w, caption, caption.w}
                   : LineArea{frame_->TextWidthLimit(), frame_->box(), frame_->BorderWidth()});
        // Leaves before BeginText, so that a field without lines gets no empty marked content.
        if (lines.empty()) return;

        BeginText(font);
        const Area box = frame_->box();
        const float size = font.size;
        const float b = frame_->BorderWidth();
        const float room = box.h - 2 * b;
        // Whole rows that fit between the borders, stretched to fill the room. A box height of 100
        // with a border of 1 leaves 98; at size 12 that makes 8 rows of 12.25 each. The minimum of
        // one row keeps the division below valid.
        long rows = size > 0 ? static_cast<long>(room / size) : 1;
        if (rows <= 0) rows = 1;
        const float row = room / static_cast<float>(rows);
        // The bars are painted in a pass of their own before any text, since a later bar could
        // otherwise cover glyphs of a line already shown.
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (!lines[i].selected) continue;
            canvas_.SetColor(kHighlight, PaintSide::Fill);
            // Row i ends (i + 1) rows below the top border: with the numbers above, the second bar
            // starts at 100 - 1 - 24.5 = 74.5.
            canvas_.AppendRect(
                {b, box.h - b - static_cast<float>(i + 1) * row, box.w - 2 * b, row});
            canvas_.Paint(PL_OP_f);
        }
        const float baseline = Baseline(caption);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const TextLine& line = lines[i];
            // MoveText adds to the running position, so each line saves and restores it to be
            // placed from the same origin.
            canvas_.SaveState();
            canvas_.MoveText(LineStart(line.width, caption),
                             baseline - static_cast<float>(i) * row);
            if (line.selected) SelectColour(font, kHighlightedText);
            canvas_.ShowText(line.text);
            canvas_.RestoreState();
            // Puts the field's own colour back for the lines that follow.
            if (line.selected) SelectColour(font, font.color);
        }
        EndText();
    }

    float LineStart(float width, const Area& caption) const {
        const Area r = type_ == PL_FIELD_PUSH_BUTTON ? caption : frame_->InnerRect();
        switch (alignment_) {
        case PL_FIELD_ALIGN_LEFT: return 2 * frame_->BorderWidth();
        case PL_FIELD_ALIGN_RIGHT: return r.w - width;
        // Half the spare width goes to the left: a width of 40 in a rectangle at 2 that is 96 wide
        // starts at 30.
        default: return r.x + (r.w - width) * 0.5F;
        }
    }

    float Baseline(const Area& caption) const {
        const float size = text_->style().font.size;
        const float descent = kDescent * size;
        const Area inner = frame_->InnerRect();
        if (multiline_) {
            const float height = type_ == PL_FIELD_TEXT       ? inner.h
                                 : type_ == PL_FIELD_LIST_BOX ? frame_->box().h
                                                              : 0;
            // Places the first line one font size and the descent below the top: a text field with
            // an inner height of 50 and size 10 gives 37.
            return height - size - descent;
        }
        switch (type_) {
        case PL_FIELD_LIST_BOX: {
            const float boxHeight = frame_->box().h;
            // Truncates to whole rows and keeps at least one, as DrawText does for the bars.
            long rows = size > 0 ? static_cast<long>(inner.h / size) : 1;
            if (rows <= 0) rows = 1;
            // Goes down from the box top past the frame's share and then 0.875 of a row. A box of
            // 100 with an inner height of 96 at size 12 has rows of 12, so the baseline is 100 - 2
            // - 10.5 = 87.5.
            return boxHeight - (boxHeight - inner.h) * 0.5F -
                   inner.h / static_cast<float>(rows) * kListBaseline;
        }
        // Centres the glyphs with room for the descent: a caption 20 high at y 0 with size 10
        // gives (20 + 3 - 10) / 2 = 6.5.
        case PL_FIELD_PUSH_BUTTON: return caption.y + (caption.h + descent - size) * 0.5F;
        default: return (inner.y + inner.h + descent - size) * 0.5F;
        }
    }

    void BeginText(const PF_FontTD& font) {
        canvas_.SelectFont(font);
        canvas_.BeginMarkedContent("Tx");
        // Confines the clip to the text. EndText has to undo both levels in reverse order, the
        // state first and then the marked content.
        canvas_.SaveState();
        canvas_.AppendRect(frame_->InnerRect());
        canvas_.Clip();
        canvas_.SetTextParameter(PL_OP_Tc, 0);
        canvas_.SetTextParameter(PL_OP_Tw, 0);
        canvas_.SetTextParameter(PL_OP_Tz, 100);
    }

    void EndText() {
        canvas_.RestoreState();
        canvas_.EndMarkedContent();
    }

    void SelectColour(const PF_FontTD& font, const PF_ColorTD& colour) {
        // Works on a copy, since the drawer's style must keep the field's own colour.
        PF_FontTD coloured = font;
        coloured.color = colour;
        canvas_.SelectFont(coloured);
    }

    AppearanceCanvas& canvas_;
    std::unique_ptr<FrameDrawer> frame_;
    std::unique_ptr<TextDrawer> text_;
    PushButtonLayout layout_;
    PL_FieldTypeE type_;
    PL_FTAlignmentE alignment_;
    bool multiline_;
};

}  // namespace

ButtonLayout arrangeButton(PL_IconTextPosE position, const Area& group,
                           std::pair<float, float> captionSize) {
    const auto [gx, gy, W, H] = group;
    const auto [captionWidth, captionHeight] = captionSize;
    // Caption only, icon only and overlaid positions keep this start, in which both parts fill the
    // group.
    ButtonLayout layout{group, group};
    switch (position) {
    case PL_CAPTION_BELOW:
        // A group 40 high with a caption of 12 gives the caption y 0 to 12 and the icon the 28
        // above it.
        layout.caption = {gx, gy, W, captionHeight};
        layout.icon = {gx, gy + captionHeight, W, H - captionHeight};
        break;
    case PL_CAPTION_ABOVE:
        layout.caption = {gx, gy + H - captionHeight, W, captionHeight};
        layout.icon = {gx, gy, W, H - captionHeight};
        break;
    case PL_CAPTION_RIGHT:
        layout.caption = {gx + W - captionWidth, gy, captionWidth, H};
        layout.icon = {gx, gy, W - captionWidth, H};
        break;
    case PL_CAPTION_LEFT:
        layout.caption = {gx, gy, captionWidth, H};
        layout.icon = {gx + captionWidth, gy, W - captionWidth, H};
        break;
    default: break;  // The caption lies over the icon.
    }
    return layout;
}

void GenerateAppearance(const FieldPropertyBag& bag, AppearanceCanvas& canvas) {
    AppearanceComposer(bag, canvas).Draw();
}

}  // namespace inkwell
