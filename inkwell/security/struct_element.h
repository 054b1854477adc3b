// The elements of the structure tree and the parent tree that leads back to them.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include <inkwell/tagged.h>

#include "inkwell/core/records.h"

namespace inkwell {

constexpr bool isPseudo(StructType type) {
    return type >= PL_ST_ARTIFACT;
}

struct ChildElementKid {
    ObjectRef element;
};

struct MarkedContentKid {
    int mcid;
    ObjectRef page;
};

/// An annotation or a widget.
struct ObjectKid {
    ObjectRef object;
    ObjectRef page;
    int parentTreeKey;
};

using StructKid = std::variant<ChildElementKid, MarkedContentKid, ObjectKid>;

struct StructElement {
    StructType type;
    ObjectRef object;     ///< None for a pseudo element.
    unsigned parent = 0;  ///< The handle of a real element, or 0.
    ObjectRef page;       ///< The one that was open when the element began, if any.
    std::vector<ObjectRef> attributes;
    std::vector<StructKid> kids;
    std::u16string title, alternateText, expansion, actualText;
    std::string language;
    PL_MK_ArtifactTD artifact{};

    /// For each marked-content sequence that the caller has yet to end, the serial of its content.
    std::vector<std::uint64_t> openSequences;
    bool ownsSequence = false;  ///< Its beginning opened a sequence, so its end closes one.
    bool ended = false;
    int openChildren = 0;
};

/// The owners of a page's marked content, by MCID.
using PageOwners = std::vector<ObjectRef>;

/// For a page, or else the owner of one annotation: none if that was withdrawn.
using ParentTreeEntry = std::variant<PageOwners, ObjectRef>;

}  // namespace inkwell
