// The workbook that the bridge is building, and the writing of records into it.
#pragma once

#include <unordered_map>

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
    /// By path: the sheet that first shows a picture reads its file, which its caller may then
    /// remove. So a path must name one image as long as the document lasts.
    std::unordered_map<std::u16string, Ledgerloom::ShapePicture::Image> images_;
};

}  // namespace ILLCpp
