// Gives each distinct font, number format, style and string its index in the file.
#include "bookwright/save/res_map.h"

#include <bookwright/line_properties.h>

#include "bookwright/base/checks.h"
#include "bookwright/save/built_in_styles.h"

namespace Ledgerloom {
namespace {

// Hands out the indexes by which cells refer to fonts, number formats and styles, adding to the
// resource tables only what they do not hold yet. The tables start as the built-in ones, and hash
// maps find equal entries by content. A style's font and number format are settled first, because
// their indexes are part of what makes two styles equal; only then is the style looked up or
// cloned into the table. New number formats count up from 176, the first id that BIFF8 leaves to
// custom formats.
constexpr int kFirstCustomFormatId = 176;
/// What fits in a FORMAT record beside its id and the string's header.
constexpr std::size_t kMaxFormatLength = (kMaxRecordBody - 5) / 2;
/// Font 0 is left to the workbook's default style, so a plain font gets the next one.
constexpr std::uint16_t kPlainFontIndex = 1;

std::size_t mixed(std::size_t hash, std::initializer_list<int> values) {
    constexpr std::size_t kFnvPrime = 0x100000001B3;
    // The cast keeps a negative value from setting the upper half of a 64-bit hash. The order of
    // the values counts.
    for (const int value : values) hash = (hash ^ static_cast<unsigned>(value)) * kFnvPrime;
    return hash;
}

std::uint16_t heldIn16Bits(std::size_t index, std::string_view what) {
    if (index > kMaxUInt16) failSave("the workbook has too many different " + std::string(what));
    return static_cast<std::uint16_t>(index);
}

}  // namespace

std::size_t ResMap::Hash::operator()(const Font& font) const {
    // The size is hashed in whole twips, in line with keys made by asSaved: 10.5 points give 210.
    return mixed(
        std::hash<std::u16string>()(font.get_Name()),
        {static_cast<int>(font.get_Size() * kTwipsPerPoint), font.get_Color(), font.get_Bold(),
         font.get_Italic(), font.get_Underline(), font.get_Strikethrough(), font.get_Script()});
}

std::size_t ResMap::Hash::operator()(const Style* style) const {
    std::size_t hash =
        mixed(0, {style->get_fontIndex(), style->get_FormatIndex(), style->get_ForeColor(),
                  style->get_BackColor(), style->get_Pattern(), style->get_HorzAlignment(),
                  style->get_VertAlignment(), style->get_Orientation(), style->get_Control(),
                  style->get_Indent()});
    for (const Border& border : style->getVecBorder()) hash = mixed(hash, {border.hashCode()});
    return hash;
}

ResMap::ResMap() : resource_(builtInResource()), nextFormatId_(kFirstCustomFormatId) {
    // Of the built-in fonts only this one can be found again; a font equal to another of them gets
    // a record of its own.
    fonts_.emplace(resource_.fonts[kPlainFontIndex]->asSaved(), kPlainFontIndex);
    for (const FormatStruct& format : resource_.formats()) formats_.emplace(format.text, format.id);
    // emplace keeps the entry that is there, so among equal styles the lowest index wins.
    for (std::size_t i = 0; i < resource_.styles.size(); ++i)
        styles_.emplace(resource_.styles[i].get(), i);
}

// Fonts are compared as they are written: sizes that differ by less than a twip share one record.
std::uint16_t ResMap::fontIndex(const Font& font) {
    const auto [entry, isNew] = fonts_.try_emplace(font.asSaved());
    if (isNew) entry->second = heldIn16Bits(resource_.addFont(entry->first.clone()), "fonts");
    return entry->second;
}

void ResMap::numberFormatOf(Style& style) {
    const std::u16string& text = style.get_Format();
    // Without a format text the style keeps the format index it has.
    if (text.empty()) return;
    const auto [entry, isNew] = formats_.try_emplace(text);
    if (isNew) {
        if (text.size() > kMaxFormatLength) failSave("a number format is too long");
        entry->second = heldIn16Bits(nextFormatId_++, "number formats");
        resource_.addFormat(entry->second, text);
    }
    style.set_FormatIndex(entry->second);
}

std::uint16_t ResMap::findOrAddStyle(const Style& style) {
    if (const auto found = styles_.find(&style); found != styles_.end()) return found->second;
    // Read before the style is added, so it is the position that the clone will take.
    const std::uint16_t index = heldIn16Bits(resource_.styles.size(), "cell formats");
    // The key points to the clone in the table, not to the caller's style, which may be gone
    // before the next lookup.
    styles_.emplace(resource_.styles.emplace_back(style.clone()).get(), index);
    return index;
}

std::uint16_t ResMap::styleIndex(Style& style) {
    // A shortcut for styles shared by many cells. It goes by address alone, so a style must
    // neither change nor be destroyed while indexes are still being asked for.
    if (const auto known = indexByAddress_.find(&style); known != indexByAddress_.end())
        return known->second;
    if (const Font* font = style.get_Font()) style.set_fontIndex(fontIndex(*font));
    numberFormatOf(style);
    const std::uint16_t index = findOrAddStyle(style);
    indexByAddress_.emplace(&style, index);
    return index;
}

// Works on a copy, so the caller's style keeps its font index, and the copy's passing address is
// not remembered.
std::uint16_t ResMap::styleIndex(Style style, const Font& font) {
    style.set_fontIndex(fontIndex(font));
    numberFormatOf(style);
    return findOrAddStyle(style);
}

void ResMap::replaceDefaultStyle(Style& style) {
    numberFormatOf(style);
    // The map's keys point to the table's styles, one of which is about to be replaced, so they
    // must go first. Built-in styles are no longer found after this, and an equal style gets a new
    // record.
    styles_.clear();
    resource_.styles[LineProperties::defaultStyleIndex] = style.clone();
    if (const Font* font = style.get_Font()) resource_.fonts.front() = font->clone();
}

}  // namespace Ledgerloom
