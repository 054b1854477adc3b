// Fonts and their FONT record.
#include <bookwright/font.h>
#include <bookwright/locale_defaults.h>

#include <climits>

#include "bookwright/biff/record_reader.h"
#include "bookwright/biff/record_writer.h"
#include "common/unicode.h"

namespace Ledgerloom {
namespace {

// Describes a font and converts it to and from a FONT record. The record holds less than the class
// does: save writes the values of asSaved, which cuts the size, name, color, underline and script
// to what fits. read applies the same rules for underline and script, so both directions agree on
// unknown values.
constexpr std::size_t kMaxNameLength = 31;
constexpr std::uint16_t kItalic = 0x0002;
constexpr std::uint16_t kStrikethrough = 0x0008;
constexpr std::uint16_t kNormalWeight = 400;
constexpr std::uint16_t kBoldWeight = 700;
constexpr std::uint8_t kAnyFamily = 0;
constexpr std::uint8_t kDefaultCharacterSet = 1;
/// Everything before the name's characters.
constexpr std::size_t kFixedSize = 16;

// Limits the size to the model's range and drops parts of a twip: 10.53 points are 210.6 twips and
// become 210, which is 10.5 points.
int twipsOf(double points) {
    return truncated(points * kTwipsPerPoint, static_cast<int>(Font::szMin * kTwipsPerPoint),
                     static_cast<int>(Font::szMax * kTwipsPerPoint));
}

// A value outside the two known kinds becomes no underline, when saving and when reading.
int knownUnderline(int underline) {
    return underline == Font::SingleUnderline || underline == Font::DoubleUnderline
               ? underline
               : Font::NoUnderline;
}

int knownScript(int script) {
    return script == Font::Superscript || script == Font::Subscript ? script : Font::NormalScript;
}

}  // namespace

Font::Font()
    : Font(LocaleDefaults::s_defFontName.load(), LocaleDefaults::s_defFontSize, false, false,
           NoUnderline, false, Palette::ctFontDefault, NormalScript) {}

Font::Font(std::u16string name, double size, bool bold, bool italic, int underline,
           bool strikethrough, int color, int script)
    : name_(std::move(name)),
      size_(size, Length::Point),
      underline_(underline),
      color_(color),
      script_(script),
      bold_(bold),
      italic_(italic),
      strikethrough_(strikethrough) {}

void Font::initialize(std::u16string name, double size, bool bold, bool italic, int underline,
                      bool strikethrough, int color, int script) {
    *this = Font(std::move(name), size, bold, italic, underline, strikethrough, color, script);
}

std::unique_ptr<Font> Font::clone() const {
    return std::make_unique<Font>(*this);
}

// Packs the flags, underline and whole points into one number and multiplies it with the color and
// a name hash; "Ab" gives 65 * 5 + 98 = 423. Unsigned arithmetic wraps on long names. Sizes 10 and
// 10.5 hash alike and the script is left out, so equal hashes do not prove equal fonts.
int Font::hashCode() const {
    const std::uint32_t traits = strikethrough_ << 13 | italic_ << 12 | bold_ << 11 |
                                 underline_ << 9 | truncated(get_Size(), INT_MIN, INT_MAX);
    std::uint32_t nameHash = 0;
    for (const char16_t unit : name_) nameHash = nameHash * 5 + unit;
    return static_cast<int>(color_ * nameHash * traits);
}

// Gives the font that reading the saved record would yield. An empty name becomes the locale's
// default, and a longer one is cut to 31 UTF-16 units.
Font Font::asSaved() const {
    const std::u16string_view name = name_.empty() ? LocaleDefaults::s_defFontName.load()
                                                   : tabulon::cutToUnits(name_, kMaxNameLength);
    return {std::u16string(name),
            twipsOf(get_Size()) / kTwipsPerPoint,
            bold_,
            italic_,
            knownUnderline(underline_),
            strikethrough_,
            color_ & kMaxUInt16,
            knownScript(script_)};
}

int Font::save(LLOutputStream& out, bool sizeOnly) const {
    const Font saved = asSaved();
    Bytes bytes;
    {
        Record record(bytes, RecordId::Font);
        record.u16(twipsOf(get_Size()));
        record.u16((italic_ ? kItalic : 0) | (strikethrough_ ? kStrikethrough : 0));
        record.u16(saved.color_).u16(bold_ ? kBoldWeight : kNormalWeight);
        record.u16(saved.script_)
            .u8(saved.underline_)
            .u8(kAnyFamily)
            .u8(kDefaultCharacterSet)
            .u8(0);
        writeUnicodeString(record, saved.name_, CountWidth::Byte, Characters::Wide);
    }
    return emit(out, bytes, sizeOnly);
}

// Reads in two steps, because the length of the name stands in the fixed part. It counts
// characters: 5 take 10 bytes if wide and 5 if not. `in` ends up right behind the name.
std::unique_ptr<Font> Font::read(LLInputStream& in) {
    const Bytes fixed = readExactly(in, kFixedSize);
    ByteCursor fields(fixed);
    const double size = readUInt16(fields) / kTwipsPerPoint;
    const std::uint16_t options = readUInt16(fields);
    const int color = readUInt16(fields);
    // Only the exact bold weight counts, so a weight of 600 is read as not bold.
    const bool bold = readUInt16(fields) == kBoldWeight;
    const int script = knownScript(readUInt16(fields));
    const int underline = knownUnderline(fields.u8());
    fields.skip(3);  // family, character set and a reserved byte
    const std::size_t nameLength = fields.u8();
    const bool wide = (fields.u8() & kWideCharacters) != 0;
    return std::make_unique<Font>(
        decodeCharacters(readExactly(in, nameLength * (wide ? 2 : 1)), wide), size, bold,
        (options & kItalic) != 0, underline, (options & kStrikethrough) != 0, color, script);
}

}  // namespace Ledgerloom
