// The document's form XObjects (ISO 32000-1, 8.10): the caller's forms and the appearances.
#pragma once

#include "inkwell/core/document_core.h"
#include "inkwell/graphics/handle_table.h"
#include "inkwell/graphics/open_contents.h"

namespace inkwell {

struct FormXObjectEntry {
    ObjectRef object;    ///< None while the form is being drawn.
    PF_RectangleTD box;  ///< All zero for an appearance.
};

/// Writes a /Matrix that maps `box` onto the unit square. Its numbers are tiny, so they are written
/// exactly whatever the document's precision.
void writeUnitSquareMatrix(Dictionary& form, const PF_RectangleTD& box);

/// An identifier that names no finished form gives PL_ERR_EMPTY_FORM.
class FormXObjects {
public:
    explicit FormXObjects(DocumentCore& core) : core_(core), open_(core.content) {}

    void BgnForm(const PF_RectangleTD& box);
    int EndForm();

    /// Scales the form's box onto a rectangle of the current content, in PDF's coordinates.
    void PutForm(int identifier, float x, float y, float width, float height);

    /// Gives an identifier to a form that its maker writes.
    int AddFormXObject(const FormXObjectEntry& form) { return registry_.add(form); }

    const FormXObjectEntry& GetFormInfo(int identifier) const;

    /// Writes a finished content as the body of an ObjectKind::Direct object. `addEntries` gets the
    /// Dictionary after /Resources and /BBox.
    template <class AddEntries>
    void WriteFormXObject(const ContentContext& content, const PF_RectangleTD& box,
                          AddEntries&& addEntries) {
        auto form = core_.tokens.dictionary();
        form.name("Type", "XObject");
        form.name("Subtype", "Form");
        content.resources.WriteResources(form.key("Resources"));
        form.rectangle("BBox", box);
        addEntries(form);
        core_.streams.WriteStream(form, content.bytes);
    }

private:
    struct OpenForm : ContentContext {
        using ContentContext::ContentContext;
        int identifier = 0;
    };

    DocumentCore& core_;
    OpenContents<OpenForm> open_;
    HandleTable<FormXObjectEntry, PL_ERR_EMPTY_FORM> registry_;
};

}  // namespace inkwell
