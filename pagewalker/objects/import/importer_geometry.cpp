// The page importer: selecting a page, and its boxes, size and rotation.
#include <pagewalker/page_importer.h>

#include <cmath>
#include <tuple>

#include "common/matrix.h"

namespace VELLUM {
namespace {

constexpr float kLeastExtent = 0.00001F;

PageBox mediaBoxOf(const pageRecord& page) {
    return page.mediaBox.value_or(PageBox{});
}

// Nothing unless `kind` is one of the five boxes of a page.
std::optional<PageBox> namedBox(const pageRecord& page, EBox kind) {
    constexpr std::array kBoxes{&pageRecord::mediaBox, &pageRecord::cropBox, &pageRecord::bleedBox,
                                &pageRecord::trimBox, &pageRecord::artBox};
    const auto index = static_cast<std::size_t>(kind);
    if (index >= kBoxes.size()) return std::nullopt;
    return (page.*kBoxes[index]).value_or(mediaBoxOf(page));
}

PageBox effectiveBox(const pageRecord& page, EBox option) {
    const PageBox media = mediaBoxOf(page);
    PageBox crop = page.cropBox.value_or(media);
    if (crop.width() <= kLeastExtent || crop.height() <= kLeastExtent) crop = media;
    return option == EBox::Effective ? intersectBox(crop, media) : crop;
}

int checkExtent(float width, float height) {
    const bool empty = std::abs(width) < kLeastExtent && std::abs(height) < kLeastExtent;
    return empty ? PageImportError::BadPage : 0;
}

auto cornersOf(const PageBox& box) {
    return std::tuple(box.llx, box.lly, box.urx, box.ury);
}

}  // namespace

int CVellumPage::getPageCount() const {
    return sourceFile_ ? static_cast<int>(sourceFile_->pageTree().pages.size()) : 0;
}

const pageRecord* CVellumPage::recordOf(int page) const {
    if (page < 1 || page > getPageCount()) return nullptr;
    return &sourceFile_->pageTree().pages[static_cast<std::size_t>(page - 1)];
}

int CVellumPage::setPageNo(int page) {
    if (page == pageNo_) return 0;
    emptyMap();
    pageNo_ = recordOf(page) != nullptr ? page : 0;
    return pageNo_ == 0 ? PageImportError::BadPage : 0;
}

int CVellumPage::getPageBox(EBox kind, float& llx, float& lly, float& urx, float& ury) const {
    const pageRecord* record = recordOf(pageNo_);
    if (record == nullptr) return getPageBox(pageNo_, kind, llx, lly, urx, ury);
    const auto box =
        kind == EBox::Effective ? effectiveBox(*record, kind) : namedBox(*record, kind);
    if (box) std::tie(llx, lly, urx, ury) = cornersOf(*box);
    return 0;
}

int CVellumPage::getPageBox(int page, EBox kind, float& llx, float& lly, float& urx,
                            float& ury) const {
    const pageRecord* record = recordOf(page);
    const auto box = record != nullptr ? namedBox(*record, kind) : std::nullopt;
    std::tie(llx, lly, urx, ury) = cornersOf(box.value_or(PageBox{}));
    if (record == nullptr) return PageImportError::BadPage;
    return box ? 0 : PageImportError::BadBoxKind;
}

int CVellumPage::setBoxOption(EBox option) {
    boxOption_ = option;
    return 0;
}

int CVellumPage::getPageSize(float& width, float& height) const {
    getPageSize(pageNo_, width, height, boxOption_);
    return checkExtent(width, height);
}

int CVellumPage::getPageSize(int page, float& width, float& height, EBox option) const {
    width = height = 0;
    const pageRecord* record = recordOf(page);
    if (record == nullptr) return 0;
    const PageBox box = effectiveBox(*record, option);
    width = box.width();
    height = box.height();
    if (record->rotate / tabulon::kQuarterTurn % 2 != 0) std::swap(width, height);
    return checkExtent(width, height);
}

int CVellumPage::getPageSizeEx(float& x, float& y, float& width, float& height) const {
    const pageRecord* record = recordOf(pageNo_);
    const PageBox box = record != nullptr ? effectiveBox(*record, boxOption_) : PageBox{};
    std::tie(x, y, width, height) = std::tuple(box.llx, box.lly, box.width(), box.height());
    return checkExtent(width, height);
}

int CVellumPage::getPageRotate(int& rotation) const {
    return getPageRotate(pageNo_, rotation);
}

int CVellumPage::getPageRotate(int page, int& rotation) const {
    const pageRecord* record = recordOf(page);
    rotation = record != nullptr ? record->rotate : 0;
    return record != nullptr ? 0 : PageImportError::BadPage;
}

}  // namespace VELLUM
