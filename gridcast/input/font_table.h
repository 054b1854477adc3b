// Maps the fonts of a document to the font names that cells carry.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "gridcast/input/geometry.h"

namespace gridcast {

/// Output fonts 0 to 7: serif, sans serif and their fixed-pitch forms, then the same for Japanese.
inline constexpr std::array<std::u16string_view, 8> DefaultFontNames = {
    u"Times New Roman", u"Arial",           u"Courier New", u"Lucida Console",
    u"ＭＳ Ｐ明朝",     u"ＭＳ Ｐゴシック", u"ＭＳ 明朝",   u"ＭＳ ゴシック"};

/// One installed font. An empty name matches nothing.
struct FontSubstitution {
    std::u16string BaseName;    ///< The family.
    std::u16string MatchName;   ///< The full name.
    std::u16string OutputName;  ///< What the cells are to carry.
    std::u16string ExactName;   ///< The PostScript name.
};

/// Serves one document.
class FontTable {
public:
    FontTable();

    /// Where several fonts match a name equally well, their order decides.
    void LoadSubstitutions(std::vector<FontSubstitution> installed);
    /// Takes the entries that the table does not hold yet.
    void LoadFontTable(const platform::FontTableData& data);
    bool holds(int fontIndex) const {
        return fontIndex >= 0 && static_cast<std::size_t>(fontIndex) < records_.size();
    }

    /// `language` chooses among the default fonts when no installed font matches.
    int GetOutputFontIndex(int fontIndex, std::string_view language);
    /// Applies the flags of the text's font to its style and letters, and replaces its font index
    /// by the output font index.
    void resolveFont(platform::TxtTD& text);

    const std::vector<std::u16string>& OutputNames() const { return outputNames_; }

private:
    struct FontRecord {
        platform::FontTableEntry entry;
        std::optional<int> outputIndex;
    };

    int MapOutputFont(const platform::FontTableEntry& font, std::string_view language);

    std::vector<FontRecord> records_;
    std::vector<FontSubstitution> substitutions_;
    std::vector<std::u16string> outputNames_;
    std::unordered_map<std::u16string, int> outputIndex_;
    /// Subsets of one font share its name, and are matched once.
    std::unordered_map<std::u16string, const FontSubstitution*> matches_;
};

/// Whether one name holds the other, spaces and hyphens aside. A single letter is held by nothing.
bool FontNameMatch(std::u16string_view documentName, std::u16string_view installedName);

}  // namespace gridcast
