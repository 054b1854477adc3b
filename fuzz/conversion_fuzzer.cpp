// A whole conversion, from the bytes of a PDF file to a workbook.
#include <gridcast/converter.h>

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr int kMostPages = 3;
    std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
    gridcast::CPFXLConverter converter;
    gridcast::PWDTYPE lock{};
    if (converter.PFXL_OpenFromStream(input, lock) != gridcast::PFXLErr::Ok) return 0;
    converter.PFXL_SelectPages(gridcast::OPTMODE::Range, 1, kMostPages);
    converter.PFXL_ConvertToExcel(gridcast::kDefaultOptions, "/dev/null");
    return 0;
}
