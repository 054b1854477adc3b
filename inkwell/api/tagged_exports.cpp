// The exports of inkwell/tagged.h and inkwell/tag_attributes.h.
#include <inkwell/tag_attributes.h>
#include <inkwell/tagged.h>

#include "inkwell/api/exported.h"

using namespace inkwell;

namespace {

// Passes tagging calls on to the document's structure tree. Apart from the two setters, the
// exports run through whenTagged, which asks acceptsTags() at each call and otherwise skips the
// work without raising an error, leaving an output handle unwritten. Attribute loaders yield
// handles, which pl_BgnMKContent takes as an array, so attributes are loaded before the element
// that uses them.
template <class Body>
PL_ERROR whenTagged(C_Pdf* pdf, Body body) {
    return exported(pdf, [&] {
        if (pdf->structure.acceptsTags()) body(pdf->structure);
    });
}

}  // namespace

// The mode lives in the document options, where the catalog also reads it to decide on its Lang
// entry. The result of exported is dropped, so a caller learns of no failure.
void pl_SetTaggedPdfMode(C_Pdf* pdf, bool tagged) {
    exported(pdf, [&] { pdf->options.TaggedPdfMode = tagged; });
}

// Bypasses whenTagged, so the action can be chosen before the document accepts tags.
PL_ERROR pl_SetTaggedPdfOpt(C_Pdf* pdf, PL_InvalidTaggedPDFActionE action) {
    return exported(pdf, [&] { pdf->structure.TaggedPdfOption = action; });
}

PL_ERROR pl_BgnMKContent(C_Pdf* pdf, const PL_MK_StdElemTD& element,
                         const PL_MK_SAHandleArrayTD& attributes, unsigned& handle) {
    return whenTagged(pdf, [&](StructTree& tree) {
        // A null array with count 0 means no attributes, while a null array with count 2 throws
        // before the element is begun. A negative count with a real pointer is treated as empty.
        // None of this is checked when tags are not accepted.
        handle = tree.BgnMKContent(element, requiredArray(attributes.handles, attributes.count));
    });
}

PL_ERROR pl_EndMKContent(C_Pdf* pdf, unsigned handle) {
    return whenTagged(pdf, [&](StructTree& tree) { tree.EndMKContent(handle); });
}

PL_ERROR pl_BgnMKContentLeaf(C_Pdf* pdf, unsigned handle) {
    return whenTagged(pdf, [&](StructTree& tree) { tree.BgnMKContentLeaf(handle); });
}

PL_ERROR pl_EndMKContentLeaf(C_Pdf* pdf, unsigned handle) {
    return whenTagged(pdf, [&](StructTree& tree) { tree.EndMKContentLeaf(handle); });
}

PL_ERROR pl_ActivateMKElement(C_Pdf* pdf, unsigned handle) {
    return whenTagged(pdf, [&](StructTree& tree) { tree.ActivateMKElement(handle); });
}

PL_ERROR pl_LoadLayoutAttr_BLSE(C_Pdf* pdf, const PL_MK_StdLayoutAttr_BlseTD& attributes,
                                unsigned& handle) {
    return whenTagged(
        pdf, [&](StructTree& tree) { handle = tree.attributes.LoadLayoutAttr_BLSE(attributes); });
}

PL_ERROR pl_LoadLayoutAttr_ILSE(C_Pdf* pdf, const PL_MK_StdLayoutAttr_IlseTD& attributes,
                                unsigned& handle) {
    return whenTagged(
        pdf, [&](StructTree& tree) { handle = tree.attributes.LoadLayoutAttr_ILSE(attributes); });
}

PL_ERROR pl_LoadLayoutAttr_ILLUE(C_Pdf* pdf, const PL_MK_StdLayoutAttr_IllueTD& attributes,
                                 unsigned& handle) {
    return whenTagged(
        pdf, [&](StructTree& tree) { handle = tree.attributes.LoadLayoutAttr_ILLUE(attributes); });
}

PL_ERROR pl_LoadListAttr(C_Pdf* pdf, const PL_MK_StdListAttrTD& attributes, unsigned& handle) {
    return whenTagged(pdf,
                      [&](StructTree& tree) { handle = tree.attributes.LoadListAttr(attributes); });
}

PL_ERROR pl_LoadTblAttr(C_Pdf* pdf, const PL_MK_StdTblAttrTD& attributes, unsigned& handle) {
    return whenTagged(pdf,
                      [&](StructTree& tree) { handle = tree.attributes.LoadTblAttr(attributes); });
}
