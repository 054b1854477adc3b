// Form XObjects: drawings that are recorded once and placed any number of times.
#pragma once

#include <inkwell/types.h>

/// All that is drawn until pl_EndForm goes into the form, clipped to `box` and in PDF's own
/// coordinates. The document must be open, but no page need be. Forms and patterns may nest.
/// A box without area gives PL_ERR_EMPTY_FORM.
TABULON_API PL_ERROR pl_BgnForm(C_Pdf* pdf, const PL_RectangleTD& box);

/// Writes the form and gives its handle.
TABULON_API PL_ERROR pl_EndForm(C_Pdf* pdf, int& handle);

/// Scales the form's box onto the rectangle that extends up and right from (x, y). What the form
/// does not set itself, such as a colour, it takes from the place where it is put.
TABULON_API PL_ERROR pl_PutForm(C_Pdf* pdf, int handle, float x, float y, float width,
                                float height);
