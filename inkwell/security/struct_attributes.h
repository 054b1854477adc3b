// The attribute objects that structure elements can refer to.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <inkwell/tag_attributes.h>

#include "inkwell/core/document_core.h"

namespace inkwell {

/// A record is turned into its dictionary's text when it is loaded, and records with the same text
/// share one object. Each loader gives the handle.
class StructAttributes {
public:
    explicit StructAttributes(DocumentCore& core) : core_(core) {}

    unsigned LoadLayoutAttr_BLSE(const PL_MK_StdLayoutAttr_BlseTD& attributes);
    unsigned LoadLayoutAttr_ILSE(const PL_MK_StdLayoutAttr_IlseTD& attributes);
    unsigned LoadLayoutAttr_ILLUE(const PL_MK_StdLayoutAttr_IllueTD& attributes);
    unsigned LoadListAttr(const PL_MK_StdListAttrTD& attributes);
    unsigned LoadTblAttr(const PL_MK_StdTblAttrTD& attributes);

    /// The objects of those handles that name one. They will be written.
    std::vector<ObjectRef> use(std::span<const unsigned> handles);

    /// Writes the class map as the body of the current object, and the attribute objects in use.
    void writeClassMap() const;

private:
    struct AttrObjectEntry {
        std::string className;
        std::string text;
        ObjectRef object;  ///< None until an element refers to it.
    };

    unsigned load(const std::string& classPrefix,
                  const std::function<void(Dictionary&)>& writeEntries);

    DocumentCore& core_;
    std::vector<AttrObjectEntry> entries_;
    std::unordered_map<std::string, unsigned> handles_;  ///< By class prefix and text.
};

}  // namespace inkwell
