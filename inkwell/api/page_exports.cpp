// The exports of inkwell/pages.h.
#include <inkwell/pages.h>

#include "inkwell/api/exported.h"

using namespace inkwell;

namespace {

PL_ERROR setOffset(C_Pdf* pdf, PL_PageBoxModeE box, const Margins& margins, PL_BoxObjE owner) {
    // Shared by the four offset functions, which differ only in the box they name. The owner is
    // passed on as given.
    return exported(pdf, [&] { pdf->pages.setOffset(box, margins, owner); });
}

}  // namespace

PL_ERROR pl_CreatePage(C_Pdf* pdf) {
    // The page is opened by this call and ended by pl_ClosePage; the state between the two is kept
    // in pdf->pages.
    return exported(pdf, [&] { pdf->pages.CreatePage(); });
}

PL_ERROR pl_ClosePage(C_Pdf* pdf, bool keepAnnotations) {
    return exported(pdf, [&] { pdf->pages.ClosePage(keepAnnotations); });
}

PL_ERROR pl_CreatePages(C_Pdf* pdf) {
    return exported(pdf, [&] { pdf->pages.CreatePages(); });
}

PL_ERROR pl_ClosePages(C_Pdf* pdf) {
    return exported(pdf, [&] { pdf->pages.ClosePages(); });
}

PL_ERROR pl_SetPagePaper(C_Pdf* pdf, float width, float height) {
    return exported(pdf, [&] { pdf->pages.setPaper(width, height); });
}

PL_ERROR pl_SetBoundingBox(C_Pdf* pdf, float x, float y, float width, float height,
                           PL_PageBoxModeE box) {
    // The caller gives a corner and a size, but setBox takes two corners. For x 10, y 20, width
    // 100 and height 50 the box is 10, 20, 110, 70. The y values are not flipped here.
    return exported(pdf, [&] { pdf->pages.setBox(box, {x, y, x + width, y + height}); });
}

PL_ERROR pl_SetCropOffset(C_Pdf* pdf, float top, float right, float bottom, float left,
                          PL_BoxObjE owner) {
    // The braces fill Margins by position, so the order top, right, bottom, left must match its
    // fields. Swapping two of them would still compile.
    return setOffset(pdf, PL_BOX_CROP, {top, right, bottom, left}, owner);
}

PL_ERROR pl_SetBleedOffset(C_Pdf* pdf, float top, float right, float bottom, float left,
                           PL_BoxObjE owner) {
    return setOffset(pdf, PL_BOX_BLEED, {top, right, bottom, left}, owner);
}

PL_ERROR pl_SetArtOffset(C_Pdf* pdf, float top, float right, float bottom, float left,
                         PL_BoxObjE owner) {
    // The margins are in the same order as for the crop box; only the box constant differs.
    return setOffset(pdf, PL_BOX_ART, {top, right, bottom, left}, owner);
}

PL_ERROR pl_SetTrimOffset(C_Pdf* pdf, float top, float right, float bottom, float left,
                          PL_BoxObjE owner) {
    return setOffset(pdf, PL_BOX_TRIM, {top, right, bottom, left}, owner);
}
