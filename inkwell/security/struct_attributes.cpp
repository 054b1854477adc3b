// The store of attribute objects, and list and table attributes.
#include "inkwell/security/struct_attributes.h"

#include "inkwell/core/name_table.h"
#include "inkwell/security/layout_attributes.h"

namespace inkwell {
namespace {

// Turns attribute structures into numbered, reusable PDF attribute objects. The Load methods pass
// load a function that writes their entries into a captured text, and equal texts under the same
// class prefix share one handle. use turns handles into object references, reserving an object
// number at first use. writeClassMap writes just the entries that have a number, so it has to run
// after the last use.
constexpr std::string_view kListNumberings[] = {"None",       "Disc",       "Circle",
                                                "Square",     "Decimal",    "UpperRoman",
                                                "LowerRoman", "UpperAlpha", "LowerAlpha"};
constexpr std::string_view kScopes[] = {"Row", "Column", "Both"};

}  // namespace

unsigned StructAttributes::LoadLayoutAttr_BLSE(const PL_MK_StdLayoutAttr_BlseTD& attributes) {
    return load("LayoutProp", [&](Dictionary& dictionary) {
        WriteBlockLayoutAttr(dictionary, attributes, core_.options);
    });
}

unsigned StructAttributes::LoadLayoutAttr_ILSE(const PL_MK_StdLayoutAttr_IlseTD& attributes) {
    return load("LayoutProp", [&](Dictionary& dictionary) {
        WriteInlineLayoutAttr(dictionary, attributes, core_.options);
    });
}

unsigned StructAttributes::LoadLayoutAttr_ILLUE(const PL_MK_StdLayoutAttr_IllueTD& attributes) {
    return load("IllustrationProp", [&](Dictionary& dictionary) {
        // The block part's placement decides for both parts; a placement in inlinePart has no say
        // in the choice.
        if (attributes.blockPart.common.placement == PL_PLACEMENT_BLOCK) {
            WriteBlockLayoutAttr(dictionary, attributes.blockPart, core_.options);
        } else {
            WriteInlineLayoutAttr(dictionary, attributes.inlinePart, core_.options);
        }
    });
}

unsigned StructAttributes::LoadListAttr(const PL_MK_StdListAttrTD& attributes) {
    return load("ListProp", [&](Dictionary& dictionary) {
        dictionary.name("O", "List");
        dictionary.name("ListNumbering", nameAt(kListNumberings, attributes.numbering));
    });
}

unsigned StructAttributes::LoadTblAttr(const PL_MK_StdTblAttrTD& attributes) {
    // A cell spans one row and one column at least.
    if (attributes.rowSpan < 1 || attributes.columnSpan < 1)
        throw WriteError(PL_ERR_INVALID_PARAMETER);
    return load("TableProp", [&](Dictionary& dictionary) {
        dictionary.name("O", "Table");
        dictionary.integer("RowSpan", attributes.rowSpan);
        dictionary.integer("ColSpan", attributes.columnSpan);
        dictionary.name("Scope", nameAt(kScopes, attributes.scope));
    });
}

unsigned StructAttributes::load(const std::string& classPrefix,
                                const std::function<void(Dictionary&)>& writeEntries) {
    std::string text;
    {
        // Locals are destroyed in reverse order, so the dictionary ends while the capture still
        // stands and its end is part of the text. If a writer throws, no entry has been stored and
        // no handle is used up.
        const ScopedCapture capture(core_.sink, text);
        auto dictionary = core_.tokens.dictionary();
        writeEntries(dictionary);
    }
    // The prefix is part of the key, so the same text under two prefixes makes two entries.
    // Handles count from 1 across all prefixes: with two entries stored, a new list text gets
    // handle 3 and the class name ListProp3.
    const auto [known, isNew] = handles_.try_emplace(classPrefix + text, entries_.size() + 1);
    const unsigned handle = known->second;
    if (isNew) entries_.push_back({classPrefix + std::to_string(handle), std::move(text), {}});
    return handle;
}

std::vector<ObjectRef> StructAttributes::use(std::span<const unsigned> handles) {
    std::vector<ObjectRef> objects;
    for (const unsigned handle : handles) {
        // Handles that are 0 or unknown are passed over, so the result can be shorter than the
        // input; a repeated handle gives the same reference again.
        if (handle == 0 || handle > entries_.size()) continue;
        ObjectRef& object = entries_[handle - 1].object;
        if (!object) object = core_.objects.NewObjectNumber();
        objects.push_back(object);
    }
    return objects;
}

void StructAttributes::writeClassMap() const {
    auto classMap = core_.tokens.dictionary();
    for (const AttrObjectEntry& entry : entries_) {
        if (!entry.object) continue;
        classMap.reference(entry.className, entry.object);
        core_.objects.write(ObjectKind::Catalog, entry.object,
                            [&] { core_.tokens.WriteRaw(entry.text); });
    }
}

}  // namespace inkwell
