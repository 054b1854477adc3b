// Finding faces by name: the standard 14, the caller's files and the installed fonts.
#include "platform/fontis/font_catalog.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>

#include "common/ascii.h"
#include "common/unicode.h"
#include "platform/cmap/standard_fonts.h"

namespace qlf {

/// A face as the catalog lists it, with its names folded for comparison.
struct ListedFace {
    FaceSource source;
    // Can be several, since a font may name its family in more than one language.
    std::vector<std::string> families;
    std::vector<std::string> otherNames;  ///< Full and PostScript names.
};

namespace {

constexpr int kBoldWeight = 700;

/// Case and spaces do not matter.
std::string foldName(std::string_view name) {
    // Only ASCII letters are lowered, and hyphens stay: "Times New Roman" becomes "timesnewroman".
    // Both sides of a comparison must go through this.
    std::string folded;
    for (const char c : name) {
        if (c == ' ') continue;
        folded += tabulon::toAsciiLower(c);
    }
    return folded;
}

std::vector<std::string> stringsOf(FcPattern* pattern, const char* object) {
    std::vector<std::string> values;
    // The pattern keeps ownership of each string, so a folded copy is stored.
    FcChar8* value = nullptr;
    for (int n = 0; FcPatternGetString(pattern, object, n, &value) == FcResultMatch; ++n)
        values.push_back(foldName(reinterpret_cast<const char*>(value)));
    return values;
}

FontStyle styleOf(FcPattern* pattern) {
    // What the pattern does not tell keeps its default, regular and upright. Fontconfig has a
    // weight scale of its own, on which bold is 200, so the value is converted to the scale where
    // bold is 700. Any slant but roman, oblique included, counts as italic.
    FontStyle style;
    double weight = 0;
    if (FcPatternGetDouble(pattern, FC_WEIGHT, 0, &weight) == FcResultMatch)
        style.weight = static_cast<int>(std::lround(FcWeightToOpenTypeDouble(weight)));
    int slant = 0;
    if (FcPatternGetInteger(pattern, FC_SLANT, 0, &slant) == FcResultMatch)
        style.italic = slant != FC_SLANT_ROMAN;
    return style;
}

/// The installed outline faces, listed once in a process.
const FaceList& installedFaces() {
    static FaceList faces;
    static std::once_flag listed;
    // Runs in whichever thread asks first, while others wait. Afterwards the list is only read, so
    // catalogs in several threads can share it. Fonts installed later are not seen.
    std::call_once(listed, [] {
        FcConfig* config = FcInitLoadConfigAndFonts();
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
        FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_FAMILY, FC_FULLNAME,
                                                FC_POSTSCRIPT_NAME, FC_WEIGHT, FC_SLANT, nullptr);
        FcFontSet* set = FcFontList(config, pattern, objects);
        for (int i = 0; set && i < set->nfont; ++i) {
            FcPattern* font = set->fonts[i];
            FcChar8* file = nullptr;
            if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) continue;
            int index = 0;
            FcPatternGetInteger(font, FC_INDEX, 0, &index);
            auto face = std::make_shared<ListedFace>();
            face->source = {reinterpret_cast<const char*>(file), index, {}, styleOf(font)};
            face->families = stringsOf(font, FC_FAMILY);
            face->otherNames = stringsOf(font, FC_FULLNAME);
            for (std::string& name : stringsOf(font, FC_POSTSCRIPT_NAME))
                face->otherNames.push_back(std::move(name));
            faces.push_back(std::move(face));
        }
        // The paths and names were copied into `faces`, so the set can go.
        if (set) FcFontSetDestroy(set);
        FcObjectSetDestroy(objects);
        FcPatternDestroy(pattern);
        FcConfigDestroy(config);
        // Candidates of equal style then come in a stable order, and so does the output.
        std::ranges::sort(faces, {}, [](const auto& face) {
            return std::tie(face->source.path, face->source.index);
        });
    });
    return faces;
}

