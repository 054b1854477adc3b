// The glyph lists and the rules for composed names.
#include "platform/cmap/glyph_names.h"

#include <unordered_map>

#include "common/file.h"
#include "common/unicode.h"
#include "platform/cmap/data_lines.h"

namespace tabulon::platform {
namespace {

// Turns glyph names into text, first by lookup in a list file and then by the patterns "uni" and
// "u" followed by hexadecimal digits. A full name loses its suffix after the first dot and is
// split at underscores, and the texts of its components are joined. Each list is a static local,
// loaded on first use and kept; if reading it throws, the next call tries again. Empty text stands
// for an unknown name throughout.
constexpr int kHexadecimal = 16;
constexpr std::size_t kUnitDigits = 4;
constexpr std::size_t kMaxCodePointDigits = 6;

/// Appends the character that `digits` give; false when they give none.
bool appendHexCharacter(std::string_view digits, std::u16string& text) {
    constexpr int kLastCodePoint = 0x10FFFF;
    const auto value = wholeNumber(digits, kHexadecimal);
    // The digits must form a number as a whole, so "00G1" fails. A minus sign passes the number
    // reader, but its result is refused here along with zero.
    if (!value || *value <= 0 || *value > kLastCodePoint) return false;
    appendCodePoint(text, *value);
    return true;
}

/// A file of lines such as "Aacute;00C1".
class GlyphList {
public:
    explicit GlyphList(const std::string& name)
        : file_(readFile(TABULON_GLYPH_LIST_FOLDER "/" + name)) {
        for (std::string_view rest = asText(file_); !rest.empty();) {
            std::string_view line = takeUntil(rest, '\n');
            if (line.starts_with('#')) continue;
            const std::string_view glyph = takeUntil(line, ';');
            // Both views point into `file_`, which must stay unchanged as long as the map is used.
            // Cutting at the carriage return keeps it out of the last number when lines end in CR
            // LF. Of two lines for one glyph, the first holds.
            characters_.emplace(glyph, takeUntil(line, '\r'));
        }
    }

    std::u16string find(std::string_view name) const {
        std::u16string text;
        // An entry may list several numbers separated by spaces; each adds its character in turn.
        if (const auto entry = characters_.find(name); entry != characters_.end())
            for (std::string_view rest = entry->second; !rest.empty();)
                appendHexCharacter(takeUntil(rest, ' '), text);
        return text;
    }

private:
    Bytes file_;
    std::unordered_map<std::string_view, std::string_view> characters_;
};

std::u16string unicodeOfComponent(std::string_view name) {
    static const GlyphList list("glyphlist.txt");
    std::u16string text = list.find(name);
    if (!text.empty()) return text;
    // The list comes first, so a listed word that happens to begin with "uni" is not read as
    // digits.
    if (name.starts_with("uni")) {
        name.remove_prefix(3);
        if (name.size() % kUnitDigits != 0) return {};
        // Every four digits make one character: "uni00410042" gives "AB". One bad group voids the
        // whole component, even if earlier groups were good.
        for (; !name.empty(); name.remove_prefix(kUnitDigits))
            if (!appendHexCharacter(name.substr(0, kUnitDigits), text)) return {};
    } else if (name.starts_with('u')) {
        name.remove_prefix(1);
        if (name.size() >= kUnitDigits && name.size() <= kMaxCodePointDigits)
            appendHexCharacter(name, text);
    }
    return text;
}

}  // namespace

std::u16string unicodeOfGlyphName(std::string_view name) {
    std::u16string text;
    // "f_f_i.alt" is cut to "f_f_i" and gives three letters. For ".notdef" nothing is left before
    // the dot, so the text is empty.
    for (std::string_view rest = takeUntil(name, '.'); !rest.empty();)
        text += unicodeOfComponent(takeUntil(rest, '_'));
    return text;
}

std::u16string unicodeOfDingbatName(std::string_view name) {
    static const GlyphList list("zapfdingbats.txt");
    // The whole name is looked up here, without cutting off a suffix; names that are not in this
    // list follow the general rules.
    std::u16string text = list.find(name);
    return text.empty() ? unicodeOfGlyphName(name) : text;
}

}  // namespace tabulon::platform
