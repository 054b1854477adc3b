// The exports of inkwell/annotations.h.
#include <inkwell/annotations.h>

#include "inkwell/api/exported.h"

using namespace inkwell;

PL_ERROR pl_Annot_Bgn(C_Pdf* pdf, PL_AnnotTypeE kind, int page, unsigned element) {
    return exported(pdf, [&] { pdf->annotations.Bgn(kind, page, element); });
}

PL_ERROR pl_Annot_SetCommData(C_Pdf* pdf, const PL_CommDataTD* data) {
    return exported(pdf, [&] { pdf->annotations.SetCommData(required(data)); });
}

void pl_Annot_End(C_Pdf* pdf) {
    exported(pdf, [&] { pdf->annotations.End(); });
}

PL_ERROR pl_Annot_SetLinkSrc(C_Pdf* pdf, const char16_t* name) {
    return exported(pdf, [&] { pdf->annotations.AnnotSetLinkSrc(name); });
}

PL_ERROR pl_Annot_SetLinkDest(C_Pdf* pdf, const PL_AtLinkDestTD* target) {
    return exported(pdf, [&] { pdf->annotations.AnnotSetLinkDest(required(target)); });
}

PL_ERROR pl_Annot_SetLinkDestByActHandle(C_Pdf* pdf, const PL_AtLinkDestActionTD& target) {
    return exported(pdf, [&] { pdf->annotations.AnnotSetLinkDestByActHandle(target); });
}

PL_ERROR pl_Annot_SetLinkByActHandle(C_Pdf* pdf, const unsigned& action) {
    return exported(pdf, [&] { pdf->annotations.AnnotSetLinkByActHandle(action); });
}

PL_ERROR pl_Annot_SetLinkOther(C_Pdf* pdf, const char16_t* target, PL_LinkTypeE type,
                               PL_NewWindowE newWindow) {
    return exported(pdf, [&] { pdf->annotations.AnnotSetLinkOther(target, type, newWindow); });
}

PL_ERROR pl_Annot_SetLocalLink(C_Pdf* pdf, const unsigned char* name,
                               const PL_DestTD* destination) {
    return exported(pdf, [&] { pdf->annotations.AnnotSetLocalLink(name, destination); });
}

PL_ERROR pl_Annot_SetRemoteLink(C_Pdf* pdf, const char16_t* file, const unsigned char* name,
                                const PL_DestTD* destination, PL_NewWindowE newWindow) {
    return exported(
        pdf, [&] { pdf->annotations.AnnotSetRemoteLink(file, name, destination, newWindow); });
}

PL_ERROR pl_Annot_SetText(C_Pdf* pdf, const PL_AtTextTD* text, const PL_MarkupDataTD* markup) {
    return exported(pdf,
                    [&] { pdf->annotations.AnnotSetIcon(PL_ANNOT_TEXT, required(text), markup); });
}

PL_ERROR pl_Annot_SetStamp(C_Pdf* pdf, const PL_AtRStampTD* stamp, const PL_MarkupDataTD* markup) {
    return exported(
        pdf, [&] { pdf->annotations.AnnotSetIcon(PL_ANNOT_STAMP, required(stamp), markup); });
}

PL_ERROR pl_Annot_SetLine(C_Pdf* pdf, const PL_AtLineTD* line, const PL_MarkupDataTD* markup) {
    return exported(pdf, [&] { pdf->annotations.AnnotSetLine(required(line), markup); });
}

PL_ERROR pl_Annot_SetSquare(C_Pdf* pdf, const PL_AtSquareTD* square,
                            const PL_MarkupDataTD* markup) {
    return exported(
        pdf, [&] { pdf->annotations.AnnotSetShape(PL_ANNOT_SQUARE, required(square), markup); });
}

PL_ERROR pl_Annot_SetCirle(C_Pdf* pdf, const PL_AtCircleTD* circle, const PL_MarkupDataTD* markup) {
    return exported(
        pdf, [&] { pdf->annotations.AnnotSetShape(PL_ANNOT_CIRCLE, required(circle), markup); });
}

