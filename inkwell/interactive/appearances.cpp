// The appearances that the writer draws itself: ink strokes and free text (ISO 32000-1, 12.5.5).
#include "inkwell/interactive/acro_form.h"
#include "inkwell/interactive/annotations.h"
#include "inkwell/interactive/free_text_layout.h"

namespace inkwell {

// Produces the content of ink and free text appearances, by two different routes. Ink is turned
// into a finished form from the record and kept under a number, which WriteInkAppearance later
// exchanges for an object reference. Free text is drawn only while its annotation is being
// written, through the ordinary content writers into a separate context, and its form object is
// added at once.
AppearanceForm BuildInkAppearance(const AnnotRecord& record, PrecisionLevel precision) {
    const auto& ink = std::get<InkData>(record.data);
    // The strokes keep their own coordinates, and the matrix shifts the rectangle's corner to the
    // origin: with x1 at 100, a point at 130 lands on 30.
    AppearanceForm form{
        record.rectangle, CmTD::translation(-record.rectangle.x1, -record.rectangle.y1), {}};
    std::string& content = form.content;
    // RG takes exactly three operands, so a fourth component is left out. The J operator with 1
    // gives round line ends.
    for (std::size_t component = 0; component < 3; ++component)
        FormatReal(content, record.color.components[component], precision, true);
    content += "RG 1 J\n";
    for (const auto& stroke : ink.strokes) {
        for (std::size_t point = 0; point < stroke.size(); ++point) {
            FormatReal(content, stroke[point].x, precision, true);
            FormatReal(content, stroke[point].y, precision, true);
            // The first point starts the path and the others extend it, so three points give m, l,
            // l and then one S.
            content += point == 0 ? "m\n" : "l\n";
        }
        content += "S\n";
    }
    return form;
}

void Annotations::WriteInkAppearance(Dictionary& dictionary, const InkData& ink) {
    // Number 0 stands for no appearance, and the annotation then gets no AP entry.
    if (ink.appearance == 0) return;
    dictionary.dictionary("AP").reference("N",
                                          appearanceForms_.GetAppearanceReference(ink.appearance));
}

void Annotations::WriteDefaultAppearance(Dictionary& dictionary, const FreeTextData& text) {
    if (text.font)
        acroForm_.WriteDefaultAppearance(dictionary, PF_FontTD::FromApiFont(*text.font), false);
}

void Annotations::WriteFreeTextAppearance(Dictionary& dictionary, const AnnotRecord& record) {
    // The box starts at the origin, so unlike the ink form this one needs no matrix.
    const PF_RectangleTD box = {0, 0, record.rectangle.width(), record.rectangle.height()};
    ContentContext appearance(ContentKind::Appearance);
    {
        // Drawing goes to the separate context only inside these braces. It has to be finished
        // before the form is written, since it also gathers the fonts and other resources listed
        // below.
        ScopedContent scope(core_.content, appearance);
        DrawFreeText(record, box);
        scope.finish();
    }
    // A form field that edits the text may need any font of the appearance, fallbacks included.
    for (const auto& [name, object] : appearance.resources.fonts.entries())
        acroForm_.listFont({name, object});
    dictionary.dictionary("AP").reference("N", core_.objects.add(ObjectKind::Direct, [&] {
        auto form = core_.tokens.dictionary();
        form.name("Type", "XObject");
        form.name("Subtype", "Form");
        form.rectangle("BBox", box);
        form.integer("FormType", 1);
        appearance.resources.WriteResources(form.key("Resources"));
        core_.streams.WriteStream(form, appearance.bytes);
    }));
}

void Annotations::DrawFreeText(const AnnotRecord& record, const PF_RectangleTD& box) {
    const PrecisionLevel precision = core_.options.precision;
    const At_BorderTD& border = record.border;
    const auto& text = std::get<FreeTextData>(record.data);
    // As in the default appearance, a colour without a device space is taken as RGB.
    PF_FontTD font = text.font ? PF_FontTD::FromApiFont(*text.font) : PF_FontTD();
    if (!isDeviceColorSpace(font.color.mode)) font.color.mode = PL_CS_DEVICE_RGB;
    const PF_ColorTD& textColor = font.color;

    // A border of width 1 is no border in this appearance.
    PF_RectangleTD inner = box;
    const bool framed = !precision.equal(border.width, 1) && !precision.isZero(border.width);
    // A stroke is centred on its path, so the path moves in by half the width to keep the frame
    // inside the box. A width of 4 in a box of 200 by 100 gives 2, 2, 198, 98.
    if (!precision.equal(border.width, 1)) {
        const float half = border.width / 2;
        inner = {box.x1 + half, box.y1 + half, box.x2 - half, box.y2 - half};
    }
    const bool filled = record.color.mode != PL_CS_NONE;

    core_.content.EmitBeginMarkedContent("Tx");
    core_.content.PushState();
    // The annotation's common colour is the background here, not the colour of the frame or text.
    if (filled) core_.colors.emitDeviceColor(record.color, PaintSide::Fill);
    if (framed) {
        // The frame has the colour of the text.
        core_.colors.emitDeviceColor(textColor, PaintSide::Stroke);
        core_.paths.EmitDashPattern(border.dash);
        core_.paths.SetLineWidthOp(border.width);
    }
    if (filled || framed) {
        core_.paths.EmitPathOperator(PL_OP_re, {inner.x1, inner.y1, inner.width(), inner.height()});
        // One path serves both purposes: B fills and strokes it, f only fills and S only strokes.
        core_.paths.PaintPath(filled && framed ? PL_OP_B : filled ? PL_OP_f : PL_OP_S);
    }
    if (text.font && !record.contents.empty()) {
        text_.SelectFont(font, FontUse::NamedResource);
        // No extra character or word spacing and 100 percent width, set before the first line is
        // measured.
        text_.SetTextParameter(PL_OP_Tc, 0);
        text_.SetTextParameter(PL_OP_Tw, 0);
        text_.SetTextParameter(PL_OP_Tz, 100);
        const TextWidth widthOf = [&](std::u16string_view part) {
            return text_.GetStringWidth(part);
        };
        std::vector<std::u16string> tokens = SplitTextTokens(record.contents);
        const float size = font.size;
        std::size_t next = 0;
        // Lines are one font size apart, and text that does not fit above 0 is left out. With an
        // inner height of 96, y1 at 2 and size 12, the baselines are 82, 70 and so on down to 10,
        // seven lines at most.
        for (float y = std::abs(inner.height() - inner.y1) - size; y > 0 && next < tokens.size();
             y -= size) {
            const std::vector<std::u16string> line =
                TakeLine(tokens, next, inner.width(), true, widthOf);
            // The whole line is measured before any of it is shown, because its start depends on
            // the width and the alignment.
            float lineWidth = 0;
            for (const std::u16string& token : line) lineWidth += widthOf(token);
            text_.SetTextPosition(LineStartX(lineWidth, inner.width(), text.align), y);
            for (const std::u16string& token : line) text_.ShowTextUnicode(token);
        }
    }
    core_.content.PopState();
    core_.content.EmitEndMarkedContent();
}

}  // namespace inkwell
