// The batching and the layout of object streams.
#include "inkwell/core/object_streams.h"

#include <algorithm>
#include <iterator>

#include <fmt/format.h>
#include <pagewalker/lexer.h>

namespace inkwell {
namespace {

constexpr std::size_t kSmallestBatch = 3;
constexpr std::size_t kSplitBatch = 5;
constexpr std::size_t kLargestBatch = 8;

std::string_view TrimLeadingWhitespace(std::string_view text) {
    return {std::ranges::find_if_not(text, VELLUM::isWhiteSpace), text.end()};
}

/// Keeps the last token of `text` from merging with the first of `next`.
void separate(std::string& text, std::string_view next) {
    if (!text.empty() && !next.empty() && VELLUM::isRegular(text.back()) &&
        VELLUM::isRegular(next.front()))
        text += ' ';
}

}  // namespace

std::vector<ObjectBatch> ObjectStreamManager::takeBatches(bool final) {
    std::vector<ObjectBatch> batches;
    takeLargeGroups(batches);
    mergeSmallGroups(batches, final);
    return batches;
}

void ObjectStreamManager::takeLargeGroups(std::vector<ObjectBatch>& batches) {
    for (auto& [kind, group] : groups_) {
        if (group.size() < kSmallestBatch) continue;
        const bool split = group.size() > kLargestBatch;
        auto next = std::make_move_iterator(group.begin());
        for (std::size_t left = group.size(); left > 0;) {
            const std::size_t count = split && left >= kLargestBatch ? kSplitBatch : left;
            const auto end = next + static_cast<std::ptrdiff_t>(count);
            batches.emplace_back(next, end);
            next = end;
            left -= count;
        }
        group.clear();
    }
}

void ObjectStreamManager::mergeSmallGroups(std::vector<ObjectBatch>& batches, bool final) {
    std::vector<ObjectBatch*> waiting;
    std::size_t waitingObjects = 0;
    const auto mergeWaiting = [&] {
        ObjectBatch& batch = batches.emplace_back();
        for (ObjectBatch* group : waiting) {
            std::ranges::move(*group, std::back_inserter(batch));
            group->clear();
        }
        waiting.clear();
        waitingObjects = 0;
    };
    for (auto& [kind, group] : groups_) {
        waiting.push_back(&group);
        waitingObjects += group.size();
        if (waitingObjects >= kSmallestBatch) mergeWaiting();
    }
    if (final && waitingObjects > 0) mergeWaiting();
}

ObjectStreamBody ObjectStreamManager::BuildBody(std::span<const CollectedObject> members) {
    std::string header;
    std::string texts;
    for (const CollectedObject& member : members) {
        const std::string_view text = TrimLeadingWhitespace(member.text);
        separate(texts, text);
        fmt::format_to(std::back_inserter(header), " {} {}", member.object.number, texts.size());
        texts += text;
    }
    separate(header, texts);
    return {header + texts, header.size()};
}

}  // namespace inkwell
