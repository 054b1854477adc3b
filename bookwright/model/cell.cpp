// One cell of a worksheet.
#include <bookwright/cell.h>
#include <bookwright/line_properties.h>

#include <algorithm>

#include "bookwright/base/checks.h"
#include "bookwright/biff/format.h"
#include "common/unicode.h"

namespace Ledgerloom {
namespace {

// Holds a cell's value as a variant, with its style and merge extent, and keeps the rarer font
// runs and hyperlink in a separate Extras block. Typed getters go through valueAs, which fails
// with IllegalValueType if the variant holds another type, so an int is not converted to a double.
// Font runs need a text value to be set first.
template <typename T, typename Value>
const T& valueAs(const Value& value, std::string_view where) {
    if (!std::holds_alternative<T>(value)) fail(IllegalValueType, where);
    return std::get<T>(value);
}

}  // namespace

// Creates the block at the first run or link. The getters look at extras_ directly, so reading a
// plain cell allocates nothing.
Cell::Extras& Cell::extras() {
    if (!extras_) extras_ = std::make_unique<Extras>();
    return *extras_;
}

void Cell::clear() {
    value_ = std::monostate{};
    style_ = {};
    mergedRows_ = 0;
    mergedColumns_ = 0;
    if (Extras* extras = extras_.get()) {
        extras->runs.clear();
        extras->link.extent = {};
    }
}

const std::u16string& Cell::get_StringValue() const {
    return valueAs<std::u16string>(value_, "Cell.get_StringValue");
}

int Cell::get_IntValue() const {
    return valueAs<int>(value_, "Cell.get_IntValue");
}

double Cell::get_DoubleValue() const {
    return valueAs<double>(value_, "Cell.get_DoubleValue");
}

void Cell::set_StringValue(std::u16string text) {
    // Checked before the assignment, so a text that is too long leaves the old value in place.
    if (text.size() > maxTextLength) fail(TooLong, "Cell.set_StringValue");
    value_ = std::move(text);
}

void Cell::addMultiFont(int position, const Font& font) {
    if (get_ValueType() != StringValue) fail(IllegalValueType, "Cell.addMultiFont");
    if (position < 0) fail(IndexOutOfRange, "Cell.addMultiFont");
    // The position is stored in 16 bits; 70000 is held at 65535 instead of wrapping round to 4464.
    extras().runs.push_back({static_cast<std::uint16_t>(std::min(position, kMaxUInt16)), font});
}

// Replaces the whole list, whereas the overload for a single run appends.
void Cell::addMultiFont(std::vector<MultiFontStruct> runs) {
    if (get_ValueType() != StringValue) fail(IllegalValueType, "Cell.addMultiFont");
    extras().runs = std::move(runs);
}

// The span borrows the cell's own list, so it must not be used after the runs change.
std::span<const MultiFontStruct> Cell::get_MultiFonts() const {
    if (const Extras* extras = extras_.get()) return extras->runs;
    return {};
}

// Copies the runs and the text, so the result outlives changes to the cell. A cell without text
// gives null.
std::unique_ptr<RichStrStruct> Cell::getRichStr() const {
    if (get_ValueType() != StringValue) return nullptr;
    const auto runs = get_MultiFonts();
    return std::make_unique<RichStrStruct>(
        RichStrStruct{{runs.begin(), runs.end()}, get_StringValue()});
}

void Cell::set_Style(Style* style, bool own) {
    style_.reset(notNull(style, "Cell.set_Style"), own);
}

void Cell::shareStyle(std::shared_ptr<Style> style) {
    style_.share(notNull(std::move(style), "Cell.set_Style"));
}

// Takes the rows and columns beyond this cell, so merge(0, 0) covers the cell alone. The checks
// come before the narrowing casts.
void Cell::merge(int extraRows, int extraColumns) {
    inRange(extraRows, RowProperties::idxMin, RowProperties::idxMax, "Cell.merge");
    inRange(extraColumns, ColProperties::idxMin, ColProperties::idxMax, "Cell.merge");
    mergedRows_ = static_cast<std::uint16_t>(extraRows);
    mergedColumns_ = static_cast<std::uint8_t>(extraColumns);
}

void Cell::setHyperLink(std::u16string target, int extraRows, int extraColumns) {
    if (target.size() > maxLinkLength)
        fail(TooLong, "Cell.setHyperLink : " + tabulon::toUtf8(target));
    extras().link = {std::move(target), {extraRows, extraColumns}};
}

// The block may exist for font runs alone, so an empty target counts as no link.
const HyperLink* Cell::get_HyperLink() const {
    const Extras* extras = extras_.get();
    return extras != nullptr && !extras->link.target.empty() ? &extras->link : nullptr;
}

}  // namespace Ledgerloom
