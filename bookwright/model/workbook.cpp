// The workbook's sheets, properties, palette and default style.
#include <bookwright/workbook.h>
#include <unicode/uchar.h>

#include "bookwright/base/checks.h"

namespace Ledgerloom {
namespace {

// Owns the sheets of a workbook and keeps their names unique regardless of case, next to its
// properties, palette and default style. Each sheet in worksheets_ has its folded name in
// foldedNames_, and adding or removing a sheet updates both.
std::u16string caseFolded(std::u16string name) {
    // Folds unit by unit, so the length stays the same and surrogates pass unchanged.
    for (char16_t& unit : name) unit = static_cast<char16_t>(u_foldCase(unit, U_FOLD_CASE_DEFAULT));
    return name;
}

}  // namespace

Workbook::Workbook(int locale) {
    setLocale(locale);
}

Workbook::Workbook(Workbook&&) noexcept = default;
Workbook& Workbook::operator=(Workbook&&) noexcept = default;
Workbook::~Workbook() = default;

// Sheets, their names and the palette are left alone.
void Workbook::initialize() {
    properties_ = {};
    style_ = {};
    recSize_ = bifSize_ = recNum_ = 0;
}

Worksheet* Workbook::addWorksheet(std::u16string name) {
    auto sheet = std::make_unique<Worksheet>(std::move(name));
    // With "Data" present, "DATA" is refused here before worksheets_ changes, and the new sheet is
    // destroyed.
    if (!foldedNames_.insert(caseFolded(sheet->get_Name())).second)
        fail(DuplicateSheetName, "addWorksheet");
    return worksheets_.emplace_back(std::move(sheet)).get();
}

Worksheet* Workbook::getWorksheet(int index) const {
    if (index < 0 || index >= get_WorksheetCount()) fail(IndexOutOfRange, "getWorksheet");
    return worksheets_[index].get();
}

std::unique_ptr<Worksheet> Workbook::removeWorksheet(int index) {
    if (index < 0 || index >= get_WorksheetCount()) fail(IndexOutOfRange, "removeWorksheet");
    // The name has to be read before the sheet is moved out of its slot; erasing it makes it
    // available again.
    foldedNames_.erase(caseFolded(worksheets_[index]->get_Name()));
    std::unique_ptr<Worksheet> sheet = std::move(worksheets_[index]);
    worksheets_.erase(worksheets_.begin() + index);
    return sheet;
}

BookProperties* Workbook::get_Properties() {
    // Created on first use and owned by the workbook, so the result is not null.
    if (properties_.get() == nullptr)
        set_Properties(std::make_unique<BookProperties>().release(), true);
    return properties_.get();
}

void Workbook::set_Properties(BookProperties* properties, bool own) {
    properties_.reset(notNull(properties, "set_Properties"), own);
}

void Workbook::set_Palette(const Palette& palette) {
    palette_ = palette;
    // Marked after the copy, so that even a palette with untouched defaults is saved.
    palette_.markModified();
}

void Workbook::set_Style(Style* style, bool own) {
    style_.reset(notNull(style, "set_Style"), own);
}

}  // namespace Ledgerloom
