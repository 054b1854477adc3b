// The document's actions, by handle, with the chains of actions that run after them.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "inkwell/interactive/action_records.h"

namespace inkwell {

/// Each handle has a chain: a tree whose root is the action itself and whose children run after
/// their parent (/Next). Adding a chain to another copies it, so every occurrence of an action in
/// a chain is an object of its own, and a chain can never contain itself. Occurrences that
/// something uses are written at the end of the document.
class ActionTree {
public:
    explicit ActionTree(DocumentCore& core) : core_(core) {}

    /// The action that runs when the document opens; 0 for none.
    unsigned OpenActionHandle = 0;

    /// Gives the new action's handle.
    unsigned add(ActionRecord record);

    /// PL_ERR_EMPTY_ACTION for an unknown root, PL_ERR_ACTION_CHILD for an unknown child or a
    /// child that is the root.
    void AddAction(unsigned root, unsigned under, unsigned child);

    /// Whether an action has the handle.
    bool contains(unsigned handle) const { return chains_.contains(handle); }

    /// Marks the chain to be written; what is added to it later is marked as well.
    /// PL_ERR_ACTION_PARENT for an unknown handle.
    void UseAction(unsigned handle);

    /// The object of the chain's root, numbered now if it has no number yet. PL_ERR_ACTION_LOOKUP
    /// for an unknown handle.
    ObjectRef GetActionReference(unsigned handle);

    /// Writes every occurrence that is used.
    void WriteActions();

private:
    struct Content {
        unsigned handle;
        ActionRecord record;
    };

    struct Occurrence {
        std::shared_ptr<const Content> content;
        ObjectRef object;
        bool used = false;
        std::vector<std::size_t> children;  ///< Positions in the chain.
    };

    /// The root is at position 0.
    using Chain = std::vector<Occurrence>;

    /// The positions of a chain in pre-order.
    static std::vector<std::size_t> preOrder(const Chain& chain, std::size_t from = 0);

    void WriteAction(const Occurrence& occurrence, const Chain& chain);

    DocumentCore& core_;
    std::map<unsigned, Chain> chains_;
    unsigned counter_ = 0;
};

/// The trigger events of a form field (ISO 32000-1, table 196), by their place in the /AA
/// dictionary.
enum class TriggerEvent {
    CursorUp,     ///< U
    CursorDown,   ///< D
    CursorEnter,  ///< E
    CursorExit,   ///< X
    Focus,        ///< Fo
    Blur,         ///< Bl
    Keystroke,    ///< K
    Format,       ///< F
    Validate,     ///< V
    Calculate,    ///< C
};

/// The actions that a field runs on its trigger events.
class AdditionalActions {
public:
    /// Replaces an earlier action of the event.
    void Set(TriggerEvent event, unsigned handle) { actions_[event] = handle; }

    /// Marks every action used, so that it is written.
    void useAll(ActionTree& actions) const;

    /// Writes /AA, unless there are none.
    void Write(Dictionary& dictionary, ActionTree& actions) const;

private:
    std::map<TriggerEvent, unsigned> actions_;
};

}  // namespace inkwell
