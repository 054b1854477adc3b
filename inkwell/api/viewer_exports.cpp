// The exports of inkwell/viewer.h.
#include <inkwell/viewer.h>

#include "inkwell/api/exported.h"

using namespace inkwell;

// Stores viewer settings in the catalog's settings, from which Catalog::WriteCatalog later writes
// them, so a later call replaces what an earlier one set. Named destinations go to the
// destinations part instead.
void pl_PutPageModeOpt(C_Pdf* pdf, PL_PageModeE mode) {
    exported(pdf, [&] { pdf->catalog.settings.PageModeOption = mode; });
}

void pl_PutPageLayoutOpt(C_Pdf* pdf, PL_PageLayoutE layout) {
    exported(pdf, [&] { pdf->catalog.settings.PageLayoutOption = layout; });
}

PL_ERROR pl_PutViewPreferences(C_Pdf* pdf, const PL_ViewPrefTD* preferences) {
    return exported(pdf, [&] {
        pdf->catalog.settings.ViewerPreferences = required(preferences);
        // The check is given no argument, so the new preferences have to be stored before it runs.
        pdf->conformance.pdfX.CheckPdfxViewPreferences();
    });
}

PL_ERROR pl_PutPageLabelOpt(C_Pdf* pdf, int pageIndex, PL_PageLabelE style, const char16_t* prefix,
                            int start) {
    return exported(pdf, [&] {
        // ISO 32000-1, table 159: numbering starts at 1 or above.
        if (start < 1) throw WriteError(PL_ERR_INVALID_PARAMETER);
        // A second label for the same index replaces the first. The index is not checked against
        // the pages here, since pages may still be added; WritePageLabels skips those out of
        // range.
        pdf->catalog.settings.pageLabels[pageIndex] = {style, UnicodeFromWide(prefix), start};
    });
}

void pl_PutOpenAction(C_Pdf* pdf, const PL_DestTD* destination) {
    exported(pdf, [&] {
        // A name from pl_PutOpenActionByName takes precedence over this destination when the
        // catalog is written, whichever call came first.
        pdf->catalog.settings.OpenActionDest =
            pdf->destinations.LoadDestination(required(destination));
    });
}

void pl_PutOpenActionByName(C_Pdf* pdf, const unsigned char* name) {
    exported(pdf, [&] { pdf->catalog.settings.OpenActionName = bytesFrom(&required(name)); });
}

PL_ERROR pl_SetNames(C_Pdf* pdf, const unsigned char* name, const PL_DestTD* destination) {
    return exported(pdf, [&] {
        pdf->destinations.SetNames(bytesFrom(&required(name)), required(destination));
    });
}
