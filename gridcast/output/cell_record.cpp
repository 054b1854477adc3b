// A cell of the sheet model as a record for the bridge.
#include "gridcast/output/cell_record.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <span>

#include "common/unicode.h"
#include "gridcast/layout/cell_content.h"
#include "gridcast/output/cell_alignment.h"
#include "platform/contentex/page/reading_order.h"

namespace gridcast {
namespace {

using namespace ILLCpp;

constexpr std::size_t kLongestText = 32767;
/// Text that is lighter than this, on a ground that is not clearly darker, could not be read.
constexpr float kPale = 0.85F;
constexpr float kLeastContrast = 0.2F;
/// Text so light is not seen on paper.
constexpr float kWhite = 0.98F;

float lightness(const ContentColor& colour) {
    return 0.3F * colour.red + 0.59F * colour.green + 0.11F * colour.blue;
}

/// The palette has few greys, and its nearest colour to a light one is lavender.
ContentColor keptNeutral(const ContentColor& colour) {
    constexpr float kTint = 0.04F;
    constexpr std::array kPaletteGreys{0x00, 0x33, 0x80, 0x96, 0xC0, 0xFF};
    // Black and white, by far the most common, are greys of the palette.
    const bool isGrey = colour.red == colour.green && colour.green == colour.blue;
    if (isGrey && colour.red == 0) return {0, 0, 0};
    if (isGrey && colour.red == 1) return {1, 1, 1};
    const auto [least, most] = std::minmax({colour.red, colour.green, colour.blue});
    if (most - least > kTint) return colour;
    const float wanted = 255 * lightness(colour);
    // Every border and every text goes through here, so each distance is measured only once.
    int nearest = kPaletteGreys.front();
    float nearestDistance = std::abs(static_cast<float>(nearest) - wanted);
    for (const int grey : std::span(kPaletteGreys).subspan(1)) {
        const float distance = std::abs(static_cast<float>(grey) - wanted);
        if (distance < nearestDistance) {
            nearest = grey;
            nearestDistance = distance;
        }
    }
    const float grey = static_cast<float>(nearest) / 255;
    return {grey, grey, grey};
}

/// A minus sign or a bracket often comes from another font than its digits.
void uniteNumber(CellText& text) {
    if (text.runs.size() < 2 || std::ranges::any_of(text.runs, &PageRun::isFiller)) return;
    const auto [smallest, largest] = std::ranges::minmax_element(text.runs, {}, &PageRun::FontSize);
    if (largest->FontSize() - smallest->FontSize() > 1 ||
        !NumberFormatScan(CellContent::JoinedText(text)).isNumber())
        return;
    for (const PageRun& run : std::span(text.runs).subspan(1)) text.runs.front().Append(run);
    text.runs.resize(1);
}

/// A line break takes its neighbour's font, and runs of one font become one, to spare the workbook
/// needless rich text.
void uniteRuns(CellText& text) {
    std::size_t kept = 0;
    for (std::size_t i = 1; i < text.runs.size(); ++i) {
        PageRun& run = text.runs[i];
        if (run.text == u"\n" || !text.runs[kept].format.DiffersFrom(run.format))
            text.runs[kept].text += run.text;
        else if (++kept != i)
            text.runs[kept] = std::move(run);
    }
    text.runs.resize(kept + 1);
}

/// The letters of a script that reads from the right stand in the runs as the page lays them out,
/// from the left; the cell holds them in the order in which they are read, which only the whole
/// text can tell.
void readFromTheRight(CellText& text) {
    const auto hasRightToLeft = [](const PageRun& run) {
        return platform::hasRightToLeftLetter(run.text);
    };
    if (std::ranges::none_of(text.runs, hasRightToLeft)) return;
    for (const PageRun& run : std::span(text.runs).subspan(1)) text.runs.front().text += run.text;
    text.runs.resize(1);
    // Each line reads on its own, and the lines keep their order.
    std::u16string& whole = text.runs.front().text;
    for (std::size_t start = 0; start < whole.size();) {
        const std::size_t end = std::min(whole.find(u'\n', start), whole.size());
        std::u16string line = whole.substr(start, end - start);
        platform::toReadingOrder(line);
        whole.replace(start, end - start, line);
        start = end + 1;
    }
}

/// `onPaper` says that nothing is painted behind the text.
void makeLegible(CharFormat& format, const std::optional<ContentColor>& fill, bool onPaper) {
    // Fonts are told apart by exact size, and a workbook can hold only some hundred of them.
    format.fontSize = std::max(std::round(2 * format.fontSize) / 2, 1.0F);
    // The dark ground of pale text may have been an image or a drawing. White text on bare paper
    // was never meant to be seen, and showing it would add words that the page does not show.
    const float ink = lightness(format.textColour);
    const bool hidden = onPaper && !fill && ink >= kWhite;
    if (!hidden && ink > kPale && ink - (fill ? lightness(*fill) : 1) < kLeastContrast)
        format.textColour = {};
    format.textColour = keptNeutral(format.textColour);
}

/// Appends the digits of a format's digit places: "#,##0.00" shows 1234.5 as "1,234.50".
void appendDigits(std::u16string& shown, std::u16string_view places, double magnitude) {
    const std::size_t point = places.find(u'.');
    const auto decimals = static_cast<int>(
        point == std::u16string_view::npos ? 0 : std::ranges::count(places.substr(point), u'0'));
    // Enough for the largest double written out in full, with its decimals.
    constexpr std::size_t kLongestFixed = 512;
    std::array<char, kLongestFixed> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                       std::chars_format::fixed, decimals);
    const std::string_view digits(buffer.data(), written.ptr);
    const bool grouped = places.find(u',') != std::u16string_view::npos;
    const std::size_t whole = std::min(digits.find('.'), digits.size());
    constexpr std::size_t kGroup = 3;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (grouped && i > 0 && i < whole && (whole - i) % kGroup == 0) shown += u',';
        shown += static_cast<char16_t>(digits[i]);
    }
}

