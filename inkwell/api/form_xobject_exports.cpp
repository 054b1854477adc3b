// The exports of inkwell/form_xobjects.h.
#include <inkwell/form_xobjects.h>

#include "inkwell/api/exported.h"

using namespace inkwell;

PL_ERROR pl_BgnForm(C_Pdf* pdf, const PL_RectangleTD& box) {
    return exported(pdf, [&] { pdf->formXObjects.BgnForm(PF_RectangleTD::FromApiRectangle(box)); });
}

PL_ERROR pl_EndForm(C_Pdf* pdf, int& handle) {
    // The handle is the one pl_PutForm takes. It is set only if EndForm succeeds.
    return exported(pdf, [&] { handle = pdf->formXObjects.EndForm(); });
}

PL_ERROR pl_PutForm(C_Pdf* pdf, int handle, float x, float y, float width, float height) {
    // Only the position is flipped; width and height are passed as given.
    return exported(
        pdf, [&] { pdf->formXObjects.PutForm(handle, x, pdf->pages.FlipY(y), width, height); });
}
