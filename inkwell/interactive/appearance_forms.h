// The appearances that the writer draws for annotations. Each is numbered among the document's
// form XObjects and written once: with the page whose annotation first refers to it, or at the
// latest when the document closes, since the caller may place it as any other form.
#pragma once

#include <map>
#include <set>

#include "inkwell/graphics/form_xobjects.h"
#include "inkwell/interactive/annotation_records.h"

namespace inkwell {

class AppearanceForms {
public:
    AppearanceForms(DocumentCore& core, FormXObjects& forms) : core_(core), forms_(forms) {}

    /// The form's number among the document's forms; its object is reserved now.
    int RegisterAppearanceForm(AppearanceForm form);

    /// The object of a registered form, which the next WritePendingAppearanceForms writes.
    ObjectRef GetAppearanceReference(int number);

    /// Writes, in number order, the forms referred to since the last call.
    void WritePendingAppearanceForms();

    /// Writes, in number order, every form not written yet.
    void WriteRemainingAppearanceForms();

private:
    DocumentCore& core_;
    FormXObjects& forms_;
    void WriteAppearanceForm(int number);

    std::map<int, AppearanceForm> appearances_;  ///< By form number; those not written yet.
    std::set<int> pending_;                      ///< Referred to and not yet written.
};

}  // namespace inkwell
