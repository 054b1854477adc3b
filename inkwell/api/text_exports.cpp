// The exports of inkwell/text.h.
#include <initializer_list>
#include <string_view>

#include <inkwell/text.h>

#include "inkwell/api/exported.h"
#include "inkwell/core/precision.h"

using namespace inkwell;

namespace {

std::u16string_view textOf(const char16_t* text) {
    if (!text) throw WriteError(PL_ERR_EMPTY_POINTER);
    return text;
}

/// Outside pages and forms there is no font to measure with, and the width stays as it was.
PL_ERROR measure(C_Pdf* pdf, const char16_t* text, float* width, TextKind kind) {
    return exported(pdf, [&] {
        if (!width) throw WriteError(PL_ERR_EMPTY_POINTER);
        const std::u16string_view units = textOf(text);
        if (!units.empty() && pdf->content.CurrentContext())
            *width = pdf->text.GetStringWidth(units, kind);
    });
}

}  // namespace

// A place, a matrix or a setting that readers cannot hold would spoil every later move of the
// text, so it is refused by the call that gives it.

PL_ERROR pl_SetFont(C_Pdf* pdf, const PL_FontTD* font) {
    return exported(pdf, [&] {
        if (!font) throw WriteError(PL_ERR_EMPTY_POINTER);
        if (!IsWritableFont(*font)) throw WriteError(PL_ERR_INVALID_PARAMETER);
        pdf->text.SelectFont(PF_FontTD::FromApiFont(*font));
    });
}

PL_ERROR pl_SetTextParas(C_Pdf* pdf, PL_OperatorE parameter, float value) {
    return exported(pdf, [&] {
        RequireWritableReals({value});
        pdf->text.SetTextParameter(parameter, value);
    });
}

PL_ERROR pl_SetWriteDirect(C_Pdf* pdf, PL_TxtWrtModeE mode, bool flip) {
    return exported(pdf, [&] { pdf->text.SetWriteDirect(mode, flip); });
}

PL_ERROR pl_SetTm(C_Pdf* pdf, float a, float b, float c, float d, float e, float f) {
    return exported(pdf, [&] {
        const float pageF = pdf->pages.FlipY(f);
        RequireWritableReals({a, b, c, d, e, f, pageF});
        pdf->text.SetTm({a, b, c, d, e, pageF});
    });
}

PL_ERROR pl_TextTo(C_Pdf* pdf, float x, float y) {
    return exported(pdf, [&] {
        // Mirrored text space runs its y axis down the page.
        const float pageY = pdf->pages.FlipY(y);
        RequireWritableReals({x, y, pageY});
        pdf->text.SetTextPosition(x, pdf->text.isFlipped() ? -pageY : pageY);
    });
}

PL_ERROR pl_NextLine(C_Pdf* pdf) {
    return exported(pdf, [&] { pdf->text.NextLine(); });
}

// An empty text shows nothing, and so needs no font and writes no setting.

PL_ERROR pl_ShowTextU(C_Pdf* pdf, const char16_t* text) {
    return exported(pdf, [&] {
        if (const std::u16string_view units = textOf(text); !units.empty())
            pdf->text.ShowTextUnicode(units);
    });
}

PL_ERROR pl_ShowTextU2(C_Pdf* pdf, const char16_t* text, const char16_t* display,
                       const PL_StrMapTD& map) {
    return exported(pdf, [&] {
        const std::u16string_view units = textOf(text), shown = textOf(display);
        if (!units.empty() && !shown.empty()) pdf->text.ShowTextU2(units, shown, map);
    });
}

PL_ERROR pl_ShowTextGI(C_Pdf* pdf, const icu::UnicodeString& glyphIndices) {
    return exported(pdf, [&] {
        pdf->text.ShowTextGIString(std::u16string_view(
            glyphIndices.getBuffer(), static_cast<std::size_t>(glyphIndices.length())));
    });
}

PL_ERROR pl_ShowTextGI(C_Pdf* pdf, const char16_t* text, const PL_GStrTD& glyphs,
                       const PL_StrMapTD& map) {
    return exported(pdf, [&] {
        if (const std::u16string_view units = textOf(text); !units.empty())
            pdf->text.ShowTextGI(units, glyphs, map);
    });
}

PL_ERROR pl_GetStrWidthU(C_Pdf* pdf, const char16_t* text, float* width) {
    return measure(pdf, text, width, TextKind::Unicode);
}

PL_ERROR pl_GetStrWidthU2(C_Pdf* pdf, const char16_t* display, float* width) {
    return measure(pdf, display, width, TextKind::Display);
}

PL_ERROR pl_GetCharWidth(C_Pdf* pdf, char16_t character, float* width) {
    return exported(pdf, [&] {
        if (!width) throw WriteError(PL_ERR_EMPTY_POINTER);
        if (pdf->content.CurrentContext()) *width = pdf->text.GetCharWidth(character);
    });
}
