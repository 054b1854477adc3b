// The exports of inkwell/forms.h.
#include <inkwell/forms.h>

#include "inkwell/api/exported.h"

using namespace inkwell;

PL_ERROR pl_AcroForm_LoadTextField(C_Pdf* pdf, const PL_WCommDataTD& common,
                                   const PL_TextFieldTD& field, unsigned& handle) {
    // The handle is assigned only after the field has been loaded; after a failure it keeps the
    // value the caller gave it.
    return exported(pdf, [&] { handle = pdf->forms.LoadTextField(common, field); });
}

PL_ERROR pl_AcroForm_LoadRadioCheckButton(C_Pdf* pdf, const PL_WCommDataTD& common,
                                          const PL_RadioChkBtnTD& field, unsigned& handle) {
    return exported(pdf, [&] { handle = pdf->forms.LoadRadioCheckButton(common, field); });
}

PL_ERROR pl_AcroForm_LoadPushButton(C_Pdf* pdf, const PL_WCommDataTD& common,
                                    const PL_PushBtnTD& field, unsigned& handle) {
    // Both descriptions are references and are not checked for null here; only the document
    // pointer is.
    return exported(pdf, [&] { handle = pdf->forms.LoadPushButton(common, field); });
}

PL_ERROR pl_AcroForm_LoadChoiceField(C_Pdf* pdf, const PL_WCommDataTD& common,
                                     const PL_ChoiceFieldTD& field, unsigned& handle) {
    return exported(pdf, [&] { handle = pdf->forms.LoadChoiceField(common, field); });
}

PL_ERROR pl_AcroForm_LoadFormGroup(C_Pdf* pdf, const PL_FormGroupTD& group, unsigned& handle) {
    // A group takes no common widget data, unlike the fields above, but its handle comes back in
    // the same way.
    return exported(pdf, [&] { handle = pdf->forms.LoadFormGroup(group); });
}

PL_ERROR pl_AcroForm_Set(C_Pdf* pdf, unsigned field, unsigned parent, int page, unsigned element) {
    // Returns no new handle: the numbers are passed on unchanged, and what AcroFormSet throws as a
    // WriteError becomes the returned code.
    return exported(pdf, [&] { pdf->forms.AcroFormSet(field, parent, page, element); });
}
