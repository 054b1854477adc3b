// A PDF in a scratch folder, and calls of the library on it.
#pragma once

#include <fmt/format.h>
#include <glyphpull/glyphpull.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/pdf_builder.h"
#include "tests/support/pdf_judges.h"
#include "tests/support/scratch_folder.h"

namespace tabulon::test {

using testing::ElementsAre;

// Gives a test its own scratch folder with fixed paths for the PDF, the text and the pictures, and
// passes them to the library as C strings. A test stores its PDF with use before it calls a
// helper. The library gets the addresses of first and last and may change them, so helpers that
// want the whole document set both to 0, while getText takes the range as the test left it.
class Extraction : public testing::Test {
protected:
    void use(const std::string& contents) { folder.write("in.pdf", contents); }

    int getText(const ExtractOptions& options, const char* password = nullptr) {
        return PDF_GetText(pdf.c_str(), out.c_str(), &options, &first, &last, password);
    }

    /// Of all pages.
    std::string textWith(const ExtractOptions& options) {
        first = last = 0;
        EXPECT_EQ(getText(options), EXTRACT_OK);
        return contentsOf(out);
    }

    int getImages(int resolution = 0, const char* password = nullptr) {
        first = last = 0;
        return PDF_GetImage(pdf.c_str(), base.c_str(), &first, &last, password, 0, resolution);
    }

    int existingImages(const char* password = nullptr) {
        first = last = 0;
        return PDF_ExistImage(pdf.c_str(), base.c_str(), &first, &last, password);
    }

    ScratchFolder folder;
    // folder has to stay declared above the paths: members are initialised in the order of their
    // declaration, and these ask it for their values.
    std::string pdf = folder.file("in.pdf");
    std::string out = folder.file("out.txt");
    std::string base = folder.file("pic");
    int first = 0;
    int last = 0;
};

}  // namespace tabulon::test
