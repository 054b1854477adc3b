// The outline: the calls that build it are kept, and replayed into a tree when it is written.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <inkwell/outlines.h>

#include "inkwell/core/document_core.h"

namespace inkwell {

struct OutlineTitle {
    std::u16string title;
    std::optional<PF_ColorTD> color;  ///< With the style, only for items that were given them.
    int style = 0;
};

/// One call of the caller's.
struct OutlineEntry {
    enum class Step { OpenLevel, AddItem, CloseLevel };
    enum class Target { Plain, Local, Remote };

    Step step = Step::CloseLevel;
    Target target = Target::Plain;
    OutlineTitle title;
    std::optional<PF_DestTD> destination;
    std::string namedDestination;
    std::u16string file;
    PL_FileActionTypeE fileAction = PL_FILE_OPEN_PDF;
    PL_NewWindowE newWindow = PL_NEW_WINDOW_VIEWER;
    bool open = false;
};

class Outlines {
public:
    explicit Outlines(DocumentCore& core) : core_(core) {}

    void add(OutlineEntry entry) { entries_.push_back(std::move(entry)); }

    /// Writes the items, and gives the catalog the root if there are any.
    void WriteOutlines();

private:
    struct Node {
        const OutlineEntry* entry = nullptr;  ///< None for the root.
        std::size_t parent = 0;
        std::vector<std::size_t> children;
        std::size_t previous = 0, next = 0;  ///< Siblings; 0, the root's position, for none.
        ObjectRef object;
        ObjectRef destination;
        int visibleBelow = 0;  ///< Descendants shown while this node is open.
    };

    /// The nodes point into `entries`.
    static std::vector<Node> BuildTree(const std::vector<OutlineEntry>& entries);
    void numberNodes(std::vector<Node>& nodes);
    static void countVisible(std::vector<Node>& nodes);
    void WriteOutlineItem(const std::vector<Node>& nodes, std::size_t position);
    void writeTitle(Dictionary& item, const OutlineEntry& entry);
    void writeTarget(Dictionary& item, const Node& node);
    void writeRemoteTarget(Dictionary& item, const Node& node);
    void writeDestination(Dictionary& action, std::string_view key, const Node& node);
    static void writeNewWindow(Dictionary& action, PL_NewWindowE choice);

    DocumentCore& core_;
    std::vector<OutlineEntry> entries_;
};

}  // namespace inkwell
