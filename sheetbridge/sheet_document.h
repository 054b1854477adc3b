// The workbook that the bridge is building, and the writing of records into it.
#pragma once

#include "sheetbridge/style_mapper.h"

namespace ILLCpp {

/// Every operation throws on failure.
class SheetDocument {
public:
    void create();
    void setProperties(const CLLDocProperty& record);
    void writeSheet(CLLSheet& record);
    void save(std::string_view path);

private:
    Ledgerloom::Workbook& workbook();

    std::optional<Ledgerloom::Workbook> workbook_;
};

}  // namespace ILLCpp
