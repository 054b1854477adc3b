// The root of the workbook model, and the way to and from .xls files. Includes the whole model.
#pragma once

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include <bookwright/book_properties.h>
#include <bookwright/exception.h>
#include <bookwright/held.h>
#include <bookwright/locale_defaults.h>
#include <bookwright/palette.h>
#include <bookwright/style.h>
#include <bookwright/worksheet.h>
#include <tabulon/export.h>

namespace Ledgerloom {

/// One thread at a time may use a workbook. It stays usable after any failure.
class TABULON_API Workbook : public LocaleDefaults {
public:
    /// An empty workbook. The locale code also sets the process-wide LocaleDefaults.
    explicit Workbook(int locale = japaneseLocale);
    Workbook(Workbook&&) noexcept;
    Workbook& operator=(Workbook&&) noexcept;
    ~Workbook();

    /// Appends a sheet, which the workbook owns. See Worksheet for the names allowed; throws
    /// DuplicateSheetName if another sheet's name differs in letter case at most.
    Worksheet* addWorksheet(std::u16string name);
    /// Both throw IndexOutOfRange. A removed sheet is handed to the caller.
    [[nodiscard]] Worksheet* getWorksheet(int index) const;
    std::unique_ptr<Worksheet> removeWorksheet(int index);
    [[nodiscard]] int get_WorksheetCount() const { return static_cast<int>(worksheets_.size()); }

    /// Creates empty properties if there are none. A workbook that has any saves them.
    BookProperties* get_Properties();
    /// With `own` the workbook deletes the object; without, it must outlive the workbook.
    void set_Properties(BookProperties* properties, bool own);

    [[nodiscard]] const Palette& get_Palette() const { return palette_; }
    void set_Palette(const Palette& palette);

    /// The style of cells that have none, or null. Its font is the unit of column widths.
    [[nodiscard]] Style* get_Style() const { return style_.get(); }
    void set_Style(Style* style, bool own);

    /// Writes the file whole or not at all: on failure an earlier file at the path is untouched.
    /// Throws NoWorksheet, ArgOutOfRange for an empty path or a merge that leaves its sheet, and
    /// SaveFailed when a picture cannot be read, a table is full or writing fails.
    void save(const std::u16string& path);

    /// Appends a file's visible worksheets with their values, styles, merges, links, sizes and page
    /// setup, takes its palette and properties, and drops the default style. Formulas, shapes,
    /// headers, footers and page breaks are not read, and a damaged summary gives what is whole in
    /// it. Number formats keep the texts that the file gives them, built-in ones too, and links
    /// come back in the form that Cell::setHyperLink takes. Throws LoadFailed for a file that is
    /// missing, cut short or damaged; for a value that the model refuses, the model's own code:
    /// ArgOutOfRange for a cell position, column width, merged range or border style out of its
    /// limits, IndexOutOfRange for a cell format that the file does not hold or a cell that a
    /// record of neighbouring cells names without its entry, and a setter's own error for a name,
    /// such as a sheet name with a full stop. What was read before a failure stays.
    void load(const std::u16string& path);

    /// How the last save split the drawing group into records: the size of the last one, the bytes
    /// of all their headers, and their number.
    [[nodiscard]] int get_recSize() const { return recSize_; }
    void set_recSize(int size) { recSize_ = size; }
    [[nodiscard]] int get_bifSize() const { return bifSize_; }
    void set_bifSize(int size) { bifSize_ = size; }
    [[nodiscard]] int get_recNum() const { return recNum_; }
    void set_recNum(int number) { recNum_ = number; }

private:
    void initialize();

    std::vector<std::unique_ptr<Worksheet>> worksheets_;
    std::unordered_set<std::u16string> foldedNames_;
    Held<BookProperties> properties_;
    Palette palette_;
    Held<Style> style_;
    int recSize_ = 0;
    int bifSize_ = 0;
    int recNum_ = 0;
};

}  // namespace Ledgerloom
