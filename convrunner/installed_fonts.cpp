// The fonts of this machine, from fontconfig.
#include "convrunner/installed_fonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>
#include <tuple>

#include "common/unicode.h"

namespace convrunner {
namespace {

template <typename T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

std::u16string nameOf(FcPattern* font, const char* property) {
    FcChar8* text = nullptr;
    if (FcPatternGetString(font, property, 0, &text) != FcResultMatch) return {};
    return tabulon::toUtf16(reinterpret_cast<const char*>(text));
}

}  // namespace

std::vector<gridcast::LOGFONT_EX> installedFonts() {
    const Owned<FcConfig> config(FcInitLoadConfigAndFonts(), FcConfigDestroy);
    const Owned<FcPattern> everything(FcPatternCreate(), FcPatternDestroy);
    const Owned<FcObjectSet> properties(
        FcObjectSetBuild(FC_FAMILY, FC_FULLNAME, FC_POSTSCRIPT_NAME, nullptr), FcObjectSetDestroy);
    const Owned<FcFontSet> listed(FcFontList(config.get(), everything.get(), properties.get()),
                                  FcFontSetDestroy);

    std::vector<gridcast::LOGFONT_EX> fonts;
    for (int i = 0; listed && i < listed->nfont; ++i) {
        const std::u16string family = nameOf(listed->fonts[i], FC_FAMILY);
        if (family.empty()) continue;
        fonts.push_back({.baseName = family,
                         .matchName = nameOf(listed->fonts[i], FC_FULLNAME),
                         .outputName = family,
                         .exactName = nameOf(listed->fonts[i], FC_POSTSCRIPT_NAME)});
    }
    // Matching takes the first loose fit, so "Arial" must come before "Arial Black".
    std::ranges::sort(fonts, {}, [](const gridcast::LOGFONT_EX& font) {
        return std::tuple(font.baseName.size(), std::u16string_view(font.baseName),
                          std::u16string_view(font.exactName));
    });
    return fonts;
}

}  // namespace convrunner
