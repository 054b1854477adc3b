// Which objects an imported page needs.
#pragma once

#include <pagewalker/page_importer.h>

namespace VELLUM {

using Renumbering = std::map<ObjectKey, ObjectKey>;

inline ObjectKey keyOf(CObjRef reference) {
    return {reference.number, reference.generation};
}

// Entries that lead from a resource back into the source's pages, and would bring all of them.
bool isLeftBehind(const DictionaryEntry& entry);

// The objects that can be reached from `resources` without passing one that is already imported.
// The resource dictionary itself is among them only if one of them refers to it.
std::map<ObjectKey, const CObj*> collectPageObjects(const CObj& resources,
                                                    const Renumbering& imported);

}  // namespace VELLUM
