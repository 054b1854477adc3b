// The selected page of a file opened for import, and its boxes.
#include "inkwell/import/imported_file.h"

using namespace inkwell;

namespace {

using VELLUM::EBox;

constexpr std::size_t kDefaultBox = 5;

// The importer's kind of box for each of the slots of C_ImpPdf::boxes.
constexpr std::array kBoxKinds = {EBox::Media, EBox::Crop, EBox::Bleed,
                                  EBox::Trim,  EBox::Art,  EBox::Effective};

// The importer's option for each box mode; it serves only the importer's own size queries.
constexpr std::array kBoxOptions = {EBox::Media, EBox::Crop,  EBox::Bleed, EBox::Trim,
                                    EBox::Art,   EBox::Media, EBox::Media, EBox::Media};

}  // namespace

void C_ImpPdf::SetImportError(PL_ERROR code) {
    lastImportError = code;
    throw fileError(code, fileName, u".");
}

void C_ImpPdf::requireNoImportError() const {
    if (lastImportError != PL_OK) throw fileError(lastImportError, fileName, u".");
}

void C_ImpPdf::SetPgNo(int page, PrecisionLevel precision) {
    if (importer->setPageNo(page) != 0) SetImportError(PL_ERR_IMPORT_PAGE);
    currentPage = page;
    for (std::size_t slot = 0; slot < boxes.size(); ++slot) {
        PF_RectangleTD& box = boxes[slot];
        if (importer->getPageBox(kBoxKinds[slot], box.x1, box.y1, box.x2, box.y2) != 0)
            SetImportError(PL_ERR_IMPORT_PAGE);
    }
    GetPgSize(precision);
    if (importer->getPageRotate(rotation) != 0) SetImportError(PL_ERR_IMPORT_PAGE);
}

const PF_RectangleTD& C_ImpPdf::GetBox(int mode) const {
    const bool named = mode >= PL_IMPPDF_BOX_MEDIA && mode <= PL_IMPPDF_BOX_ART;
    return boxes[named ? static_cast<std::size_t>(mode - PL_IMPPDF_BOX_MEDIA) : kDefaultBox];
}

void C_ImpPdf::SetBoxMode(int mode) {
    if (mode < 0 || static_cast<std::size_t>(mode) >= kBoxOptions.size())
        throw WriteError(PL_ERR_INVALID_PARAMETER);
    boxMode = mode;
    importer->setBoxOption(kBoxOptions[static_cast<std::size_t>(mode)]);
}

void C_ImpPdf::GetPgSize(PrecisionLevel precision) {
    const PF_RectangleTD& box = GetBox(boxMode);
    placement = {box.x1, box.y1, box.width(), box.height()};
    if (precision.isZero(placement.width) || precision.isZero(placement.height))
        SetImportError(PL_ERR_IMPORT_PAGE);
}
