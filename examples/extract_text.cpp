// Writes the text and the images of a PDF: extract_text FILE.pdf BASE gives BASE.txt, BASE.jpg, ...
#include <glyphpull/glyphpull.h>

#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: extract_text FILE.pdf BASE\n";
        return 2;
    }
    const char* pdf = argv[1];
    const std::string base = argv[2];
    const auto failed = [&](int result) {
        if (result != EXTRACT_OK) std::cerr << pdf << ": error " << result << '\n';
        return result != EXTRACT_OK;
    };

    FileInfoRecord info;
    if (failed(PDF_GetFileInfo(pdf, &info, 0, nullptr))) return 1;
    std::cout << '"' << info.title << "\", " << info.pageCount << " pages of " << info.paperSize
              << '\n';

    const ExtractOptions options{EXTRACT_BOOKMARKS | EXTRACT_LAYOUT, "UTF-8", "English", 0};
    int first = 0;
    int last = 0;
    if (failed(PDF_GetText(pdf, (base + ".txt").c_str(), &options, &first, &last, nullptr)))
        return 1;

    // Each call leaves its progress in the two numbers.
    first = last = 0;
    return failed(PDF_GetImage(pdf, base.c_str(), &first, &last, nullptr, 0, 300)) ? 1 : 0;
}
