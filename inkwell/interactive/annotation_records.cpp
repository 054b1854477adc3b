// Annotation records.
#include "inkwell/interactive/annotation_records.h"

#include <cmath>

#include "inkwell/core/error.h"

namespace inkwell {

At_BorderTD At_BorderTD::FromApiBorder(PL_BorderStyleE style, float width,
                                       const PL_LinePatternTD& dash, PrecisionLevel precision) {
    At_BorderTD border{style, width, DashPattern::FromApiPattern(dash)};
    // The count is tested on the caller's pattern, the dash on the converted one. A width of 0
    // passes and -0.5 throws; nothing is returned on a refusal, so setters that call this before
    // touching the record leave it unchanged.
    if (!std::isfinite(width) || !IsWritableReal(width) || width < 0 || dash.count < 0 ||
        !border.dash.isDrawable(precision))
        throw WriteError(PL_ERR_INVALID_PARAMETER);
    return border;
}

// The alternative chosen here is the one that the setters and the writer fetch with std::get,
// which throws for any other. A new kind with data of its own needs a case here.
AnnotKindData kindDataOf(PL_AnnotTypeE kind) {
    switch (kind) {
    case PL_ANNOT_LINK: return LinkData();
    case PL_ANNOT_LINE: return LineData();
    case PL_ANNOT_SQUARE:
    case PL_ANNOT_CIRCLE: return ShapeData();
    case PL_ANNOT_POLY_LINE: return PolyLineData();
    case PL_ANNOT_POLYGON: return PolygonData();
    case PL_ANNOT_CARET: return CaretData();
    case PL_ANNOT_INK: return InkData();
    case PL_ANNOT_STRIKE_OUT:
    case PL_ANNOT_HIGHLIGHT:
    case PL_ANNOT_UNDERLINE:
    case PL_ANNOT_SQUIGGLY: return TextMarkupData();
    case PL_ANNOT_POPUP: return PopupData();
    case PL_ANNOT_FREE_TEXT: return FreeTextData();
    case PL_ANNOT_SOUND: return SoundData();
    case PL_ANNOT_MOVIE: return MovieData();
    case PL_ANNOT_FILE_ATTACHMENT: return FileAttachmentData();
    // Their icon name is kept in the record itself, so they need no data.
    case PL_ANNOT_TEXT:
    case PL_ANNOT_STAMP: break;
    }
    return std::monostate();
}

}  // namespace inkwell
