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
    /// What the picture's file holds now, or what an earlier sheet read from it if it has gone.
    Ledgerloom::ShapePicture::Image imageNow(Ledgerloom::ShapePicture& shape);

    std::optional<Ledgerloom::Workbook> workbook_;
    /// By path, the image that a sheet read last.
    std::unordered_map<std::u16string, Ledgerloom::ShapePicture::Image> images_;
};

}  // namespace ILLCpp