PL_ERROR pl_Annot_SetPolyLine(C_Pdf* pdf, const PL_AtPolylineTD* polyline,
                              const PL_MarkupDataTD* markup) {
    return exported(pdf, [&] { pdf->annotations.AnnotSetPolyLine(required(polyline), markup); });
}

PL_ERROR pl_Annot_SetPolygon(C_Pdf* pdf, const PL_AtPolygonTD* polygon,
                             const PL_MarkupDataTD* markup) {
    return exported(pdf, [&] { pdf->annotations.AnnotSetPolygon(required(polygon), markup); });
}

PL_ERROR pl_Annot_SetCaret(C_Pdf* pdf, const PL_AtCaretTD* caret, const PL_MarkupDataTD* markup) {
    return exported(pdf, [&] { pdf->annotations.AnnotSetCaret(required(caret), markup); });
}

PL_ERROR pl_Annot_SetInk(C_Pdf* pdf, const PL_AtInkTD* ink, const PL_MarkupDataTD* markup) {
    return exported(pdf, [&] { pdf->annotations.AnnotSetInk(required(ink), markup); });
}

PL_ERROR pl_Annot_SetHighlight(C_Pdf* pdf, const PL_AtHighLTD* quads,
                               const PL_MarkupDataTD* markup) {
    return exported(pdf, [&] {
        pdf->annotations.AnnotSetTextMarkup(PL_ANNOT_HIGHLIGHT, required(quads), markup);
    });
}

PL_ERROR pl_Annot_SetStrike(C_Pdf* pdf, const PL_AtStrikeTD* quads, const PL_MarkupDataTD* markup) {
    return exported(pdf, [&] {
        pdf->annotations.AnnotSetTextMarkup(PL_ANNOT_STRIKE_OUT, required(quads), markup);
    });
}

PL_ERROR pl_Annot_SetUnderline(C_Pdf* pdf, const PL_AtUnderLTD* quads,
                               const PL_MarkupDataTD* markup) {
    return exported(pdf, [&] {
        pdf->annotations.AnnotSetTextMarkup(PL_ANNOT_UNDERLINE, required(quads), markup);
    });
}

PL_ERROR pl_Annot_SetSquiggly(C_Pdf* pdf, const PL_AtSquigglyTD* quads,
                              const PL_MarkupDataTD* markup) {
    return exported(pdf, [&] {
        pdf->annotations.AnnotSetTextMarkup(PL_ANNOT_SQUIGGLY, required(quads), markup);
    });
}

PL_ERROR pl_Annot_SetAttFile(C_Pdf* pdf, const PL_AtFAttcTD* file, const PL_MarkupDataTD* markup) {
    return exported(pdf, [&] { pdf->annotations.AnnotSetAttFile(required(file), markup); });
}

PL_ERROR pl_Annot_SetSound(C_Pdf* pdf, const PL_AtSoundTD* sound, const PL_MarkupDataTD* markup) {
    return exported(pdf, [&] { pdf->annotations.AnnotSetSound(required(sound), markup); });
}

PL_ERROR pl_Annot_SetMovie(C_Pdf* pdf, const PL_AtMovieTD* movie) {
    return exported(pdf, [&] { pdf->annotations.AnnotSetMovie(required(movie)); });
}

PL_ERROR pl_Annot_SetFText(C_Pdf* pdf, const PL_AtFTextTD* text, const PL_MarkupDataTD* markup) {
    return exported(pdf, [&] { pdf->annotations.AnnotSetFText(required(text), markup); });
}

PL_ERROR pl_Annot_SetPopUp(C_Pdf* pdf, const PL_AtPopUpTD* popup,
                           const PL_PopUpContentTD* contents) {
    return exported(pdf, [&] { pdf->annotations.AnnotSetPopUp(required(popup), contents); });
}
