// Composes a page model into the rows, cells and columns of a sheet model.
#pragma once

#include <vector>

#include "gridcast/input/page_model.h"
#include "gridcast/input/temp_files.h"
#include "gridcast/layout/region_text.h"
#include "gridcast/layout/row_bands.h"
#include "gridcast/layout/sheet_frame.h"

namespace gridcast {

struct ComposeOptions {
    bool omitPictures = false;
    bool alignByKind = false;
    bool reconcileBorders = false;
    /// Every page starts a sheet of its own, so no page continues the table of the one before.
    bool sheetPerPage = false;
};

/// The composer's intake: a page's rules, lines and pictures, made ready for composing.
class CPFXLCompose {
public:
    /// Line art is drawn into files that `files` keeps.
    CPFXLCompose(TempFileList& files, const ComposeOptions& options)
        : options_(options), files_(files) {}

    /// Takes a page in, in place of the one before, and moves its runs out of it. With a region,
    /// only that part of the page counts.
    void SetPageInput(PageModel& page, CountedPtr<const TableRegion> region = nullptr);
    void ResetPage() { page_ = {}; }

protected:
    struct PageState {
        int number = 0;
        CountedPtr<const TableRegion> region;
        PageItems items;
        PositionMap order;
        std::vector<DiagonalRule> diagonalRules;
        std::vector<FillBox> fillBoxes;
        std::vector<RectTD> thickRules;
        std::vector<PictureRecord> pictures;
        std::vector<ImageItem> images;
        std::vector<RectTD> unshownPictures;
        PageMargins margins;
    };

    ComposeOptions options_;
    PageState page_;

private:
    /// A table region's column edges take the place of the page's vertical rules, and all the text
    /// between two becomes one cell; a region with fewer than two keeps the page's columns.
    bool hasRegionColumns() const { return page_.region && page_.region->hasColumns(); }
    void AddPageRules(const PageModel& page);
    void writePictures(const PageModel& page);
    void TakeText(PageModel& page);
    void JoinBoxedCells(const std::vector<FillBox>& filledShapes);

    TempFileList& files_;
};

/// Serves one conversion. Per page: SetPageInput, then Compose.
class TableComposer : public CPFXLCompose {
public:
    using CPFXLCompose::CPFXLCompose;

    /// Fills a new, empty sheet model and resets the page. The model refers to nothing of the
    /// page afterwards. A region that was also the last one composed continues its table.
    void Compose(SheetFrame& sheet);

private:
    void handOver(SheetFrame& sheet);
    EdgeMap BuildColumns(SheetFrame& sheet, bool continuesRegion);

    CountedPtr<const TableRegion> lastRegion_;
    CountedPtr<RegionTable> regionTable_;
};

}  // namespace gridcast
