// Crop box, rotation and user unit.
#include "platform/contentex/page/page_frame.h"

#include <array>

#include "platform/contentex/page/coordinates.h"

namespace tabulon::platform {
namespace {

// Finds the part of a page that is shown and the matrix that turns, scales and shifts it so that
// its top left corner is at (0, 0). Boxes less than one unit wide or high are passed over, the
// crop box for the media box and that for this default.
constexpr VELLUM::PageBox kLetter{0, 0, 612, 792};
constexpr double kMaxUserUnit = 75000;

bool hasArea(const VELLUM::PageBox& box) {
    return box.width() >= 1 && box.height() >= 1;
}

VELLUM::PageBox shownBox(const VELLUM::pageRecord& page) {
    const VELLUM::PageBox media =
        page.mediaBox && hasArea(*page.mediaBox) ? *page.mediaBox : kLetter;
    const VELLUM::PageBox cropped = VELLUM::intersectBox(media, page.cropBox.value_or(media));
    return hasArea(cropped) ? cropped : media;
}

}  // namespace

PageFrame PageFrame::of(const VELLUM::pageRecord& page) {
    // Each turns clockwise and makes y run down.
    constexpr std::array<Matrix, 4> kTurns{
        {{1, 0, 0, -1, 0, 0}, {0, 1, 1, 0, 0, 0}, {-1, 0, 0, 1, 0, 0}, {0, -1, -1, 0, 0, 0}}};
    const double stated = (*page.dictionary)["UserUnit"].number(1);
    const double unit = stated >= 1 / kMaxUserUnit && stated <= kMaxUserUnit ? stated : 1;
    // Brings negative angles into range: -90 gives -1, then 3, the same turn as 270.
    const Matrix turn = kTurns[(page.rotate / 90 % 4 + 4) % 4] * Matrix::scaling(unit, unit);
    // Turning moves the box off the origin: an unrotated page 792 high spans y from -792 to 0, and
    // the shift below adds 792.
    const RectTD turned = transformedBounds(toRect(shownBox(page)), turn);
    return {{0, 0, turned.width(), turned.height()},
            turn * Matrix::translation(-turned.left, -turned.top)};
}

}  // namespace tabulon::platform
