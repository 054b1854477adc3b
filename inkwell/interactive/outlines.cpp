// Outline items (ISO 32000-1, 12.3.3).
#include "inkwell/interactive/outlines.h"

#include "inkwell/core/text_value.h"
#include "inkwell/interactive/file_specs.h"

namespace inkwell {

// Replays the calls with a cursor, `current`. Position 0 is the root, and nodes name each other by
// position because the vector moves them as it grows. For example, OpenLevel A, OpenLevel B,
// AddItem C, CloseLevel, AddItem D gives A at 1 below the root, B at 2 and C at 3 below A, then
// steps back to A and puts D at 4 beside it.
std::vector<Outlines::Node> Outlines::BuildTree(const std::vector<OutlineEntry>& entries) {
    std::vector<Node> nodes(1);
    std::size_t current = 0;
    for (const OutlineEntry& entry : entries) {
        if (entry.step == OutlineEntry::Step::CloseLevel) {
            // The root is its own parent, so surplus CloseLevel calls stay at the root.
            current = nodes[current].parent;
            continue;
        }
        // An item goes beside the current one; a level, and anything while no item is current,
        // below it.
        const bool besideCurrent = entry.step == OutlineEntry::Step::AddItem && current != 0;
        const std::size_t parent = besideCurrent ? nodes[current].parent : current;
        const std::size_t position = nodes.size();
        nodes.push_back({.entry = &entry, .parent = parent});
        // This reference may only be taken after the push_back above, which can reallocate
        // `nodes`.
        auto& siblings = nodes[parent].children;
        if (!siblings.empty()) {
            nodes[position].previous = siblings.back();
            nodes[siblings.back()].next = position;
        }
        siblings.push_back(position);
        current = position;
    }
    return nodes;
}

void Outlines::numberNodes(std::vector<Node>& nodes) {
    // All numbers are handed out before any body is written, because an item refers to its next
    // sibling and its children, which come later in the vector.
    for (Node& node : nodes) {
        node.object = core_.objects.NewObjectNumber();
        // A named destination wins over an explicit one, so no object is reserved that would never
        // be written.
        if (node.entry && node.entry->destination && node.entry->namedDestination.empty())
            node.destination = core_.objects.NewObjectNumber();
    }
}

void Outlines::countVisible(std::vector<Node>& nodes) {
    // Children come after their parents, so a backward pass has finished each node's count before
    // it reaches the parent.
    for (std::size_t position = nodes.size() - 1; position > 0; --position) {
        const Node& node = nodes[position];
        // An item always counts itself, and what lies below it only while it is open. Take a root
        // with a leaf and an item that has two leaves: the root counts 4 if that item is open and
        // 2 if it is closed.
        nodes[node.parent].visibleBelow += 1 + (node.entry->open ? node.visibleBelow : 0);
    }
}

void Outlines::WriteOutlines() {
    // The nodes point into this local, so it has to outlive them. Taking the entries out of the
    // member also means that a second call does not write them again.
    const std::vector<OutlineEntry> entries = std::exchange(entries_, {});
    std::vector<Node> nodes = BuildTree(entries);
    // Only the root exists, so nothing is written and the catalog gets no outline.
    if (nodes.size() == 1) return;
    numberNodes(nodes);
    countVisible(nodes);
    for (std::size_t position = 0; position < nodes.size(); ++position)
        WriteOutlineItem(nodes, position);
    core_.catalog.settings.outlineRoot = nodes.front().object;
}

void Outlines::WriteOutlineItem(const std::vector<Node>& nodes, std::size_t position) {
    const Node& node = nodes[position];
    core_.objects.write(ObjectKind::Catalog, node.object, [&] {
        auto item = core_.tokens.dictionary();
        if (!node.entry) {
            item.name("Type", "Outlines");
            item.integer("Count", node.visibleBelow);
        } else if (node.visibleBelow != 0) {
            // The sign carries the state: a closed item with two visible children writes -2, an
            // open one 2. A leaf writes no count.
            item.integer("Count", node.entry->open ? node.visibleBelow : -node.visibleBelow);
        }
        if (!node.children.empty()) {
            item.reference("First", nodes[node.children.front()].object);
            item.reference("Last", nodes[node.children.back()].object);
        }
        // The root has neither title, target, parent nor siblings.
        if (!node.entry) return;
        writeTitle(item, *node.entry);
        writeTarget(item, node);
        item.reference("Parent", nodes[node.parent].object);
        if (node.previous) item.reference("Prev", nodes[node.previous].object);
        if (node.next) item.reference("Next", nodes[node.next].object);
    });
}

void Outlines::writeTitle(Dictionary& item, const OutlineEntry& entry) {
    item.text("Title", entry.title.title);
    // Colour and style go together: without a colour, or below PDF 1.4, the style is left out as
    // well.
    if (!entry.title.color || !core_.options.atLeast(PL_PDF_1_4)) return;
    PF_ColorTD color = *entry.title.color;
    // The entry "C" of an outline item is defined in DeviceRGB, so the mode is set on a copy; the
    // components stay as given.
    color.mode = PL_CS_DEVICE_RGB;
    item.color("C", color);
    if (entry.title.style != 0) item.integer("F", entry.title.style);
}

void Outlines::writeTarget(Dictionary& item, const Node& node) {
    const OutlineEntry& entry = *node.entry;
    switch (entry.target) {
    case OutlineEntry::Target::Plain:
        if (node.destination) writeDestination(item, "Dest", node);
        return;
    case OutlineEntry::Target::Remote:
        if (!entry.file.empty()) writeRemoteTarget(item, node);
        return;
    case OutlineEntry::Target::Local:
        // Tested before the dictionary is opened, so that no action without a destination is
        // written.
        if (entry.namedDestination.empty() && !node.destination) return;
        auto action = item.dictionary("A");
        action.name("S", "GoTo");
        writeDestination(action, "D", node);
        return;
    }
}

void Outlines::writeRemoteTarget(Dictionary& item, const Node& node) {
    const OutlineEntry& entry = *node.entry;
    if (entry.fileAction == PL_FILE_LAUNCH) {
        auto action = item.dictionary("A");
        action.name("S", "Launch");
        action.reference("F", addLinkFileSpec(core_, entry.file));
        writeNewWindow(action, entry.newWindow);
    } else if (entry.fileAction == PL_FILE_OPEN_URI) {
        auto action = item.dictionary("A");
        action.name("S", "URI");
        // The file text is taken as a URI here, without a file specification and without changing
        // its backslashes.
        action.string("URI", Utf8Text(entry.file));
    } else if (!entry.namedDestination.empty() || node.destination) {
        auto action = item.dictionary("A");
        action.name("S", "GoToR");
        action.reference("F", addLinkFileSpec(core_, entry.file));
        writeNewWindow(action, entry.newWindow);
        writeDestination(action, "D", node);
    }
}

/// The named destination, or a reference to the destination's own object.
void Outlines::writeDestination(Dictionary& action, std::string_view key, const Node& node) {
    const OutlineEntry& entry = *node.entry;
    // The callers have made sure that there is a name or a reserved object, and an object is
    // reserved only if the entry has a destination. Past this test `entry.destination` therefore
    // holds a value.
    if (!entry.namedDestination.empty()) {
        action.string(key, entry.namedDestination);
        return;
    }
    action.reference(key, node.destination);
    // This fills the object that numberNodes reserved; each node's target is written once, so its
    // body is too.
    core_.objects.write(ObjectKind::Destination, node.destination,
                        [&] { core_.destinations.WriteDestinationArray(*entry.destination); });
}

void Outlines::writeNewWindow(Dictionary& action, PL_NewWindowE choice) {
    if (choice != PL_NEW_WINDOW_VIEWER) action.boolean("NewWindow", choice != PL_NEW_WINDOW_NO);
}

}  // namespace inkwell
