// Writes the finished structure tree.
#pragma once

#include <deque>
#include <vector>

#include "inkwell/core/document_core.h"
#include "inkwell/security/struct_attributes.h"
#include "inkwell/security/struct_element.h"

namespace inkwell {

struct Structure {
    const std::deque<StructElement>& elements;
    const std::vector<ParentTreeEntry>& parentTree;
    const StructAttributes& attributes;
    bool hasDocumentElement;
};

/// Writes the catalog's /MarkInfo and /StructTreeRoot with everything below it.
void writeStructure(DocumentCore& core, const Structure& structure, Dictionary& catalog);

}  // namespace inkwell
