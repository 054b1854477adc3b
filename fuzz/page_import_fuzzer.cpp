// Opens arbitrary bytes as a PDF file and imports its first pages.
#include <pagewalker/page_importer.h>

#include <algorithm>
#include <sstream>

// Drives the page importer over at most three pages of the input, asking for file-wide facts first
// and then for each page's size, resources and contents. Results are ignored.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr int kPages = 3;
    constexpr int kNumbersPerPage = 1000;
    std::istringstream source(std::string(data, data + size));
    VELLUM::CVellumPage_Encode importer(source, "user");
    importer.init();
    importer.getVersion();
    importer.getFileKey();
    importer.getOPIDestOutputProfile(0);
    for (int page = 1; page <= std::min(importer.getPageCount(), kPages); ++page) {
        const std::string* text = nullptr;
        float width = 0;
        float height = 0;
        importer.setPageNo(page);
        importer.getPageSize(width, height);
        // Page 1 numbers its objects from 1000 and page 2 from 2000, so pages stay apart while
        // each needs at most 1000 numbers.
        importer.setStartObjNo(page * kNumbersPerPage);
        importer.getPageRes(&text, 1);
        importer.getPageContents(&text);
    }
    return 0;
}
