// Action chains: copying, marking, numbering and writing (ISO 32000-1, 12.6.2).
#include "inkwell/interactive/action_tree.h"

#include <algorithm>

#include "common/unicode.h"

namespace inkwell {

unsigned ActionTree::add(ActionRecord record) {
    const unsigned handle = ++counter_;
    chains_[handle].push_back(
        {std::make_shared<const Content>(Content{handle, std::move(record)}), {}, false, {}});
    return handle;
}

std::vector<std::size_t> ActionTree::preOrder(const Chain& chain, std::size_t from) {
    std::vector<std::size_t> order;
    std::vector<std::size_t> pending{from};
    while (!pending.empty()) {
        const std::size_t position = pending.back();
        pending.pop_back();
        order.push_back(position);
        const auto& children = chain[position].children;
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return order;
}

void ActionTree::AddAction(unsigned root, unsigned under, unsigned child) {
    const auto target = chains_.find(root);
    if (target == chains_.end()) throw WriteError(PL_ERR_EMPTY_ACTION);
    const auto source = chains_.find(child);
    if (source == chains_.end() || child == root) throw WriteError(PL_ERR_ACTION_CHILD);

    Chain& chain = target->second;
    const auto order = preOrder(chain);
    const auto found = std::ranges::find_if(
        order, [&](std::size_t position) { return chain[position].content->handle == under; });
    const std::size_t parent = found == order.end() ? 0 : *found;
    const bool used = chain[parent].used;

    // The copies take consecutive positions after the chain's, in the source's own order.
    const Chain& copied = source->second;
    const std::size_t offset = chain.size();
    for (const Occurrence& occurrence : copied) {
        Occurrence& copy = chain.emplace_back(Occurrence{occurrence.content, {}, used, {}});
        for (const std::size_t position : occurrence.children)
            copy.children.push_back(position + offset);
    }
    chain[parent].children.push_back(offset);
}

void ActionTree::UseAction(unsigned handle) {
    const auto found = chains_.find(handle);
    if (found == chains_.end()) throw WriteError(PL_ERR_ACTION_PARENT);
    for (Occurrence& occurrence : found->second) occurrence.used = true;
}

ObjectRef ActionTree::GetActionReference(unsigned handle) {
    const auto found = chains_.find(handle);
    if (found == chains_.end()) {
        throw WriteError::withMessage(
            PL_ERR_ACTION_LOOKUP, u"Action Tree not exist. root handle=  error value: " +
                                      tabulon::toUtf16(std::to_string(static_cast<int>(handle))));
    }
    Occurrence& root = found->second.front();
    if (!root.object) root.object = core_.objects.NewObjectNumber();
    return root.object;
}

void ActionTree::WriteActions() {
    for (auto& [handle, chain] : chains_) {
        for (const std::size_t position : preOrder(chain)) {
            for (const std::size_t child : chain[position].children) {
                if (!chain[child].object) chain[child].object = core_.objects.NewObjectNumber();
            }
            Occurrence& occurrence = chain[position];
            if (!occurrence.used) continue;
            if (!occurrence.object) occurrence.object = core_.objects.NewObjectNumber();
            WriteAction(occurrence, chain);
        }
    }
}

void ActionTree::WriteAction(const Occurrence& occurrence, const Chain& chain) {
    core_.objects.write(ObjectKind::Annotation, occurrence.object, [&] {
        auto dictionary = core_.tokens.dictionary();
        WriteActionEntries(core_, dictionary, occurrence.content->record);
        const auto& children = occurrence.children;
        if (children.size() == 1) {
            dictionary.reference("Next", chain[children.front()].object);
        } else if (!children.empty()) {
            const auto next = dictionary.array("Next");
            for (const std::size_t child : children)
                core_.tokens.WriteReference(chain[child].object);
        }
    });
}

void AdditionalActions::useAll(ActionTree& actions) const {
    for (const auto& [event, handle] : actions_) actions.UseAction(handle);
}

void AdditionalActions::Write(Dictionary& dictionary, ActionTree& actions) const {
    static constexpr std::string_view kKeys[] = {"U",  "D", "E", "X", "Fo",
                                                 "Bl", "K", "F", "V", "C"};
    if (actions_.empty()) return;
    // Every reference is taken before anything is written, so that a bad handle writes nothing.
    std::vector<std::pair<std::string_view, ObjectRef>> entries;
    entries.reserve(actions_.size());
    for (const auto& [event, handle] : actions_)
        entries.emplace_back(kKeys[static_cast<std::size_t>(event)],
                             actions.GetActionReference(handle));
    auto additional = dictionary.dictionary("AA");
    for (const auto& [key, object] : entries) additional.reference(key, object);
}

}  // namespace inkwell
