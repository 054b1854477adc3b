// The page tree and what pages inherit from it (ISO 32000-1, 7.7.3).
#include <pagewalker/page_tree.h>

#include <algorithm>
#include <unordered_set>

#include <pagewalker/filter_chain.h>

namespace VELLUM {
namespace {

constexpr std::size_t kMaxAncestors = 64;

void inheritBox(std::optional<PageBox>& box, const CObj& entry) {
    if (const auto own = readBox(entry)) box = own;
}

// The record of a node: its parent's, overridden by its own entries.
pageRecord inherit(pageRecord record, const CObj& node) {
    record.dictionary = &node;
    if (const CObj& resources = node["Resources"]; resources.isDictionary()) {
        record.resources = &resources;
    }
    inheritBox(record.mediaBox, node["MediaBox"]);
    inheritBox(record.cropBox, node["CropBox"]);
    inheritBox(record.bleedBox, node["BleedBox"]);
    inheritBox(record.trimBox, node["TrimBox"]);
    inheritBox(record.artBox, node["ArtBox"]);
    record.rotate = node["Rotate"].integer(record.rotate);
    return record;
}

// For a page that was not reached through the nodes that its /Parent names.
pageRecord inheritFromParents(const CObj& page) {
    std::vector<const CObj*> lineage;
    for (const CObj* node = &page; node->isDictionary() && lineage.size() < kMaxAncestors;
         node = &(*node)["Parent"]) {
        lineage.push_back(node);
    }
    pageRecord record;
    std::for_each(lineage.rbegin(), lineage.rend(),
                  [&](const CObj* node) { record = inherit(record, *node); });
    return record;
}

bool looksLikePage(const CObj& node) {
    const CObj& type = node["Type"];
    if (type.isName("Page") || !node["Contents"].isNull()) return true;
    return !type.isName("Pages") && (!node["MediaBox"].isNull() || !node["Parent"].isNull());
}

class PageTreeWalk {
public:
    CPages run(const CObj& root) {
        visit(root, {});
        while (!path_.empty() && !full()) {
            Branch& branch = path_.back();
            if (branch.kidsLeft.empty()) {
                settleLost(branch);
                path_.pop_back();
                continue;
            }
            const CObj& kid = branch.kidsLeft.front();
            branch.kidsLeft = branch.kidsLeft.subspan(1);
            visit(kid, branch.inherited);
        }
        tree_.damaged |= full();
        listLost();
        return std::move(tree_);
    }

private:
    struct Branch {
        std::span<const CObj> kidsLeft;
        pageRecord inherited;
        std::size_t declared = 0;  ///< its /Count, or 0 when it has none
        std::size_t pagesBefore = 0;
        std::size_t gapsBefore = 0;
        std::vector<std::size_t> unreadableKids;  ///< in gaps_
    };
    /// Pages that could not be read, after `pagesBefore` that could.
    struct Gap {
        std::size_t pagesBefore = 0;
        std::size_t count = 1;
    };

    bool full() const { return tree_.pages.size() == CPages::kMaxPages; }

    void visit(const CObj& link, const pageRecord& inherited) {
        const CObj& node = link.resolved();
        const CObj& kids = node["Kids"];
        if (kids.isArray() || kids.isDictionary()) {
            tree_.untyped |= !node["Type"].isName("Pages");
            if (visitedKids_.insert(&kids).second) {
                const int declared = node["Count"].integer(0);
                path_.push_back(
                    {.kidsLeft = node.unresolved("Kids").itemsOrSelf(),
                     .inherited = inherit(inherited, node),
                     .declared = std::min(static_cast<std::size_t>(std::max(declared, 0)),
                                          CPages::kMaxPages),
                     .pagesBefore = tree_.pages.size(),
                     .gapsBefore = gaps_.size()});
            } else {
                tree_.damaged = true;
            }
        } else if (looksLikePage(node)) {
            tree_.untyped |= !node["Type"].isName("Page");
            addPage(link, inherit(inherited, node));
        } else {
            tree_.damaged = true;
            if (path_.empty()) return;
            path_.back().unreadableKids.push_back(gaps_.size());
            gaps_.push_back({.pagesBefore = tree_.pages.size()});
        }
    }

