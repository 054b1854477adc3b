// Font requests for the text tests.
#pragma once

#include <algorithm>
#include <regex>
#include <string_view>
#include <vector>

#include <glyphpull/glyphpull.h>
#include <gtest/gtest.h>
#include <inkwell/text.h>

#include "tests/support/command.h"
#include "tests/support/pdf_judges.h"
#include "tests/support/scratch_folder.h"

namespace inkwell::test {

inline PL_FontTD fontNamed(std::u16string_view name, float size, int style = 0, int weight = 400) {
    PL_FontTD font{};
    std::copy_n(name.begin(), std::min<std::size_t>(name.size(), PL_FACE_NAME_SIZE - 1),
                font.faceName);
    font.style = style;
    font.weight = weight;
    font.size = size;
    font.color = {PL_CS_DEVICE_GRAY, 0, 0, 0, 0};
    for (PL_StrokeStyleTD* stroke : {&font.strikeThrough, &font.underline, &font.overline})
        *stroke = {PL_STROKE_SINGLE, 0, font.color};
    return font;
}

/// Sets a font in the common way, and fails the test if that fails.
inline void selectFont(C_Pdf* pdf, std::u16string_view name, float size, int style = 0,
                       int weight = 400) {
    const PL_FontTD font = fontNamed(name, size, style, weight);
    ASSERT_EQ(pl_SetFont(pdf, &font), PL_OK);
}

/// Where a reader puts a glyph.
struct GlyphPosition {
    std::string unicode;
    double x = 0;
    double y = 0;
};

/// The glyphs of the first page, as mutool traces them.
inline std::vector<GlyphPosition> glyphPositions(const std::string& pdfPath) {
    const std::string trace = tabulon::test::outputOf({"mutool", "trace", pdfPath, "1"});
    const std::regex glyph(
        "<g unicode=\"([^\"]*)\" glyph=\"[^\"]*\" x=\"([^\"]*)\" y=\"([^\"]*)\"");
    std::vector<GlyphPosition> positions;
    for (auto it = std::sregex_iterator(trace.begin(), trace.end(), glyph);
         it != std::sregex_iterator(); ++it)
        positions.push_back({(*it)[1], std::stod((*it)[2]), std::stod((*it)[3])});
    return positions;
}

/// The text of a file as our own extraction library reads it, lines joined by single spaces.
inline std::string extractedText(const std::string& pdfPath) {
    const tabulon::test::ScratchFolder folder;
    const std::string out = folder.file("text.txt");
    ExtractOptions options{EXTRACT_PLAIN_PAGE_END, "UTF-8", "English", EXTRACT_BIG_ENDIAN};
    int first = 0, last = 0;
    if (PDF_GetText(pdfPath.c_str(), out.c_str(), &options, &first, &last, nullptr) != EXTRACT_OK)
        return "(not extracted)";
    std::string text = tabulon::test::contentsOf(out);
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    std::string joined;
    for (const char c : text) {
        const bool space = c == '\r' || c == '\n' || c == ' ';
        if (space && (joined.empty() || joined.back() == ' ')) continue;
        joined += space ? ' ' : c;
    }
    while (!joined.empty() && joined.back() == ' ') joined.pop_back();
    return joined;
}

}  // namespace inkwell::test
