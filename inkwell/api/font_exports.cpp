// The exports of inkwell/fonts.h.
#include <algorithm>

#include <inkwell/fonts.h>

#include "inkwell/api/exported.h"
#include "inkwell/core/precision.h"

using namespace inkwell;

PL_ERROR pl_PutEmbOpt(C_Pdf* pdf, const PL_EmbedOptionTD* options) {
    // The null test is inside the body, so a missing options pointer is recorded in the document
    // as well as returned.
    return exported(pdf, [&] {
        if (!options) throw WriteError(PL_ERR_EMPTY_POINTER);
        pdf->fonts.PutEmbOpt(*options);
    });
}

PL_ERROR pl_InitFonts(C_Pdf* pdf) {
    return exported(pdf, [&] { pdf->fonts.InitFonts(); });
}

PL_ERROR pl_FinishFonts(C_Pdf* pdf) {
    return exported(pdf, [&] {
        // What has been shown goes out in the fonts that showed it.
        pdf->content.flushPendingText();
        // Comes after the flush, because the pending text still needs the fonts that were selected
        // when it was shown.
        pdf->text.deselectFonts();
        // Fonts are finished only once the document is closed. In any other state the call just
        // flushes and deselects, and still returns PL_OK.
        if (pdf->output.state() == DocumentState::Closed) pdf->fonts.FinishFonts();
    });
}

void pl_PutEncodeOpt(C_Pdf* pdf, bool ownGlyphs) {
    // There is no error code to return, so a null document is ignored.
    if (pdf) pdf->fonts.setEncodeOption(ownGlyphs);
}

void pl_PutMissGlyphOpt(C_Pdf* pdf, bool fail) {
    if (pdf) pdf->fonts.options.MissingGlyphOption = fail;
}

void pl_GetMissGlyphChar(C_Pdf* pdf, char16_t* character) {
    // The character is left untouched if the document is null.
    if (pdf && character) *character = pdf->fonts.lastMissingGlyph().character;
}

void pl_GetCurAssignedFont(C_Pdf* pdf, char16_t* faceName) {
    if (!pdf || !faceName) return;
    const std::u16string& name = pdf->fonts.lastMissingGlyph().faceName;
    // One unit is kept back for the terminator, so a name of PL_FACE_NAME_SIZE units loses its
    // last one. The caller's buffer must hold PL_FACE_NAME_SIZE units.
    const std::size_t length = std::min<std::size_t>(name.size(), PL_FACE_NAME_SIZE - 1);
    std::copy_n(name.begin(), length, faceName);
    faceName[length] = u'\0';
}

PL_ERROR pl_SetObliqueSkew(C_Pdf* pdf, float skew) {
    return exported(pdf, [&] {
        // A refused value is caught before the assignment, so the earlier skew stays in force.
        if (!IsWritableReal(skew)) throw WriteError(PL_ERR_INVALID_PARAMETER);
        pdf->fonts.options.ObliqueSkew = skew;
    });
}

PL_ERROR pl_SetBoldRatio(C_Pdf* pdf, float ratio) {
    return exported(pdf, [&] {
        if (!IsWritableReal(ratio)) throw WriteError(PL_ERR_INVALID_PARAMETER);
        pdf->fonts.options.BoldRatio = ratio;
    });
}

void pl_SetExtraFontManager(C_Pdf* pdf, const qlf::FS_ExtraFontManager* manager) {
    if (pdf) pdf->fonts.setExtraFonts(manager);
}
