// The exports of inkwell/patterns.h.
#include <memory>
#include <utility>

#include <inkwell/patterns.h>

#include "inkwell/api/exported.h"

using namespace inkwell;

// Passes the calls for functions, shadings and patterns on to the parts of the document that keep
// them. A function starts as a template that the caller owns: pl_InitFunction allocates it,
// pl_CreateFunction turns it into a handle, and pl_FreeFunction destroys it. A tiling pattern gets
// its handle only from pl_EndPattern1, after pl_BgnPattern1.
PL_ERROR pl_InitFunction(C_Pdf* pdf, PL_FunTypeE type, int inputs, int outputs,
                         PL_FunctionTD** function) {
    return exported(pdf, [&] {
        // Cleared first, so the caller holds null if building the template throws.
        required(function) = nullptr;
        *function = std::make_unique<FunctionTemplate>(type, inputs, outputs).release();
    });
}

PL_ERROR pl_CreateFunction(C_Pdf* pdf, const PL_FunctionTD* function, int& handle) {
    return exported(pdf, [&] { handle = pdf->functions.CreateFunction(required(function)); });
}

PL_ERROR pl_FreeFunction(C_Pdf* /*pdf*/, PL_FunctionTD** function) {
    if (!function) return PL_OK;
    // The cast restores the type that pl_InitFunction allocated, so the delete matches the
    // allocation. Exchanging in null makes a repeated call do nothing.
    const std::unique_ptr<FunctionTemplate> owned(
        static_cast<FunctionTemplate*>(std::exchange(*function, nullptr)));
    return PL_OK;
}

PL_ERROR pl_CreateShading(C_Pdf* pdf, const PL_ShadingTD* shading, int& handle) {
    return exported(pdf, [&] { handle = pdf->shadings.CreateShading(required(shading)); });
}

PL_ERROR pl_Shading(C_Pdf* pdf, int handle) {
    return exported(pdf, [&] { pdf->shadings.paint(handle); });
}

PL_ERROR pl_BgnPattern1(C_Pdf* pdf, PL_Pattern1TD* pattern) {
    return exported(pdf, [&] { pdf->patterns.BgnPattern1(required(pattern)); });
}

PL_ERROR pl_EndPattern1(C_Pdf* pdf, PL_Pattern1TD* pattern, int& handle) {
    return exported(pdf, [&] { handle = pdf->patterns.EndPattern1(required(pattern)); });
}

PL_ERROR pl_CreatePattern2(C_Pdf* pdf, const PL_Pattern2TD* pattern, int& handle) {
    return exported(pdf, [&] { handle = pdf->patterns.CreatePattern2(required(pattern)); });
}

PL_ERROR pl_SetPattern(C_Pdf* pdf, int handle, PL_OperatorE op, const PL_ColorTD* color) {
    return exported(pdf, [&] { pdf->patterns.SetPattern(handle, op, color); });
}
