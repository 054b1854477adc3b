// Content records made by hand, and a page reader to feed them to.
#pragma once

#include <string>
#include <vector>

#include "common/unicode.h"
#include "gridcast/input/page_reader.h"

namespace gridcast::test {

inline constexpr float kFontSize = 10;
inline constexpr float kCharacterWidth = 5;
inline constexpr PageSize kPage{600, 800};
inline constexpr ContentColor kRed{1, 0, 0};
inline constexpr ContentColor kWhite{1, 1, 1};

/// Every unit is kCharacterWidth wide.
inline platform::TxtTD textRecord(std::u16string text, float x, float y) {
    platform::TxtTD record{
        .text = std::move(text), .origin = {x, y}, .fontIndex = 1, .fontSize = kFontSize};
    for (std::size_t k = 1; k <= record.text.size(); ++k)
        record.advances.push_back(kCharacterWidth * static_cast<float>(k));
    return record;
}

inline PageRun runAt(std::u16string text, float x, float y = 100) {
    return PageRun::FromRecord(textRecord(std::move(text), x, y));
}

inline platform::ContentSubpath rectangle(const RectTD& box) {
    return {platform::SubpathKind::Rectangle, {{{box.left, box.top}, {box.right, box.bottom}}}};
}

// The first point moves and the others draw lines. Nothing closes the shape, so repeat the first
// point at the end if it should be closed; no points give no subpaths.
inline std::vector<platform::ContentSubpath> polyline(const std::vector<FloatPoint>& points) {
    std::vector<platform::ContentSubpath> elements;
    for (const FloatPoint point : points)
        elements.push_back(
            {elements.empty() ? platform::SubpathKind::Move : platform::SubpathKind::Line,
             {point}});
    return elements;
}

// The paint mode keeps its default here, whereas filled sets it.
inline platform::GraphicGroupTD stroked(std::vector<platform::ContentSubpath> elements) {
    return {.subpaths = std::move(elements), .fillColour = kWhite, .lineWidth = 1};
}

inline platform::GraphicGroupTD filled(const RectTD& box, ContentColor colour = kRed) {
    return {.subpaths = {rectangle(box)},
            .paintMode = platform::PaintMode::Fill,
            .strokeColour = colour,
            .fillColour = colour};
}

template <class Runs>
std::vector<std::string> textsOf(const Runs& runs) {
    std::vector<std::string> texts;
    for (const PageRun& run : runs) texts.push_back(tabulon::toUtf8(run.text));
    return texts;
}

// Feeds a real PageReader in the order it is used in: begin, then the records in painting order,
// then finish. The constructor has already begun page 1.
class RecordPage {
public:
    explicit RecordPage(int userRotation = 0) { begin(1, userRotation); }

    // Call it again for a further page on the same reader. The reset comes first and the head
    // record before any content; its box is 0.9 larger than kPage each way.
    void begin(int pageNumber, int userRotation = 0) {
        reader.ResetPage();
        reader.LoadPageRegions(pageNumber, userRotation);
        add({.kind = Kind::PageHead, .head = {{0, 0, kPage.width + 0.9F, kPage.height + 0.9F}}});
    }

    void add(platform::ContentRecord record) { reader.AddRecord(record); }
    void add(const platform::TxtTD& text) { add({.kind = Kind::Text, .text = text}); }
    void add(const platform::GraphicGroupTD& path) { add({.kind = Kind::Path, .path = path}); }
    void add(const platform::ImgTD& image) { add({.kind = Kind::Image, .image = image}); }
    void add(const ClipPath& clip) { add({.kind = Kind::Clip, .clip = clip}); }

    // The end record must go in before the page is looked at. The result is a reference, so keep
    // this object alive while using it.
    PageModel& finish() {
        add({.kind = Kind::PageEnd});
        return reader.page();
    }

    // Declared before reader, which is built on it and must be destroyed first.
    TempFileList files;
    PageReader reader{files};

private:
    using Kind = platform::ContentKind;
};

}  // namespace gridcast::test
