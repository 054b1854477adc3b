// The appearances that the writer draws itself: ink strokes and free text (ISO 32000-1, 12.5.5).
#include "inkwell/interactive/acro_form.h"
#include "inkwell/interactive/annotations.h"

namespace inkwell {

void BuildInkAppearance(AnnotRecord& record, PrecisionLevel precision) {
    auto& ink = std::get<InkData>(record.data);
    AppearanceForm form{
        record.rectangle, CmTD::translation(-record.rectangle.x1, -record.rectangle.y1), {}};
    std::string& content = form.content;
    for (std::size_t component = 0; component < 3; ++component)
        FormatReal(content, record.color.components[component], precision, true);
    content += "RG 1 J\n";
    for (const auto& stroke : ink.strokes) {
        for (std::size_t point = 0; point < stroke.size(); ++point) {
            FormatReal(content, stroke[point].x, precision, true);
            FormatReal(content, stroke[point].y, precision, true);
            content += point == 0 ? "m\n" : "l\n";
        }
        content += "S\n";
    }
    ink.appearance = std::move(form);
}

ObjectRef Annotations::addAppearanceForm(const AppearanceForm& form) {
    return core_.objects.add(ObjectKind::Direct, [&] {
        auto dictionary = core_.tokens.dictionary();
        dictionary.name("Type", "XObject");
        dictionary.name("Subtype", "Form");
        dictionary.rectangle("BBox", form.box);
        dictionary.integer("FormType", 1);
        dictionary.matrix("Matrix", form.matrix);
        core_.streams.WriteStream(dictionary, form.content);
    });
}

void Annotations::WriteInkAppearance(Dictionary& dictionary, const InkData& ink) {
    if (!ink.appearance) return;
    dictionary.dictionary("AP").reference("N", addAppearanceForm(*ink.appearance));
}

void Annotations::WriteDefaultAppearance(Dictionary& dictionary, const FreeTextData& text) {
    if (!text.font) return;
    const PL_FontTD& font = *text.font;
    std::string resourceName;
    for (const char16_t* unit = font.faceName; unit < std::end(font.faceName) && *unit; ++unit) {
        if (*unit != u' ') resourceName += static_cast<char>(*unit < 0x80 ? *unit : '_');
    }
    dictionary.string(
        "DA", DefaultAppearance(resourceName, font.size, PF_ColorTD::FromApiColor(font.color),
                                core_.options.precision));
}

void Annotations::WriteFreeTextAppearance(Dictionary& dictionary, const AnnotRecord& record) {
    const PrecisionLevel precision = core_.options.precision;
    const PF_RectangleTD& rectangle = record.rectangle;
    PF_RectangleTD inner = {0, 0, rectangle.width(), rectangle.height()};
    const At_BorderTD& border = record.border;
    // A border of width 1 is no border in this appearance.
    const bool framed = !precision.equal(border.width, 1) && !precision.isZero(border.width);
    if (!precision.equal(border.width, 1)) {
        const float half = border.width / 2;
        inner = {inner.x1 + half, inner.y1 + half, inner.x2 - half, inner.y2 - half};
    }
    const bool filled = record.color.mode != PL_CS_NONE;

    std::string content = "/Tx BMC\nq\n";
    if (filled) {
        for (std::size_t component = 0; component < 3; ++component)
            FormatReal(content, record.color.components[component], precision, true);
        content += "rg\n";
    }
    if (framed) {
        const auto* font = std::get<FreeTextData>(record.data).font
                               ? &*std::get<FreeTextData>(record.data).font
                               : nullptr;
        for (const float component :
             font ? std::array{font->color.c1, font->color.c2, font->color.c3}
                  : std::array{0.0F, 0.0F, 0.0F})
            FormatReal(content, component, precision, true);
        content += "RG\n";
        if (!border.dash.lengths.empty()) {
            content += '[';
            for (const float length : border.dash.lengths)
                FormatReal(content, length, precision, true);
            content += "] ";
            FormatReal(content, border.dash.phase, precision, true);
            content += "d\n";
        }
        FormatReal(content, border.width, precision, true);
        content += "w\n";
    }
    if (filled || framed) {
        for (const float value : {inner.x1, inner.y1, inner.width(), inner.height()})
            FormatReal(content, value, precision, true);
        content += filled && framed ? "re B\n" : filled ? "re f\n" : "re S\n";
    }
    content += "Q\nEMC\n";
    const AppearanceForm form{{0, 0, rectangle.width(), rectangle.height()}, CmTD(), content};
    dictionary.dictionary("AP").reference("N", addAppearanceForm(form));
}

}  // namespace inkwell