    /// The kids of a node that could not be read stand for the pages that its /Count has beyond
    /// those that were found under it: the last of them for all that the others, 1 each, leave.
    void settleLost(const Branch& branch) {
        if (branch.unreadableKids.empty() || branch.declared == 0) return;
        std::size_t listed = tree_.pages.size() - branch.pagesBefore;
        for (std::size_t gap = branch.gapsBefore; gap < gaps_.size(); ++gap)
            listed += gaps_[gap].count;
        listed -= branch.unreadableKids.size();
        std::size_t left = branch.declared > listed ? branch.declared - listed : 0;
        for (const std::size_t gap : branch.unreadableKids) {
            const bool last = gap == branch.unreadableKids.back();
            gaps_[gap].count = last ? left : std::min<std::size_t>(left, 1);
            left -= gaps_[gap].count;
        }
    }

    void listLost() {
        std::size_t lostBefore = 0;
        for (const Gap& gap : gaps_) {
            const std::size_t first = gap.pagesBefore + lostBefore + 1;
            const std::size_t count = std::min(gap.count, CPages::kMaxPages - lostBefore);
            if (count == 0) continue;
            tree_.lost.push_back({first, count});
            lostBefore += count;
        }
    }

    void addPage(const CObj& link, pageRecord record) {
        if (!record.mediaBox || record.resources->isNull()) {
            const pageRecord named = inheritFromParents(*record.dictionary);
            if (record.resources->isNull()) record.resources = named.resources;
            if (!record.mediaBox) record.mediaBox = named.mediaBox;
        }
        record.reference = link.reference();
        tree_.pages.push_back(record);
    }

    CPages tree_;
    std::vector<Branch> path_;
    std::vector<Gap> gaps_;
    std::unordered_set<const CObj*> visitedKids_;
};

void appendContent(Decoded& contents, Decoded piece) {
    if (contents.ok()) contents.result = piece.result;
    contents.truncated |= piece.truncated;
    if (contents.data.empty()) {
        contents.data = std::move(piece.data);
    } else {
        contents.data.insert(contents.data.end(), piece.data.begin(), piece.data.end());
    }
    contents.data.push_back('\r');
}

}  // namespace

std::optional<PageBox> readBox(const CObj& array) {
    constexpr double kLargestCoordinate = 1e9;
    constexpr std::size_t kCoordinates = 4;
    float values[kCoordinates];
    for (std::size_t i = 0; i < kCoordinates; ++i) {
        if (!array[i].isNumber()) return std::nullopt;
        values[i] = static_cast<float>(
            std::clamp(array[i].number(), -kLargestCoordinate, kLargestCoordinate));
    }
    const auto [llx, urx] = std::minmax(values[0], values[2]);
    const auto [lly, ury] = std::minmax(values[1], values[3]);
    return PageBox{llx, lly, urx, ury};
}

PageBox intersectBox(const PageBox& a, const PageBox& b) {
    return {std::max(a.llx, b.llx), std::max(a.lly, b.lly), std::min(a.urx, b.urx),
            std::min(a.ury, b.ury)};
}

Decoded pageRecord::contents(std::size_t maxDecodedSize, PlainStreams plain) const {
    Decoded contents;
    std::size_t room = maxDecodedSize;
    for (const CObj& entry : dictionary->unresolved("Contents").itemsOrSelf()) {
        if (entry.isNull()) continue;
        const CObj& stream = entry.resolved();
        Decoded piece = room > 0 ? streamData(stream, {.maxDecodedSize = room})
                                 : Decoded{.result = FilterResult::TooLarge};
        // What a file cut short keeps of a page's last content may read as a whole page.
        if (piece.ok() && stream.isStream() && stream.stream()->cut)
            piece.result = FilterResult::Cut;
        // Stored bytes count too, or one large stream that decodes to little could be named without
        // end.
        const std::size_t stored = stream.isStream() ? stream.stream()->data.size() : 0;
        room -= std::min(room, std::max(stored, piece.data.size()));
        if (plain == PlainStreams::Framed && stream.isStream() &&
            stream.unresolved("Filter").isNull()) {
            piece.data.insert(piece.data.begin(), '\n');
            piece.data.push_back('\n');
        }
        appendContent(contents, std::move(piece));
    }
    return contents;
}

CPages walkPageTree(const CObj& root) {
    return PageTreeWalk().run(root);
}

}  // namespace VELLUM