bool isDigitPlace(char16_t c) {
    return c == u'#' || c == u'0' || c == u',' || c == u'.';
}

/// The section of a number's format that shows `value`. Numbers get formats of one or two
/// sections, for a positive and a negative value, each a block of digit places among literal
/// marks; a negative value shown by a single section takes a minus before it.
struct FormatSection {
    std::u16string_view places;
    bool minusFirst = false;
};

FormatSection sectionFor(std::u16string_view format, double value) {
    const std::size_t divide = format.find(u';');
    if (value >= 0) return {format.substr(0, divide)};
    if (divide != std::u16string_view::npos) return {format.substr(divide + 1)};
    return {format, true};
}

/// A number as its format shows it.
std::u16string shownNumber(std::u16string_view format, double value) {
    if (format.empty() || format == u"General") return tabulon::toUtf16(fmt::format("{}", value));
    const auto [section, minusFirst] = sectionFor(format, value);
    std::u16string shown = minusFirst ? u"-" : u"";
    const double scale = section.find(u'%') != std::u16string_view::npos ? 100 : 1;
    for (std::size_t i = 0; i < section.size(); ++i) {
        if (section[i] == u'\\' && i + 1 < section.size()) {
            shown += section[++i];
        } else if (isDigitPlace(section[i])) {
            const std::size_t end = std::min(section.find_first_not_of(u"#0,.", i), section.size());
            appendDigits(shown, section.substr(i, end - i), std::fabs(value) * scale);
            i = end - 1;
        } else {
            shown += section[i];
        }
    }
    return shown;
}

/// Whether digit places show the page's digits as they stand: as many decimals, a leading zero
/// only before the point, and group separators just where the places put them.
bool placesShow(std::u16string_view places, std::u16string_view digits) {
    const std::size_t point = places.find(u'.');
    const std::size_t pagePoint = digits.find(u'.');
    const auto decimals = [](std::u16string_view text, std::size_t at) {
        return at == std::u16string_view::npos ? 0 : text.size() - at - 1;
    };
    if ((point == std::u16string_view::npos) != (pagePoint == std::u16string_view::npos) ||
        decimals(places, point) != decimals(digits, pagePoint))
        return false;
    const std::u16string_view whole = digits.substr(0, pagePoint);
    if (whole.empty() || (whole.size() > 1 && whole.front() == u'0')) return false;
    // "1,234,567": a separator before every third digit from the right.
    constexpr std::size_t kGroupStep = 4;
    const bool grouped = places.find(u',') != std::u16string_view::npos;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        const bool separator = grouped && i > 0 && (whole.size() - i) % kGroupStep == 0;
        if ((whole[i] == u',') != separator) return false;
    }
    return digits.substr(pagePoint == std::u16string_view::npos ? digits.size() : pagePoint + 1)
               .find(u',') == std::u16string_view::npos;
}

/// Whether the format surely shows the number as the page writes it, found without writing the
/// number out: most numbers are, and each cell asks.
bool showsAsWritten(std::u16string_view format, double value, std::u16string_view page) {
    if (value == 0 || format.empty() || format == u"General") return false;
    const auto [section, minusFirst] = sectionFor(format, value);
    if (minusFirst) {
        if (!page.starts_with(u'-')) return false;
        page.remove_prefix(1);
    }
    const auto spanOf = [](std::u16string_view text, std::size_t from, auto&& belongs) {
        std::size_t end = from;
        while (end < text.size() && belongs(text[end])) ++end;
        return end;
    };
    const auto isFigure = [](char16_t c) {
        return (c >= u'0' && c <= u'9') || c == u',' || c == u'.';
    };
    for (std::size_t i = 0; i < section.size(); ++i) {
        if (isDigitPlace(section[i])) {
            const std::size_t end = spanOf(section, i, isDigitPlace);
            const std::size_t length = spanOf(page, 0, isFigure);
            if (!placesShow(section.substr(i, end - i), page.substr(0, length))) return false;
            page.remove_prefix(length);
            i = end - 1;
            continue;
        }
        if (section[i] == u'\\' && i + 1 < section.size()) ++i;
        if (page.empty() || page.front() != section[i]) return false;
        page.remove_prefix(1);
    }
    return page.empty();
}

