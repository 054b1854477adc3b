// A PDF file opened for import, with its selected page and the area of it that is placed.
#pragma once

#include <array>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include <inkwell/page_import.h>
#include <pagewalker/page_importer.h>

#include "inkwell/core/error.h"
#include "inkwell/core/records.h"

namespace inkwell {

/// Tells source files apart; equal for two handles on the same bytes.
using SourceFileKey = VELLUM::CFileKey;

/// The part of a page that is placed, in the page's own coordinates.
struct PlacementArea {
    float x = 0, y = 0, width = 0, height = 0;

    auto operator<=>(const PlacementArea&) const = default;
};

}  // namespace inkwell

class C_ImpPdf {
public:
    /// `owned` is `source` when the handle opened it itself, else null.
    C_ImpPdf(std::istream& source, std::unique_ptr<std::istream> owned, std::u16string name)
        : ownedStream(std::move(owned)), stream(&source), fileName(std::move(name)) {}

    /// Stores the failure in the handle and throws it.
    [[noreturn]] void SetImportError(PL_ERROR code);

    /// Throws the stored failure again, if there is one.
    void requireNoImportError() const;

    /// Reads the selected page's boxes, and makes the area to be placed that of the box mode.
    void SetPgNo(int page, inkwell::PrecisionLevel precision);

    /// MediaBox to ArtBox for modes 1 to 5, the default box for any other.
    const inkwell::PF_RectangleTD& GetBox(int mode) const;

    /// Tells the importer; the area to be placed stays.
    void SetBoxMode(int mode);

    /// Makes the area to be placed the box of the current mode. PL_ERR_IMPORT_PAGE if it has no
    /// area.
    void GetPgSize(inkwell::PrecisionLevel precision);

    void SetDoExParams(const inkwell::PlacementArea& area) { placement = area; }

    /// Whether either security flag forbids the import.
    bool restricted() const { return security.needsPassword || security.userRightsOnly; }

    std::unique_ptr<std::istream> ownedStream;
    std::istream* stream;
    std::u16string fileName;  ///< For messages; may be empty.
    std::unique_ptr<VELLUM::CVellumPage> importer;

    inkwell::SourceFileKey sourceKey;
    /// How many of the document's pairs for this file the importer has been given.
    std::size_t pairsHandedOver = 0;
    bool keyHandedOver = false;

    PL_Version version = PL_PDF_1_3;
    bool tagged = false;
    int pageCount = 0;
    PL_ImpPdf_EncryptInfoTD security{false, false, -4, 0};
    std::vector<unsigned> outputIntents;

    int currentPage = 0;
    int boxMode = PL_IMPPDF_BOX_DEFAULT;
    /// MediaBox, CropBox, BleedBox, TrimBox, ArtBox and the default box of the selected page.
    std::array<inkwell::PF_RectangleTD, 6> boxes{};
    int rotation = 0;
    inkwell::PlacementArea placement;

    PL_ERROR lastImportError = PL_OK;
};
