// Matching document fonts against the installed ones.
#include "gridcast/input/font_table.h"

#include <algorithm>
#include <utility>

#include "common/ascii.h"
#include "common/unicode.h"
#include "gridcast/input/characters.h"
#include "gridcast/input/err_exception.h"

namespace gridcast {

using namespace tabulon;

namespace {

constexpr auto StandardAliases =
    std::to_array<std::pair<std::u16string_view, std::u16string_view>>({
        {u"Courier", u"Courier New"},
        {u"Courier-Bold", u"Courier New Bold"},
        {u"Courier-Oblique", u"Courier New Italic"},
        {u"Courier-BoldOblique", u"Courier New Bold Italic"},
        {u"Helvetica", u"Arial"},
        {u"Helvetica-Bold", u"Arial Bold"},
        {u"Helvetica-Oblique", u"Arial Italic"},
        {u"Helvetica-BoldOblique", u"Arial Bold Italic"},
        {u"Times-Roman", u"Times New Roman"},
        {u"Times-Bold", u"Times New Roman Bold"},
        {u"Times-Italic", u"Times New Roman Italic"},
        {u"Times-BoldItalic", u"Times New Roman Bold Italic"},
        {u"Symbol", u"Symbol"},
        {u"ZapfDingbats", u"ZapfDingbats"},
    });

// Places in DefaultFontNames.
constexpr int kSerifFont = 0;
// The offsets add up, so DefaultFontNames must keep its order: a Japanese fixed-pitch font without
// serifs is 4 + 1 + 2 = 7, the last entry.
constexpr int kSansSerifOffset = 1;
constexpr int kFixedPitchOffset = 2;
constexpr int kJapaneseOffset = 4;

constexpr int kUnknownFlags = -1;

std::u16string LookupAlias(std::u16string name) {
    for (const auto& [standardName, face] : StandardAliases) {
        if (name == standardName) return std::u16string(face);
    }
    return name;
}

int FallbackFontIndex(int flags, std::string_view language) {
    int index = language.find("Jap") != std::string_view::npos ? kJapaneseOffset : 0;
    // Must come before the bit tests: -1 has every bit set and would read as a serif font of fixed
    // pitch.
    if (flags == kUnknownFlags) return index;
    if ((flags & platform::kFontSerif) == 0) index += kSansSerifOffset;
    if ((flags & platform::kFontFixedPitch) != 0) index += kFixedPitchOffset;
    return index;
}

bool resembles(std::u16string_view name, std::u16string_view installed) {
    // An empty string is found in every name, so without this test a font that lacks a name would
    // match everything.
    return !installed.empty() &&
           (name.find(installed) != std::u16string_view::npos || FontNameMatch(name, installed));
}

/// An equal name, or a resembling output name, ends the search. Otherwise the last resembling full
/// name wins, unless a family after it comes closer in length than any before.
const FontSubstitution* bestSubstitution(std::u16string_view name,
                                         const std::vector<FontSubstitution>& installed) {
    if (name.empty()) return nullptr;
    const FontSubstitution* best = nullptr;
    // A family is accepted only if its length differs from the name's by less than the name's own
    // length. For Arial, 5 letters, the family Arial Unicode MS is 11 longer and is refused; for
    // ArialMT the family Arial is only 2 off.
    std::size_t bestDistance = name.size();
    for (const FontSubstitution& font : installed) {
        if (name == font.ExactName || name == font.MatchName || name == font.BaseName) return &font;
        if (resembles(name, font.MatchName)) {
            best = &font;
        } else if (FontNameMatch(name, font.OutputName)) {
            return &font;
        } else if (resembles(name, font.BaseName)) {
            const std::size_t distance = std::max(name.size(), font.BaseName.size()) -
                                         std::min(name.size(), font.BaseName.size());
            if (distance < bestDistance) {
                bestDistance = distance;
                best = &font;
            }
        }
    }
    return best;
}

/// Installed names may also be spaced with ideographic spaces, which a document's names lack.
std::u16string withoutSeparators(std::u16string_view name, bool installed) {
    std::u16string letters(name);
    std::erase_if(letters, [&](char16_t c) {
        return c == u' ' || c == u'-' || (installed && c == kIdeographicSpace);
    });
    return letters;
}

void applyFlags(const platform::FontTableEntry& font, platform::TxtTD& text) {
    // Also stops the unknown flags, -1, whose bits would all read as set.
    if (font.flags <= 0) return;
    if ((font.flags & platform::kFontItalic) != 0) text.style |= platform::kStyleItalic;
    if ((font.flags & platform::kFontForceBold) != 0) text.style |= platform::kStyleBold;
    if ((font.flags & (platform::kFontAllCap | platform::kFontSmallCap)) == 0 ||
        font.subtype == "Type0")
        return;
    for (char16_t& c : text.text) c = tabulon::toAsciiUpper(c);
}

}  // namespace

// Strips both names, then looks for the shorter in the longer, so the match works in either
// direction: Courier New is found in CourierNewPSMT, and Arial-Bold matches Arial. Case counts.
bool FontNameMatch(std::u16string_view documentName, std::u16string_view installedName) {
    std::u16string shorter = withoutSeparators(documentName, false);
    std::u16string longer = withoutSeparators(installedName, true);
    if (shorter.size() > longer.size()) std::swap(shorter, longer);
    // One letter would be found in almost any name, so it has to equal the whole other name. Two
    // empty names do not match.
    if (shorter.size() <= 1) return !shorter.empty() && shorter == longer;
    return longer.find(shorter) != std::u16string::npos;
}

FontTable::FontTable() : outputNames_(DefaultFontNames.begin(), DefaultFontNames.end()) {}

void FontTable::LoadSubstitutions(std::vector<FontSubstitution> installed) {
    substitutions_ = std::move(installed);
    // The matches point into the list that was just replaced. Output indexes already given to
    // fonts stay as they are.
    matches_.clear();
}

// Grows only at the end, so a record keeps its position and its cached output index. The data has
// to list the earlier fonts again, in the same order.
void FontTable::LoadFontTable(const platform::FontTableData& data) {
    while (records_.size() < data.fonts.size())
        records_.push_back({.entry = data.fonts[records_.size()]});
}

int FontTable::GetOutputFontIndex(int fontIndex, std::string_view language) {
    if (!holds(fontIndex))
        throw CErrException(ErrorCode::InvalidArgument, "a text names a font that does not exist");
    FontRecord& font = records_[fontIndex];
    // Worked out once per font; later calls return the stored index, whatever language they pass.
    if (!font.outputIndex) font.outputIndex = MapOutputFont(font.entry, language);
    return *font.outputIndex;
}

// Call it once per text: afterwards the index counts output fonts, and a second call would read it
// as a document font. The flags are applied before the index is replaced for the same reason.
void FontTable::resolveFont(platform::TxtTD& text) {
    const int outputIndex = GetOutputFontIndex(text.fontIndex, text.language);
    applyFlags(records_[text.fontIndex].entry, text);
    text.fontIndex = outputIndex;
}

int FontTable::MapOutputFont(const platform::FontTableEntry& font, std::string_view language) {
    const std::u16string name = LookupAlias(toUtf16(font.name));
    if (name == u"OCRB") return kSerifFont;

    // A failed search is stored as null, so a name without a match is searched only once. The
    // fallback is not stored by name, because it depends on the flags and the language too.
    const auto [match, isNewName] = matches_.try_emplace(name);
    if (isNewName) match->second = bestSubstitution(name, substitutions_);
    const FontSubstitution* installed = match->second;
    if (installed == nullptr || installed->OutputName.empty())
        return FallbackFontIndex(font.flags, language);

    // The index offered is the place that a new name takes in the push below; a face already
    // listed keeps its own. The defaults hold 0 to 7, so the first new face gets 8.
    const auto [output, isNewFace] =
        outputIndex_.try_emplace(installed->OutputName, static_cast<int>(outputNames_.size()));
    if (isNewFace) outputNames_.push_back(installed->OutputName);
    return output->second;
}

}  // namespace gridcast
