// The sheet bridge: plain sheet records in, an .xls workbook out.
#pragma once

#include <memory>
#include <string>

#include <bookwright/exception.h>
#include <sheetbridge/sheet_records.h>
#include <tabulon/export.h>

namespace ILLCpp {

/// The result of a bridge call: success, or which call failed.
enum class LLErr { Ok = 0, CreateFailed = 1, PropertyFailed = 2, SheetFailed = 3, SaveFailed = 4 };

class SheetDocument;

/// Builds one workbook. Call init(), createNewDocument(), optionally setDocumentProperty(), then
/// writeExcelSheet() for each sheet in tab order, and saveDocument(). A call out of order fails
/// with its result code. Nothing of a record is kept after the call that receives it.
class TABULON_API ILLCppInterface {
public:
    ILLCppInterface();
    ILLCppInterface(ILLCppInterface&&) noexcept;
    ILLCppInterface& operator=(ILLCppInterface&&) noexcept;
    ~ILLCppInterface();

    void init();

    /// Starts an empty workbook.
    [[nodiscard]] LLErr createNewDocument();

    [[nodiscard]] LLErr setDocumentProperty(const CLLDocProperty* properties);

    /// Appends a worksheet. The record is changed in one way: see CLLSheet::columnWidths.
    /// @throws Ledgerloom::LLException if the record holds what a workbook cannot, such as a bad
    ///         name or a cell outside the sheet. What was written before the fault stays.
    [[nodiscard]] LLErr writeExcelSheet(CLLSheet* sheet);

    /// Reads the pictures and writes the workbook to a UTF-8 path, whole or not at all.
    [[nodiscard]] LLErr saveDocument(const char* path);

    /// Why the last call that returned a failure failed, in UTF-8.
    [[nodiscard]] const std::string& lastError() const { return lastError_; }

private:
    std::unique_ptr<SheetDocument> document_;
    std::string lastError_;
};

}  // namespace ILLCpp
