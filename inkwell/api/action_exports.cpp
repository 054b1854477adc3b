// The exports of inkwell/actions.h.
#include <inkwell/actions.h>

#include "inkwell/api/exported.h"

using namespace inkwell;

namespace {

template <class Record>
PL_ERROR createAction(C_Pdf* pdf, const Record& action, unsigned& handle) {
    return exported(pdf,
                    [&] { handle = pdf->actions.add(LoadAction(*pdf, pdf->conformance, action)); });
}

}  // namespace

PL_ERROR pl_Action_CreateUri(C_Pdf* pdf, const PL_ActionUriTD& action, unsigned& handle) {
    return createAction(pdf, action, handle);
}

PL_ERROR pl_Action_CreateGoto(C_Pdf* pdf, const PL_ActionGotoTD& action, unsigned& handle) {
    return createAction(pdf, action, handle);
}

PL_ERROR pl_Action_CreateGotoR(C_Pdf* pdf, const PL_ActionGotoRTD& action, unsigned& handle) {
    return createAction(pdf, action, handle);
}

PL_ERROR pl_Action_CreateNamed(C_Pdf* pdf, const PL_ActionNamedTD& action, unsigned& handle) {
    return createAction(pdf, action, handle);
}

PL_ERROR pl_Action_CreateJavaScript(C_Pdf* pdf, const PL_ActionJspTD& action, unsigned& handle) {
    return createAction(pdf, action, handle);
}

PL_ERROR pl_Action_CreateImpData(C_Pdf* pdf, const PL_ActionImpDataTD& action, unsigned& handle) {
    return createAction(pdf, action, handle);
}

PL_ERROR pl_Action_CreateSound(C_Pdf* pdf, const PL_ActionSoundTD& action, unsigned& handle) {
    return createAction(pdf, action, handle);
}

PL_ERROR pl_Action_CreateMovie(C_Pdf* pdf, const PL_ActionMovieTD& action, unsigned& handle) {
    return createAction(pdf, action, handle);
}

PL_ERROR pl_Action_CreateLaunch(C_Pdf* pdf, const PL_ActionLaunchTD& action, unsigned& handle) {
    return createAction(pdf, action, handle);
}

PL_ERROR pl_Action_CreateSHField(C_Pdf* pdf, const PL_ActionSHFieldTD& action, unsigned& handle) {
    return createAction(pdf, action, handle);
}

PL_ERROR pl_Action_CreateSubmitForm(C_Pdf* pdf, const PL_ActionSubmitFormTD& action,
                                    unsigned& handle) {
    return createAction(pdf, action, handle);
}

PL_ERROR pl_Action_CreateResetForm(C_Pdf* pdf, const PL_ActionResetFormTD& action,
                                   unsigned& handle) {
    return createAction(pdf, action, handle);
}

PL_ERROR pl_Action_CreateThread(C_Pdf* pdf, const PL_ActionThreadTD& action, unsigned& handle) {
    return createAction(pdf, action, handle);
}

PL_ERROR pl_Action_AddAction(C_Pdf* pdf, unsigned root, unsigned under, unsigned child) {
    return exported(pdf, [&] {
        pdf->conformance.pdfX.CheckPdfxAction();
        pdf->actions.AddAction(root, under, child);
    });
}

void pl_PutOpenActionByHandle(C_Pdf* pdf, unsigned handle) {
    exported(pdf, [&] {
        // An unknown handle is refused here, and the open action stays as it was, rather than
        // failing the close of the document.
        pdf->actions.UseAction(handle);
        pdf->actions.OpenActionHandle = handle;
    });
}
