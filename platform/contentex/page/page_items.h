// What has been found on one page, in painting order.
#pragma once

#include <deque>

#include "platform/contentex/images/image_source.h"
#include "platform/contentex/records.h"

namespace tabulon::platform {

/// Records whose buffers are used again on the next page. Their addresses are stable.
template <class Record>
class RecordPool {
public:
    /// Holds whatever it was last used for.
    Record& take() {
        if (used_ == records_.size()) records_.emplace_back();
        return records_[used_++];
    }
    void clear() { used_ = 0; }

    std::size_t size() const { return used_; }
    const Record& operator[](std::size_t index) const { return records_[index]; }

private:
    std::deque<Record> records_;
    std::size_t used_ = 0;
};

class PageItems {
public:
    struct Item {
        ContentKind kind;
        /// Into the pool of its kind.
        std::uint32_t index;
    };

    void clear();

    /// These take a copy. At the limit for their kind, all but the first throw ContentError.
    void add(const TxtTD& text);
    void add(const GraphicGroupTD& path);
    void add(const ClippingPathTD& clip);
    void add(PlacedImage image);

    /// A path or clip has been refused, so there is no use in preparing more.
    bool pathsAreFull() const { return pathsAreFull_; }

    /// Orders the items, which must all be texts, by line from the top and then from the left.
    void sortTextsByPosition();

    std::span<const Item> items() const { return items_; }
    std::size_t textCount() const { return texts_.size(); }
    /// Fills the record's member for a text, path or clip.
    void copyOut(const Item& item, ContentRecord& record) const;
    const PlacedImage& image(const Item& item) const { return images_[item.index]; }

    /// Notes why something was lost; a repeated cause is kept once.
    void reportProblem(std::string_view cause);
    std::span<const std::string> problems() const { return problems_; }

private:
    void admitElements(std::size_t count);
    void list(ContentKind kind, std::size_t index);

    std::vector<Item> items_;
    RecordPool<TxtTD> texts_;
    RecordPool<GraphicGroupTD> paths_;
    RecordPool<ClippingPathTD> clips_;
    std::vector<PlacedImage> images_;
    std::size_t characterCount_ = 0;
    std::size_t elementCount_ = 0;
    bool pathsAreFull_ = false;
    std::vector<std::string> problems_;
    // These two run on through the document.
    unsigned textNumber_ = 0;
    unsigned groupNumber_ = 0;
};

}  // namespace tabulon::platform
