// Converting a PDF file to a workbook with the default options, as the command does.
#pragma once

#include <gridcast/converter.h>

#include <string>

namespace tabulon::bench {

/// Whether the file opened without a password and converted.
inline bool convertToWorkbook(const std::string& source, const std::string& target) {
    gridcast::CPFXLConverter converter;
    gridcast::PWDTYPE lock{};
    return converter.PFXL_OpenPDFFile(source, lock) == gridcast::PFXLErr::Ok &&
           converter.PFXL_ConvertToExcel(gridcast::kDefaultOptions, target) ==
               gridcast::PFXLErr::Ok;
}

}  // namespace tabulon::bench
