// Which objects an imported page needs.
#include "pagewalker/objects/import/page_objects.h"

namespace VELLUM {

bool isLeftBehind(const DictionaryEntry& entry) {
    return entry.value.isReference() &&
           (entry.key == "Annots" || entry.key == "Contents" || entry.key == "Parent");
}

std::map<ObjectKey, const CObj*> collectPageObjects(const CObj& resources,
                                                    const Renumbering& imported) {
    std::map<ObjectKey, const CObj*> needed;
    std::vector<const CObj*> pending{&resources};
    while (!pending.empty()) {
        const CObj& value = *pending.back();
        pending.pop_back();
        if (value.isReference()) {
            const ObjectKey key = keyOf(value.reference());
            if (!imported.contains(key) && needed.try_emplace(key, &value.resolved()).second)
                pending.push_back(&value.resolved());
        }
        for (const CObj& item : value.items()) pending.push_back(&item);
        for (const DictionaryEntry& entry : value.entries())
            if (!isLeftBehind(entry)) pending.push_back(&entry.value);
    }
    return needed;
}

}  // namespace VELLUM
