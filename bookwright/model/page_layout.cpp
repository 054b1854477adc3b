// The print setup of a worksheet, and its margin and SETUP records.
#include <bookwright/locale_defaults.h>
#include <bookwright/page_layout.h>

#include "bookwright/base/checks.h"
#include "bookwright/biff/record_writer.h"

namespace Ledgerloom {
namespace {

// Holds a sheet's print setup and converts it to and from the four margin records and the SETUP
// record. Setters check their arguments, while the read methods take the file's values as they
// stand. Margins sit in an array indexed by Margin, and isSet_ marks those given explicitly, which
// decides what margin records save writes. The header and footer margins travel in SETUP instead.
constexpr std::array kPaperSizes{PageLayout::psLetter, PageLayout::psLegal, PageLayout::psExecutive,
                                 PageLayout::psA3,     PageLayout::psA4,    PageLayout::psA5,
                                 PageLayout::psB4,     PageLayout::psB5,    PageLayout::psHagaki};

// Indexed by Margin, so the order here has to follow that enumeration.
constexpr std::array kMarginSetters{
    "PageLayout.set_LeftMargin",    "PageLayout.set_RightMargin",  "PageLayout.set_TopMargin",
    "PageLayout.set_BottomMargin ", "PageLayout.set_HeaderMargin", "PageLayout.set_FooterMargin",
};

// One value serves a pair: top for the bottom too, left for the right, header for the footer.
struct DefaultMargins {
    Length::Unit unit;
    double top, left, header;
};
constexpr DefaultMargins kJapaneseMargins{Length::Millimeter, PageLayout::defTopMar,
                                          PageLayout::defLeftMar, PageLayout::defHeaderMar};
constexpr DefaultMargins kWesternMargins{Length::Inch, 0.75, 1.0, 0.5};

// The record ids from here on run in the order of Margin, so adding or subtracting this one
// converts between the two.
constexpr int kFirstMarginRecord = static_cast<int>(RecordId::LeftMargin);
constexpr int kLastMarginRecord = static_cast<int>(RecordId::BottomMargin);

constexpr std::size_t kSetupSize = 34;
constexpr BitField kOverThenDown{0, 1};
constexpr BitField kPortrait{1, 1};

}  // namespace

// Fills margins_ directly instead of through setMargin, so the defaults are not marked as set.
PageLayout::PageLayout() {
    const DefaultMargins& defaults =
        LocaleDefaults::isJapanese() ? kJapaneseMargins : kWesternMargins;
    unit_ = defaults.unit;
    margins_[Left] = margins_[Right] = Length(defaults.left, unit_);
    margins_[Top] = margins_[Bottom] = Length(defaults.top, unit_);
    margins_[Header] = margins_[Footer] = Length(defaults.header, unit_);
}

std::unique_ptr<PageLayout> PageLayout::clone() const {
    return std::make_unique<PageLayout>(*this);
}

void PageLayout::set_PaperSize(int paperSize) {
    if (std::ranges::count(kPaperSizes, paperSize) == 0)
        fail(ArgOutOfRange, "PageLayout.set_PaperSize");
    paperSize_ = paperSize;
}

void PageLayout::set_Orientation(int orientation) {
    orientation_ = between(orientation, otBegin, otEnd, "PageLayout.set_Orientation");
}

void PageLayout::set_Scaling(int percent) {
    scaling_ = inRange(percent, scMin, scMax, "PageLayout.set_Scaling");
}

void PageLayout::set_PaperOrder(int order) {
    paperOrder_ = between(order, poBegin, poEnd, "PageLayout.set_PaperOrder");
}

// A bare number is checked and taken in the layout's own unit; the overload for a Length stores it
// unchecked.
void PageLayout::setMargin(Margin margin, double value) {
    setMargin(margin, Length(inRange(value, marMin, marMax, kMarginSetters[margin]), unit_));
}

void PageLayout::setMargin(Margin margin, const Length& length) {
    margins_[margin] = length;
    isSet_[margin] = true;
}

// Moves a header or footer so that 10 points remain between it and the text margin. With a top
// margin of 72 points the limit is 62, so a header at 64.8 moves to 62 and one at 36 stays. A page
// margin of 10 points or less leaves no room, and nothing changes.
void PageLayout::keepInside(Margin text, Margin page) {
    constexpr double kTextHeight = 10;
    const double limit = margins_[page].points() - kTextHeight;
    if (limit > 0 && limit < margins_[text].points()) margins_[text] = Length(limit, Length::Point);
}

int PageLayout::save(LLOutputStream& out, bool sizeOnly) {
    // Asking for the size must not alter the layout. The size comes out the same, since the
    // margins are stored as doubles of fixed length.
    if (!sizeOnly) {
        keepInside(Header, Top);
        keepInside(Footer, Bottom);
    }
    const auto inches = [&](Margin margin) { return margins_[margin].getValue(Length::Inch); };

    Bytes bytes;
    for (const Margin margin : {Left, Right, Top, Bottom}) {
        // A margin left at its default gets no record.
        if (isSet_[margin])
            Record(bytes, static_cast<RecordId>(kFirstMarginRecord + margin)).f64(inches(margin));
    }
    {
        constexpr int kFirstPage = 1, kPagesWide = 1, kPagesTall = 1, kAnyResolution = 0,
                      kCopies = 1;
        Record record(bytes, RecordId::Setup);
        record.u16(paperSize_).u16(scaling_).u16(kFirstPage).u16(kPagesWide).u16(kPagesTall);
        record.u16(kOverThenDown.pack(paperOrder_ == poOverThenDown) |
                   kPortrait.pack(orientation_ == otPortrait));
        record.u16(kAnyResolution).u16(kAnyResolution);
        record.f64(inches(Header)).f64(inches(Footer)).u16(kCopies);
    }
    return emit(out, bytes, sizeOnly);
}

// The fields add up to 32 of the 34 bytes; the last two, the number of copies, are read but not
// used. The stored paper size is kept even if set_PaperSize would refuse it.
void PageLayout::read(LLInputStream& in) {
    const Bytes body = readExactly(in, kSetupSize);
    ByteCursor fields(body);
    paperSize_ = readUInt16(fields);
    scaling_ = readUInt16(fields);
    fields.skip(6);  // the first page's number and the pages to fit
    const std::uint16_t options = readUInt16(fields);
    paperOrder_ = kOverThenDown.unpack(options) != 0 ? poOverThenDown : poDownThenOver;
    orientation_ = kPortrait.unpack(options) != 0 ? otPortrait : otLandscape;
    fields.skip(4);  // the resolutions
    margins_[Header] = Length(readDouble(fields), Length::Inch);
    margins_[Footer] = Length(readDouble(fields), Length::Inch);
}

void PageLayout::readMargin(LLInputStream& in, int recordId) {
    // Another id returns before anything is taken from the stream.
    if (recordId < kFirstMarginRecord || recordId > kLastMarginRecord) return;
    const Bytes body = readExactly(in, sizeof(double));
    ByteCursor fields(body);
    // Goes through setMargin so that the margin is marked as set and is written again on saving.
    setMargin(static_cast<Margin>(recordId - kFirstMarginRecord),
              Length(readDouble(fields), Length::Inch));
}

}  // namespace Ledgerloom
