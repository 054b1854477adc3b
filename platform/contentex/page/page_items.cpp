// Storing and ordering the items of a page.
#include "platform/contentex/page/page_items.h"

#include <algorithm>

namespace tabulon::platform {

// Keeps the items of a page in one list per kind, while `items_` records their common order as
// pairs of kind and index. Each `add` checks the limits before it lists and stores the item, so a
// refused item leaves no entry behind. Too much text is merely reported, whereas too many paths,
// clips or images throw. Clearing does not reset the text and group numbers, which run on.
void PageItems::clear() {
    items_.clear();
    texts_.clear();
    paths_.clear();
    clips_.clear();
    images_.clear();
    problems_.clear();
    characterCount_ = elementCount_ = 0;
    pathsAreFull_ = false;
}

// `index` is the size of the kind's list before the item goes in, so this must be called first.
// Texts and images use up a group number as well; clips do not.
void PageItems::list(ContentKind kind, std::size_t index) {
    items_.push_back({kind, static_cast<std::uint32_t>(index)});
    if (kind != ContentKind::Clip) ++groupNumber_;
}

void PageItems::admitElements(std::size_t count) {
    // Paths and clips share both limits.
    if (paths_.size() + clips_.size() >= kMaxPagePaths ||
        elementCount_ + count > kMaxPagePathElements) {
        pathsAreFull_ = true;
        throw ContentError("the page has too many paths");
    }
    elementCount_ += count;
}

void PageItems::add(const TxtTD& text) {
    // Not an error to throw: a text is added while the next one is already being read.
    if (texts_.size() >= kMaxPageTexts || characterCount_ >= kMaxPageCharacters)
        return reportProblem("the page has too much text");
    characterCount_ += text.text.size();
    list(ContentKind::Text, texts_.size());
    (texts_.take() = text).recordNumber = static_cast<int>(textNumber_++);
}

void PageItems::add(const GraphicGroupTD& path) {
    admitElements(path.subpaths.size());
    list(ContentKind::Path, paths_.size());
    (paths_.take() = path).groupNumber = static_cast<int>(groupNumber_);
}

void PageItems::add(const ClippingPathTD& clip) {
    admitElements(clip.subpaths.size());
    list(ContentKind::Clip, clips_.size());
    clips_.take() = clip;
}

void PageItems::add(PlacedImage image) {
    if (images_.size() >= kMaxPageImages) throw ContentError("the page has too many images");
    list(ContentKind::Image, images_.size());
    // Read after `list` has moved the number on.
    image.groupNumber = static_cast<int>(groupNumber_);
    images_.push_back(std::move(image));
}

// Expects nothing but texts in `items_`, as each index is looked up in `texts_` whatever the kind.
void PageItems::sortTextsByPosition() {
    constexpr float kSameLine = 0.5F;  // font sizes
    const auto text = [this](const Item& item) -> const TxtTD& { return texts_[item.index]; };
    std::ranges::stable_sort(items_, {}, [&](const Item& item) { return text(item).origin.y; });
    for (auto first = items_.begin(); first != items_.end();) {
        const TxtTD& head = text(*first);
        // Distances are measured from the topmost text of the line, not from the neighbour, so a
        // staircase does not merge into one line. At font size 10, texts at y 100 and 104 belong
        // together and one at 108 starts a new line.
        const auto last = std::find_if(first + 1, items_.end(), [&](const Item& item) {
            return text(item).origin.y - head.origin.y >
                   kSameLine * std::max(head.fontSize, text(item).fontSize);
        });
        std::ranges::stable_sort(first, last, {},
                                 [&](const Item& item) { return text(item).origin.x; });
        first = last;
    }
}

// Images are not copied, and the record's other fields keep what they held.
void PageItems::copyOut(const Item& item, ContentRecord& record) const {
    if (item.kind == ContentKind::Text) record.text = texts_[item.index];
    if (item.kind == ContentKind::Path) record.path = paths_[item.index];
    if (item.kind == ContentKind::Clip) record.clip = clips_[item.index];
}

void PageItems::reportProblem(std::string_view cause) {
    if (std::ranges::find(problems_, cause) == problems_.end()) problems_.emplace_back(cause);
}

}  // namespace tabulon::platform
