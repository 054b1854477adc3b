// A cell of the sheet model as a record for the bridge.
#include "gridcast/output/cell_record.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <span>

#include "common/unicode.h"
#include "gridcast/layout/cell_content.h"
#include "gridcast/output/cell_alignment.h"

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

void setContents(CLLCell& record, SheetCell& cell, const RecordOptions& options) {
    CellText& text = cell.text;
    uniteNumber(text);
    CellContent::Kind(text);
    uniteRuns(text);
    // The ink of a vertical text is where the sheet lays it, not where the page has it.
    const bool onPaper =
        options.ground != nullptr && !text.isVertical() && !options.ground->isBehind(cell);
    for (PageRun& run : text.runs) makeLegible(run.format, cell.fill, onPaper);
    const bool number = text.content.isNumber();
    record.valueKind = !number                  ? CLLValueKind::String
                       : text.content.IsFloat() ? CLLValueKind::Double
                                                : CLLValueKind::Integer;
    record.runs = CellContent::ExportRuns(std::move(text), options.fonts);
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

/// The digits of a format's digit places: "#,##0.00" shows 1234.5 as "1,234.50".
std::u16string digitsFor(std::u16string_view places, double magnitude) {
    const std::size_t point = places.find(u'.');
    const auto decimals =
        point == std::u16string_view::npos ? 0 : std::ranges::count(places.substr(point), u'0');
    std::string digits = fmt::format("{:.{}f}", magnitude, decimals);
    if (places.find(u',') != std::u16string_view::npos) {
        constexpr std::ptrdiff_t kGroup = 3;
        const auto whole = static_cast<std::ptrdiff_t>(std::min(digits.find('.'), digits.size()));
        for (std::ptrdiff_t at = whole - kGroup; at > 0; at -= kGroup)
            digits.insert(static_cast<std::size_t>(at), 1, ',');
    }
    return tabulon::toUtf16(digits);
}

bool isDigitPlace(char16_t c) {
    return c == u'#' || c == u'0' || c == u',' || c == u'.';
}

/// A number as its format shows it. Numbers get formats of one or two sections, for a positive
/// and a negative value, each a block of digit places among literal marks.
std::u16string shownNumber(std::u16string_view format, double value) {
    if (format.empty() || format == u"General") return tabulon::toUtf16(fmt::format("{}", value));
    const std::size_t divide = format.find(u';');
    std::u16string_view section = format.substr(0, divide);
    std::u16string shown;
    if (value < 0 && divide != std::u16string_view::npos) {
        section = format.substr(divide + 1);
    } else if (value < 0) {
        shown = u"-";
    }
    const double scale = section.find(u'%') != std::u16string_view::npos ? 100 : 1;
    for (std::size_t i = 0; i < section.size(); ++i) {
        if (section[i] == u'\\' && i + 1 < section.size()) {
            shown += section[++i];
        } else if (isDigitPlace(section[i])) {
            const std::size_t end = std::min(section.find_first_not_of(u"#0,.", i), section.size());
            shown += digitsFor(section.substr(i, end - i), std::fabs(value) * scale);
            i = end - 1;
        } else {
            shown += section[i];
        }
    }
    return shown;
}

void turnIntoText(CLLCell& record) {
    if (record.valueKind == CLLValueKind::Double || record.valueKind == CLLValueKind::Integer) {
        CLLRun& run = record.runs.front();
        const double value =
            record.valueKind == CLLValueKind::Double ? run.doubleValue : run.intValue;
        run.text = shownNumber(run.text, value);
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
