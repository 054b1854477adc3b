// The appearances that the writer draws for annotations. Each is numbered among the document's
// form XObjects and written once, when an annotation dictionary first refers to it.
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

private:
    DocumentCore& core_;
    FormXObjects& forms_;
    std::map<int, AppearanceForm> appearances_;  ///< By form number.
    std::set<int> pending_;                      ///< Referred to and not yet written.
    std::set<int> written_;
};

}  // namespace inkwell