bool isNumber(const CLLCell& record) {
    return record.valueKind == CLLValueKind::Double || record.valueKind == CLLValueKind::Integer;
}

double valueOf(const CLLCell& record) {
    const CLLRun& run = record.runs.front();
    return record.valueKind == CLLValueKind::Double ? run.doubleValue : run.intValue;
}

/// Where a number's format would not give back the text that the page writes, as with "$.50" or
/// "-0.00", the text follows the value as a second run, which only a fold into a shared cell
/// reads. Most numbers need none.
void keepPageText(CLLCell& record, std::u16string&& pageText) {
    const std::u16string_view format = record.runs.front().text;
    const double value = valueOf(record);
    if (!showsAsWritten(format, value, pageText) && shownNumber(format, value) != pageText)
        record.runs.push_back({.text = std::move(pageText)});
}

void setContents(CLLCell& record, SheetCell& cell, const RecordOptions& options) {
    CellText& text = cell.text;
    uniteNumber(text);
    CellContent::Kind(text);
    uniteRuns(text);
    readFromTheRight(text);
    // The ink of a vertical text is where the sheet lays it, not where the page has it.
    const bool onPaper =
        options.ground != nullptr && !text.isVertical() && !options.ground->isBehind(cell);
    for (PageRun& run : text.runs) makeLegible(run.format, cell.fill, onPaper);
    const bool number = text.content.isNumber();
    record.valueKind = !number                  ? CLLValueKind::String
                       : text.content.IsFloat() ? CLLValueKind::Double
                                                : CLLValueKind::Integer;
    // A number's record holds its format in place of its text.
    std::u16string pageText = number ? std::move(text.runs.front().text) : std::u16string{};
    record.runs = CellContent::ExportRuns(std::move(text), options.fonts);
    if (number) keepPageText(record, std::move(pageText));
    record.font = record.runs.front().font;
    record.horzAlignment = !options.alignByKind ? cell.alignment
                           : number             ? CLLHorzAlignment::Right
                                                : CLLHorzAlignment::Left;
    record.vertAlignment = verticalAlignment(cell, {cell.box.top, cell.box.bottom});
    // Shrinking keeps a number from showing as "###" and a text from being cut by its neighbour.
    if (cell.lineCount > 1)
        record.textControl = CLLTextControl::Wrap;
    else if (number || cell.isConfined())
        record.textControl = CLLTextControl::ShrinkToFit;
}

CLLBorderSpec borderOf(const std::optional<ContentColor>& colour) {
    return colour ? CLLBorderSpec{exportColour(keptNeutral(*colour)), true} : CLLBorderSpec{};
}

void turnIntoText(CLLCell& record) {
    if (isNumber(record)) {
        CLLRun& run = record.runs.front();
        run.text = record.runs.size() > 1 ? std::move(record.runs[1].text)
                                          : shownNumber(run.text, valueOf(record));
        record.runs.resize(1);
    }
    record.valueKind = CLLValueKind::String;
}

}  // namespace

PaintedGround::PaintedGround(std::vector<RectTD> boxes)
    : boxes_(std::move(boxes)),
      index_(boxes_, [](const RectTD& box) { return std::pair(box.top, box.bottom); }) {}

bool PaintedGround::isBehind(const SheetCell& cell) const {
    index_.find(cell.inkHeight.low, cell.inkHeight.high, found_);
    return std::ranges::any_of(found_, [&](std::size_t i) {
        return Span{boxes_[i].left, boxes_[i].right}.overlaps(cell.ink);
    });
}

CLLCell makeCellRecord(SheetCell& cell, const RecordOptions& options) {
    CLLCell record;
    if (cell.fill) record.fill = exportColour(keptNeutral(*cell.fill));
    record.borders = {
        borderOf(cell.border(BorderSide::Left)), borderOf(cell.border(BorderSide::Right)),
        borderOf(cell.border(BorderSide::Top)),  borderOf(cell.border(BorderSide::Bottom)),
        borderOf(cell.fallingDiagonal),          borderOf(cell.risingDiagonal)};
    if (cell.hasText()) setContents(record, cell, options);
    return record;
}

std::vector<CLLRun> cutOffExcess(CLLCell& record) {
    std::size_t room = kLongestText;
    for (auto run = record.runs.begin(); run != record.runs.end(); ++run) {
        if (run->text.size() <= room) {
            room -= run->text.size();
            continue;
        }
        std::vector<CLLRun> excess(run, record.runs.end());
        run->text.resize(tabulon::cutToUnits(run->text, room).size());
        excess.front().text.erase(0, run->text.size());
        record.runs.erase(run + 1, record.runs.end());
        return excess;
    }
    return {};
}

void foldInto(CLLCell& record, CLLCell&& other) {
    if (other.runs.empty()) return;
    if (record.runs.empty()) {
        record.runs = std::move(other.runs);
        record.valueKind = other.valueKind;
        record.font = std::move(other.font);
        record.textControl = other.textControl;
        return;
    }
    turnIntoText(record);
    turnIntoText(other);
    record.runs.back().text += u' ';
    std::ranges::move(other.runs, std::back_inserter(record.runs));
}

}  // namespace gridcast
