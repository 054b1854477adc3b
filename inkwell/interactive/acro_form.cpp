// The interactive form dictionary and default appearances.
#include "inkwell/interactive/acro_form.h"

#include <algorithm>

#include <pagewalker/lexer.h>

namespace inkwell {

std::string DefaultAppearance(std::string_view fontName, float size, const PF_ColorTD& color,
                              PrecisionLevel precision) {
    std::string appearance = '/' + VELLUM::escapeName(fontName) + ' ';
    FormatReal(appearance, size, precision, true);
    appearance += "Tf ";
    // In the colour's own device space; anything else is taken as RGB.
    const auto [count, op] = color.mode == PL_CS_DEVICE_GRAY   ? std::pair{1, "g"}
                             : color.mode == PL_CS_DEVICE_CMYK ? std::pair{4, "k"}
                                                               : std::pair{3, "rg"};
    for (int component = 0; component < count; ++component)
        FormatReal(appearance, color.components[static_cast<std::size_t>(component)], precision,
                   true);
    appearance += op;
    return appearance;
}

AcroFormState::AcroFormState(DocumentCore& core, FontStore& fonts) : core_(core), fonts_(fonts) {
    core.catalog.addEntries([this](Dictionary& catalog) {
        if (!AcroFormMark) return;
        catalog.reference("AcroForm",
                          core_.objects.add(ObjectKind::Annotation, [&] { WriteAcroFormDict(); }));
    });
}

void AcroFormState::WriteDefaultAppearance(Dictionary& dictionary, const PF_FontTD& font,
                                           bool zapfDingbatsAllowed) {
    const bool zapfDingbats = zapfDingbatsAllowed && font.faceName == u"ZapfDingbats";
    const NamedFont named = zapfDingbats ? fonts_.base14Font() : fonts_.LookupFontHandle(font);
    NoteDefaultAppearanceFont({named.name, named.object});
    dictionary.string(
        "DA", DefaultAppearance(named.name, font.size, font.color, core_.options.precision));
}

void AcroFormState::NoteDefaultAppearanceFont(const AppearanceFont& font) {
    if (defaultFontName_.empty()) defaultFontName_ = font.name;
    listFont(font);
}

void AcroFormState::listFont(const AppearanceFont& font) {
    if (std::ranges::find(listed_, font.name, &AppearanceFont::name) == listed_.end())
        listed_.push_back(font);
}

void AcroFormState::WriteAcroFormDict() {
    auto form = core_.tokens.dictionary();
    form.references("Fields", fieldReferences);
    form.reference("DR",
                   core_.objects.add(ObjectKind::Annotation, [&] { WriteAcroFormFontDict(); }));
    // Without a font there is nothing that a default appearance could name.
    if (!defaultFontName_.empty())
        form.string("DA", '/' + VELLUM::escapeName(defaultFontName_) + " 0 Tf 0 g");
}

void AcroFormState::WriteAcroFormFontDict() {
    auto resources = core_.tokens.dictionary();
    if (listed_.empty()) return;
    auto fonts = resources.dictionary("Font");
    for (const AppearanceFont& font : listed_) fonts.reference(font.name, font.object);
}

}  // namespace inkwell
