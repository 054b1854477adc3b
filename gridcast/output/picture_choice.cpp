// Keeps pictures from hiding text.
#include "gridcast/output/picture_choice.h"

#include <algorithm>
#include <span>

namespace gridcast {
namespace {

/// A picture over this share of the page's width, with text on it, is a background.
constexpr float kBackgroundWidth = 0.9F;
/// A picture hides a text when it covers this share of it.
constexpr float kHiddenShare = 0.5F;

// Indexes the horizontal text cells by the height of their ink, so that a box is compared only
// with cells at its own level. It keeps pointers into the rows, which must outlive it and stay
// unchanged.
class TextCover {
public:
    explicit TextCover(const std::vector<SheetRow>& rows) {
        for (const SheetRow& row : rows)
            for (const SheetCell& cell : row.cells)
                if (cell.hasText() && !cell.text.isVertical()) cells_.push_back(&cell);
        index_ = SpanIndex(cells_, [](const SheetCell* cell) {
            return std::pair(cell->inkHeight.low, cell->inkHeight.high);
        });
    }

    bool isHiddenByAny(std::span<const RectTD> boxes) {
        return std::ranges::any_of(boxes, [&](const RectTD& box) {
            index_.find(box.top, box.bottom, found_);
            return std::ranges::any_of(found_,
                                       [&](std::size_t i) { return hides(box, *cells_[i]); });
        });
    }

private:
    // Width and height are tested separately, each strictly over half: a box over 60% of both
    // hides the text though it covers only 36% of its area.
    static bool hides(const RectTD& box, const SheetCell& cell) {
        const auto covers = [](Span cover, Span ink) {
            return cover.common(ink).length() > kHiddenShare * ink.length();
        };
        return covers({box.left, box.right}, cell.ink) &&
               covers({box.top, box.bottom}, cell.inkHeight);
    }

    std::vector<const SheetCell*> cells_;
    SpanIndex index_;
    std::vector<std::size_t> found_;
};

}  // namespace

std::vector<ImageItem> choosePictures(const SheetFrame& model, const std::vector<SheetRow>& rows,
                                      PageSize page) {
    std::vector<ImageItem> chosen;
    if (model.omitPictures || (model.pictures.empty() && model.images.empty())) return chosen;

    TextCover text(rows);
    // Only the opaque boxes decide whether text is hidden, but the background test and the move
    // use the picture's whole box.
    const auto choose = [&](const ImageItem& item, std::span<const RectTD> opaque) {
        if (item.box.width() <= 0 || item.box.height() <= 0) return;
        const bool hidesText = text.isHiddenByAny(opaque);
        if (hidesText && item.box.width() > kBackgroundWidth * page.width) return;
        // This is the copy's box, so the move below leaves the model as it was.
        RectTD& box = chosen.emplace_back(item).box;
        if (!hidesText) return;
        // Moving by a full page width keeps size and height: on a page 600 wide, a box from 100 to
        // 300 lands at 700 to 900.
        box.left += page.width;
        box.right += page.width;
    };
    // What the page draws later stands above.
    std::vector<std::pair<const ImageItem*, std::span<const RectTD>>> drawn;
    drawn.reserve(model.pictures.size() + model.images.size());
    // Line art hides text only where its panels lie; without panels it stays in place.
    for (const PictureRecord& lineArt : model.pictures)
        drawn.emplace_back(&lineArt, lineArt.panels);
    for (const ImageItem& image : model.images)
        drawn.emplace_back(&image, std::span(&image.box, 1));
    // The sort must be stable: within one group number, line art stays before images.
    std::ranges::stable_sort(drawn, {}, [](const auto& item) { return item.first->groupNumber; });
    for (const auto& [item, opaque] : drawn) choose(*item, opaque);
    return chosen;
}

}  // namespace gridcast
