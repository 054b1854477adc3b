// Reading the metrics of the standard fonts.
#include "platform/cmap/standard_fonts.h"

#include <algorithm>
#include <mutex>

#include "common/file.h"
#include "platform/cmap/data_lines.h"
#include "platform/cmap/glyph_names.h"

namespace tabulon::platform {
namespace {

// Finds a standard font by name and loads its widths and encoding from a metrics file. `named`
// looks the name up in a fixed table and constructs the font on first request, under a lock, into
// a static slot that is kept from then on. The constructor cuts each character line into code,
// width and glyph name, and derives the Unicode character from the name. Later queries only read
// the tables filled there.
struct FontFile {
    std::string_view name;
    std::string_view file;
};

// The position of an entry is also the position of its font in the array that `named` keeps.
constexpr std::array<FontFile, 14> kFontFiles{{
    {"Courier", "NimbusMonoPS-Regular"},
    {"Courier-Bold", "NimbusMonoPS-Bold"},
    {"Courier-Oblique", "NimbusMonoPS-Italic"},
    {"Courier-BoldOblique", "NimbusMonoPS-BoldItalic"},
    {"Helvetica", "NimbusSans-Regular"},
    {"Helvetica-Bold", "NimbusSans-Bold"},
    {"Helvetica-Oblique", "NimbusSans-Italic"},
    {"Helvetica-BoldOblique", "NimbusSans-BoldItalic"},
    {"Times-Roman", "NimbusRoman-Regular"},
    {"Times-Bold", "NimbusRoman-Bold"},
    {"Times-Italic", "NimbusRoman-Italic"},
    {"Times-BoldItalic", "NimbusRoman-BoldItalic"},
    {"Symbol", "StandardSymbolsPS"},
    {"ZapfDingbats", "D050000L"},
}};

/// Removes the next "key value ; " from a line such as "C 32 ; WX 278 ; N space ; " and returns
/// the value.
std::string_view takeValue(std::string_view& line) {
    takeUntil(line, ' ');
    const std::string_view value = takeUntil(line, ' ');
    takeUntil(line, ' ');
    return value;
}

template <class Map, class Key>
std::optional<int> lookUp(const Map& widths, const Key& key) {
    const auto entry = widths.find(key);
    return entry == widths.end() ? std::nullopt : std::optional(entry->second);
}

}  // namespace

StandardFont::StandardFont(std::string_view name, std::string_view file)
    : fileStem_(TABULON_BASE_FONT_FOLDER "/" + std::string(file)) {
    const auto unicodeOf = name == "ZapfDingbats" ? unicodeOfDingbatName : unicodeOfGlyphName;
    const MappedFile metrics(fileStem_ + ".afm");
    for (std::string_view rest = asText(metrics.bytes()); !rest.empty();) {
        std::string_view line = takeUntil(rest, '\n');
        // Character lines end here, so the rest of the file need not be scanned.
        if (line.starts_with("EndCharMetrics")) break;
        if (!line.starts_with("C ")) continue;
        // The three calls depend on the order of the fields: code, width, name. In the example
        // line they give 32, 278 and "space". A code of -1 marks a glyph outside the font's
        // encoding, which still gets its widths.
        const int code = wholeNumber(takeValue(line)).value_or(-1);
        const int width = wholeNumber(takeValue(line)).value_or(0);
        const std::string_view glyph = takeValue(line);
        const std::u16string text = unicodeOf(glyph);
        // A name that gives no text, or more than one UTF-16 unit, has no single character and
        // counts as 0.
        const char16_t character = text.size() == 1 ? text[0] : 0;

        // The key is a copy, since `glyph` points into the mapped file, which is closed when the
        // constructor ends.
        glyphWidths_.emplace(glyph, width);
        // Where two glyphs give the same character, the width of the first one stays.
        if (character != 0) characterWidths_.emplace(character, width);
        if (code >= 0 && code < std::ssize(characters_)) characters_[code] = character;
    }
}

const StandardFont* StandardFont::named(std::string_view name) {
    static std::mutex mutex;
    static std::array<std::optional<StandardFont>, kFontFiles.size()> fonts;

    const auto* entry = std::ranges::find(kFontFiles, name, &FontFile::name);
    if (entry == kFontFiles.end()) return nullptr;
    // The lock is held while the file is read, so two threads cannot load one font twice. The
    // table itself is constant and is searched without it.
    const std::scoped_lock lock(mutex);
    std::optional<StandardFont>& font = fonts[entry - kFontFiles.begin()];
    // If the constructor throws, the slot stays empty and the next call tries again. Once filled
    // it is never replaced, so the returned pointer stays valid.
    if (!font) font = StandardFont(entry->name, entry->file);
    return &*font;
}

std::optional<int> StandardFont::widthOfGlyph(std::string_view name) const {
    return lookUp(glyphWidths_, std::string(name));
}

std::optional<int> StandardFont::widthOfCharacter(char16_t character) const {
    return lookUp(characterWidths_, character);
}

}  // namespace tabulon::platform
