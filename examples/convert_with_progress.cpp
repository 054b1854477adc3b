// Converts a PDF document into a workbook and reports each page.
#include <gridcast/converter.h>

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: convert_with_progress INPUT.pdf OUTPUT.xls\n";
        return 2;
    }

    gridcast::CPFXLConverter converter;
    converter.PFXL_SetProgressCallback(
        [](int done, int total) { std::cout << "page " << done << " of " << total << '\n'; });

    gridcast::PWDTYPE lock{};
    gridcast::PFXLErr result = converter.PFXL_OpenPDFFile(argv[1], lock);
    if (result == gridcast::PFXLErr::Ok)
        result = converter.PFXL_ConvertToExcel(gridcast::kDefaultOptions, argv[2]);
    if (result != gridcast::PFXLErr::Ok && result != gridcast::PFXLErr::TooManyColumns) {
        std::cerr << argv[1] << ": " << converter.PFXL_GetErrorText() << '\n';
        return 1;
    }
    for (const std::string& warning : converter.PFXL_GetWarnings()) std::cerr << warning << '\n';
}