/// The faces of one file that the caller names, read with FreeType.
FaceList scanFile(const std::string& path) {
    FaceList faces;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return faces;
    // The number of faces is known only once one is open, so the loop starts with a count of one
    // and corrects it from the face. A face that fails to open ends the scan, and those found
    // before it are kept.
    for (FT_Long index = 0, count = 1; index < count; ++index) {
        FT_Face face = nullptr;
        if (FT_New_Face(library, path.c_str(), index, &face) != 0) break;
        count = face->num_faces;
        // Bitmap-only faces are left out, as FC_OUTLINE does for the installed ones.
        if (FT_IS_SCALABLE(face)) {
            auto listed = std::make_shared<ListedFace>();
            listed->source.path = path;
            listed->source.index = static_cast<int>(index);
            listed->source.style.italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
            // FreeType's flag tells only bold from not bold, so a light or medium face is listed
            // as 400.
            listed->source.style.weight =
                (face->style_flags & FT_STYLE_FLAG_BOLD) ? kBoldWeight : FontStyle::kRegularWeight;
            if (face->family_name) listed->families.push_back(foldName(face->family_name));
            if (const char* postScript = FT_Get_Postscript_Name(face))
                listed->otherNames.push_back(foldName(postScript));
            faces.push_back(std::move(listed));
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return faces;
}

/// Nearer weights first; at equal distance the heavier one when bold is asked for.
auto styleDistance(FontStyle wanted) {
    return [wanted](const FaceSource& source) {
        const int weight = source.style.weight;
        const int distance = std::abs(weight - wanted.weight);
        const bool wrongSide = wanted.isBold() ? weight < wanted.weight : weight > wanted.weight;
        // Tuples compare from the left and false sorts before true, so a matching slant outweighs
        // any difference in weight. With 700 wanted, 600 and 800 are both 100 away and 800 wins;
        // with 400 wanted, 300 beats 500.
        return std::tuple(source.style.italic != wanted.italic, distance, wrongSide);
    };
}

// `name` must be folded already. A face whose family matches goes into `byFamily` alone, even if
// its full name is the same.
void collect(const FaceList& faces, const std::string& name, std::vector<FaceSource>& byFamily,
             std::vector<FaceSource>& byName) {
    for (const auto& face : faces) {
        if (std::ranges::find(face->families, name) != face->families.end())
            byFamily.push_back(face->source);
        else if (std::ranges::find(face->otherNames, name) != face->otherNames.end())
            byName.push_back(face->source);
    }
}

}  // namespace

FaceList FontCatalog::extraFaces() {
    FaceList faces;
    const FS_ExtraFonts* extra = extraFonts();
    if (!extra) return faces;
    for (const std::string& path : extra->files) {
        // Each path is scanned once in the life of the catalog, and an unreadable file is
        // remembered as having no faces, so a later change to it goes unnoticed.
        auto scanned = scannedFiles_.find(path);
        if (scanned == scannedFiles_.end())
            scanned = scannedFiles_.emplace(path, scanFile(path)).first;
        faces.insert(faces.end(), scanned->second.begin(), scanned->second.end());
    }
    return faces;
}

std::vector<FaceSource> FontCatalog::find(std::u16string_view name, FontStyle style) {
    const std::string utf8 = tabulon::toUtf8(name);
    // A standard name is settled before any listed face is looked at. Its style is read from the
    // name, not from `style`: "Helvetica-BoldOblique" gives weight 700 and italic. The answer then
    // has exactly one entry.
    if (const auto* standard = tabulon::platform::StandardFont::named(utf8)) {
        const bool bold = utf8.find("Bold") != std::string::npos;
        const bool italic =
            utf8.find("Italic") != std::string::npos || utf8.find("Oblique") != std::string::npos;
        return {{standard->fileStem() + ".t1",
                 0,
                 utf8,
                 {bold ? kBoldWeight : FontStyle::kRegularWeight, italic}}};
    }

    const std::string folded = foldName(utf8);
    std::vector<FaceSource> byFamily, byName;
    collect(extraFaces(), folded, byFamily, byName);
    // The caller's faces come first, whatever the style of the installed ones.
    if (byFamily.empty() && byName.empty()) collect(installedFaces(), folded, byFamily, byName);
    // A family match beats a match by full or PostScript name, however well the style of the
    // latter fits.
    std::vector<FaceSource>& found = byFamily.empty() ? byName : byFamily;
    // Candidates that fit equally well keep their order: path and index for the installed faces,
    // the order of the caller's files for the others.
    std::ranges::stable_sort(found, {}, styleDistance(style));
    return found;
}

std::vector<std::u16string> FontCatalog::getEudcFontNames(char32_t, FontStyle) {
    const FS_ExtraFonts* extra = extraFonts();
    // Both the caller's fonts and their list of fallbacks are optional; without either the answer
    // is empty.
    if (!extra || !extra->fallbackFaces) return {};
    return *extra->fallbackFaces;
}

}  // namespace qlf
