// Turns the content records of a page into the page model.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "gridcast/input/covered_runs.h"
#include "gridcast/input/image_store.h"
#include "gridcast/input/page_model.h"
#include "gridcast/input/picture_cover.h"
#include "gridcast/input/setting_file.h"

namespace gridcast {

/// Serves one document. Per page: LoadPageRegions, AddRecord for every record, ResetPage.
class PageReader {
public:
    explicit PageReader(TempFileList& files) : files_(files), images_(files) {}

    bool pathsAsPictures = false;  ///< Every path becomes line art, and none a rule.
    bool omitImages = false;       ///< Saves writing images that no sheet is going to show.

    /// Replaces the regions by those of the file; an empty path leaves none.
    void ReadSettingFile(const std::string& path) { settings_ = readSettingFile(path); }
    const RegionSettings& settings() const { return settings_; }
    /// Before each workbook: see ImageStore::ForgetWrittenImages.
    void ForgetWrittenImages() { images_.ForgetWrittenImages(); }
    const TableRegionList& TableRegions() const { return settings_.tableRegions; }
    bool hasTableRegions() const { return !settings_.tableRegions.empty(); }

    /// Starts a page, which is to be turned clockwise by `userRotation`, a multiple of 90.
    void LoadPageRegions(int pageNumber, int userRotation = 0);
    /// The page's head comes first and its end last. The record may be changed.
    void AddRecord(platform::ContentRecord& record);
    PageModel& page() { return page_; }
    /// The clockwise turn that sets most of the page's text upright, when reading it as it lies
    /// would take that text backwards or bottom-up; otherwise 0.
    int UprightTurn() const;
    void ResetPage();

private:
    void BeginPage(const platform::PageHeadRecord& head);
    void endPage();
    void rotate(FloatPoint& point) const;
    void RotatePathPoints(std::vector<platform::ContentSubpath>& subpaths) const;

    void AddTextRecord(const platform::TxtTD& text, int rotation);
    void addRun(PageRun&& run);
    void countText(const PageRun& run);
    PageRegion* RunInRegion(const PageRun& run);

    void AddPathRecord(const platform::GraphicGroupTD& path);
    PageRegion* PathInRegion(const platform::GraphicGroupTD& path);
    bool IsNewGroup(int groupNumber);
    bool sortPath(const platform::GraphicGroupTD& path);
    void settleFillsOverPictures();
    bool tintLastPicture(const platform::GraphicGroupTD& path);
    std::vector<DiagonalRule> takeLoneDiagonals();

    void AddImagePlacement(const platform::ImgTD& image, int rotation);

    TempFileList& files_;
    ImageStore images_;
    RegionSettings settings_;

    PageModel page_;
    ImageClipMap clipPaths_;
    CoveringFills coveringFills_;
    /// The page's pictures but its background, which the fills over them are drawn above.
    PictureCover pictures_;
    /// Opaque fills that lie over a picture, and the number of runs before each: a fill that text
    /// drawn later lies on is the ground of a cell, and any other hides what it covers.
    std::vector<std::pair<ClippedPath, std::size_t>> fillsOverPictures_;
    bool afterFillOverPicture_ = false;
    GraphicShape shape_;
    PageSize unturnedSize_;
    int userRotation_ = 0;
    struct TextAmount {
        std::size_t characters = 0;
        std::size_t runs = 0;
    };
    std::array<TextAmount, 4> textByQuarter_{};  ///< Of the page's runs, by their angle.
    TextAmount textAtOtherAngles_;
    std::optional<int> lastGroupNumber_;
    bool lastWasPath_ = false;
    std::size_t straightRulesBefore_ = 0;  ///< Of the page, before the path last sorted.
    std::size_t diagonalRulesBefore_ = 0;
};

}  // namespace gridcast
