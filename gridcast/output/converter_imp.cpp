// The work behind the exported converter.
#include "gridcast/output/converter_imp.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "gridcast/input/err_exception.h"
#include "gridcast/layout/table_composer.h"
#include "gridcast/output/column_grid.h"
#include "gridcast/output/workbook_export.h"

namespace gridcast {
namespace {

// Turns the pages of an open document into a saved workbook and gathers the warnings that go with
// it. Opening fills document_, selectPages may narrow the pages, and ConvertToExcel reads the
// settings and then drives one Conversion. That object takes a page from the reader through the
// composer into the workbook, while its sets and flags remember what the warnings need at the end.
// Settings come first, because table regions decide which pages are visited and how often.
// columnEdges shares the reader and the composer's steps for a single page, but saves nothing.
constexpr float kTwipsPerPoint = 20;

/// "page 3", "pages 7 and 8", "pages 7 to 10" or "pages 1, 3 to 5, 8 and 9 more".
std::string pagesPhrase(const std::set<int>& pages) {
    // The limit counts listed entries, not pages: "3 to 5" takes up one of the eight.
    constexpr std::size_t kMostListed = 8;
    constexpr int kShortestRange = 3;
    if (pages.empty()) return "no page";
    // Each run of pages that follow each other, as first and last.
    std::vector<std::pair<int, int>> runs;
    // The set is sorted and free of duplicates, so a page either extends the last run or starts a
    // new one: 1, 3, 4, 5 gives (1, 1) and (3, 5).
    for (const int page : pages) {
        if (!runs.empty() && runs.back().second == page - 1)
            runs.back().second = page;
        else
            runs.emplace_back(page, page);
    }
    std::vector<std::string> listed;
    // Counts pages while listed counts entries; pages 1 to 10 make one entry but ten shown. The
    // difference from pages.size() is the number behind "more".
    std::size_t shown = 0;
    for (const auto& [first, last] : runs) {
        if (last - first + 1 >= kShortestRange) {
            // Leaves before the run is added to shown, so its pages are counted among the "more".
            if (listed.size() == kMostListed) break;
            listed.push_back(fmt::format("{} to {}", first, last));
            shown += static_cast<std::size_t>(last - first + 1);
            continue;
        }
        // A run of one or two pages is listed page by page. It may stop halfway when the list is
        // full, and shown then covers just the pages that got in.
        for (int page = first; page <= last && listed.size() < kMostListed; ++page, ++shown)
            listed.push_back(std::to_string(page));
    }
    const std::string start = fmt::format("page{} ", pages.size() > 1 ? "s" : "");
    // Nine lone pages such as 1, 3, 5 up to 17 fill the list with eight, so the phrase ends in "15
    // and 1 more".
    if (shown < pages.size())
        return start + fmt::format("{} and {} more", fmt::join(listed, ", "), pages.size() - shown);
    // The list has an entry here, because an empty set returned at the top. The last one is taken
    // off so that "and" can stand before it.
    const std::string last = listed.back();
    listed.pop_back();
    return start +
           (listed.empty() ? last : fmt::format("{} and {}", fmt::join(listed, ", "), last));
}

// Images do not count here; notePage tests them separately.
bool hasDrawings(const PageModel& page) {
    const PageGraphics& graphics = page.graphics;
    return graphics.ruleCount() > 0 || !graphics.fillBoxes.empty() || !graphics.soloBoxes.empty() ||
           !graphics.pictures.empty() || !graphics.filledShapes.empty() ||
           !graphics.diagonalStrokes.empty() ||
           std::ranges::any_of(page.regions,
                               [](const PageRegion& region) { return !region.paths.empty(); });
}

/// One run of the converter, from the first page to the saved workbook.
class Conversion {
public:
    // omitPictures_ is declared before composer_, so it is already set when the composer's options
    // read it; the member order must stay that way.
    Conversion(DocumentReader& document, std::uint32_t options)
        : document_(document),
          omitPictures_((options & kOmitPictures) != 0),
          composer_(document.tempFiles(), {.omitPictures = omitPictures_,
                                           .alignByKind = (options & kAlignByKind) != 0,
                                           .reconcileBorders = (options & kJoinCells) != 0,
                                           .sheetPerPage = (options & kSheetPerPage) != 0}),
          workbook_(document.GetInfoDic(), document.fonts(), document.tempFiles(),
                    (options & kSheetPerPage) != 0) {
        // These flags live in the document's reader and outlast this object. Both are set on every
        // run, which overwrites what an earlier run or columnEdges left there.
        document.pageReader().pathsAsPictures = (options & kPathsAsPictures) != 0;
        document.pageReader().omitImages = omitPictures_;
    }

    /// Before the first page.
    void checkSettings(const RegionSettings& settings, int pageCount) {
        // Replaces the whole list, so it has to come before the loop below appends to it.
        settingProblems_ = settings.warnings;
        inTableRegions_ = !settings.tableRegions.empty();
        for (const auto& [page, rects] : settings.regionRects) {
            if (page >= 1 && page <= pageCount) continue;
            for (const RegionRect& rect : rects)
                settingProblems_.push_back(fmt::format(
                    "picture region {} is for page {}, which the document does not have",
                    rect.number, page));
        }
    }

    void ConvertPage(int number, const CountedPtr<const TableRegion>& region) {
        // A lost page returns before readAny_ is set, which is how checkSomeRead can tell that
        // nothing was read. With several table regions the same page comes here again, and the set
        // keeps it once.
        if (document_.isLost(number)) {
            lostPages_.insert(number);
            return;
        }
        readAny_ = true;
        PageModel& page = document_.ReadPageUpright(number);
        // Grouped by the problem's text, so pages that share a problem share one warning.
        for (const std::string& problem : document_.pageProblems())
            pagesByProblem_[problem].insert(number);
        notePage(page);
        composer_.SetPageInput(page, region);
        SheetModel model;
        composer_.Compose(model);
        foundText_ |= model.hasText();
        tooManyColumns_ |= model.hasTooManyColumns();
        workbook_.addPage(model, page.size);
    }

    /// Throws when every page was lost: there is nothing to convert.
    void checkSomeRead() const {
        // A single page that was read is enough to go on; the lost ones are then named by
        // warnings() instead.
        if (!readAny_)
            throw CErrException(
                ErrorCode::InputFailed,
                fmt::format("{} could not be read: the file is damaged or cut short",
                            pagesPhrase(lostPages_)));
    }

    PFXLErr save(const std::string& path) {
        workbook_.save(path);
        // Some overflow is known from the workbook itself, so it is added after saving.
        // TooManyColumns therefore reports on a workbook that has been saved, and is no failure.
        tooManyColumns_ |= workbook_.overflowed();
        return tooManyColumns_ ? PFXLErr::TooManyColumns : PFXLErr::Ok;
    }

    // Call this after save(), which may still set tooManyColumns_.
    std::vector<std::string> warnings() const {
        std::vector<std::string> list = settingProblems_;
        if (document_.arePagesUnlisted())
            list.push_back(
                "the file has lost its list of pages, so pages that it lacks cannot be named: it "
                "is damaged or cut short");
        if (!lostPages_.empty())
            list.push_back(fmt::format("{} could not be read: the file is damaged or cut short",
                                       pagesPhrase(lostPages_)));
        for (const auto& [problem, pages] : pagesByProblem_)
            list.push_back(fmt::format("{} read only in part: {}", pagesPhrase(pages), problem));
        for (const auto& [region, page] : offPage_)
            list.push_back(fmt::format("picture region {} lies off page {}, so it takes nothing",
                                       region, page));
        for (const auto& [region, page] : textLeftOut_)
            list.push_back(fmt::format(
                "picture region {} on page {} holds text, which is left out with the pictures",
                region, page));
        // Text that picture regions took is in the pictures, or is warned of above.
        if (!foundText_ && !textInPictures_) list.push_back(whyNoText());
        if (tooManyColumns_)
            list.push_back(fmt::format(
                "a page has more than {} columns, so some cells may be joined", kMaxColumns));
        if (workbook_.picturesLeftOut() > 0)
            list.push_back(fmt::format("{} pictures were left out: a workbook holds no more",
                                       workbook_.picturesLeftOut()));
        return list;
    }

private:
    /// Notes what the page holds, before the composer takes it.
    void notePage(PageModel& page) {
        const bool text = !page.runs.settled().empty();
        textOnPages_ |= text;
        // A page with an image is kept out, so that the message about scanned pages can still
        // apply to it.
        if (!text && page.images.empty() && hasDrawings(page)) drawingPages_.insert(page.number);
        for (const PageRegion& region : page.regions) {
            const RectTD& box = region.rect.box;
            // A box that merely touches the page edge counts as off the page, while one that is
            // partly on it does not. On a page 600 wide, a left side of 600 is off and 599 is not.
            if (box.right <= 0 || box.bottom <= 0 || box.left >= page.size.width ||
                box.top >= page.size.height)
                offPage_.emplace(region.rect.number, page.number);
            if (region.texts.empty()) continue;
            textInPictures_ = true;
            if (omitPictures_) textLeftOut_.emplace(region.rect.number, page.number);
        }
    }

    // Tries the most specific reason first and falls back on the scanned page.
    std::string whyNoText() const {
        if (textOnPages_ && inTableRegions_) return "the table regions hold no text";
        // Text may have been in what could not be read, so the pages may be no scans at all.
        if (!pagesByProblem_.empty()) {
            // Merges the pages of all problems, so a page with two problems is named once.
            std::set<int> damaged;
            for (const auto& [problem, pages] : pagesByProblem_)
                damaged.insert(pages.begin(), pages.end());
            return fmt::format("no text was found in what could be read of {}",
                               pagesPhrase(damaged));
        }
        if (!drawingPages_.empty())
            return fmt::format("{} {} drawings but no text", pagesPhrase(drawingPages_),
                               drawingPages_.size() > 1 ? "have" : "has");
        return "no text was found; a scanned page is only a picture";
    }

    // Held by reference, so the document must stay open for as long as this object lives.
    DocumentReader& document_;
    bool omitPictures_;
    TableComposer composer_;
    CPFXLExport workbook_;
    std::map<std::string, std::set<int>> pagesByProblem_;
    std::set<int> lostPages_;  ///< Listed by the document, but not in the file.
    std::vector<std::string> settingProblems_;
    std::map<int, int> textLeftOut_;  ///< The page of each picture region whose text is left out.
    std::map<int, int> offPage_;      ///< The page of each picture region that lies off it.
    std::set<int> drawingPages_;      ///< Those without text or images.
    bool inTableRegions_ = false;
    bool textOnPages_ = false;  ///< Also outside the table regions.
    bool textInPictures_ = false;
    bool foundText_ = false;
    bool tooManyColumns_ = false;
    bool readAny_ = false;
};

}  // namespace

namespace {

std::vector<FontSubstitution> substitutionsOf(std::span<const LOGFONT_EX> fonts) {
    std::vector<FontSubstitution> installed;
    installed.reserve(fonts.size());
    for (const LOGFONT_EX& font : fonts)
        installed.push_back({font.baseName, font.matchName, font.outputName, font.exactName});
    return installed;
}

}  // namespace

// The old document goes first, together with its page selection, which was checked against its own
// page count. If the new reader throws while it is made, document_ stays empty and document()
// answers that none is open.
PWDTYPE CPFXLConverterImp::OpenFromStream(std::istream& input, std::span<const LOGFONT_EX> fonts) {
    close();
    return static_cast<PWDTYPE>(document_.emplace(input, substitutionsOf(fonts)).passwordKind());
}

PWDTYPE CPFXLConverterImp::OpenFromBytes(VELLUM::SourceBytes input,
                                         std::span<const LOGFONT_EX> fonts) {
    close();
    return static_cast<PWDTYPE>(
        document_.emplace(std::move(input), substitutionsOf(fonts)).passwordKind());
}

// May be called with nothing open; the selection is dropped in either case.
void CPFXLConverterImp::close() {
    if (document_) document_->CloseFile();
    document_.reset();
    selection_.reset();
}

DocumentReader& CPFXLConverterImp::document() {
    if (!document_) throw CErrException(ErrorCode::InvalidArgument, "no document is open");
    return *document_;
}

// The first page must exist, but the last is cut to the document's end: 8 to 15 of ten pages gives
// first 8, last 10, asked 15. A document without pages fails the first test for any range.
auto CPFXLConverterImp::checkedRange(int first, int last) -> PageRange {
    const int count = document().GetPageCount();
    if (first < 1 || first > count)
        throw CErrException(ErrorCode::InvalidArgument,
                            fmt::format("no such page: {} (the document has {})", first, count));
    if (last < first) throw CErrException(ErrorCode::InvalidArgument, "the page range is empty");
    return {first, std::min(last, count), last};
}

void CPFXLConverterImp::selectPages(OPTMODE mode, int first, int last) {
    // When checkedRange throws, the assignment is not reached and the earlier selection stays.
    // Single ignores last.
    switch (mode) {
    case OPTMODE::All: selection_.reset(); return;
    case OPTMODE::Range: selection_ = checkedRange(first, last); return;
    case OPTMODE::Single: selection_ = checkedRange(first, first); return;
    }
    throw CErrException(ErrorCode::InvalidArgument, "unknown way of selecting pages");
}

PFXLErr CPFXLConverterImp::ConvertToExcel(std::uint32_t options, const std::string& outputPath,
                                          const std::string& settingPath) {
    // Cleared before anything can throw, so a failed run does not show the warnings of the one
    // before.
    warnings.clear();
    PageReader& reader = document().pageReader();
    reader.ReadSettingFile(settingPath);
    reader.ForgetWrittenImages();
    // Table regions take precedence over the selection: all pages are visited, and selection_ is
    // kept for a later run without them.
    const bool selected = selection_ && !reader.hasTableRegions();
    const PageRange pages = selected ? *selection_ : checkedRange(1, document().GetPageCount());
    // Without table regions the list holds one default entry, so the loop below still passes over
    // the pages once.
    const TableRegionList regions =
        reader.hasTableRegions() ? reader.TableRegions() : TableRegionList(1);

    // Regions are the outer loop, so that each one's pages follow each other into its sheet.
    Conversion conversion(document(), options);
    conversion.checkSettings(reader.settings(), document().GetPageCount());
    // Lost pages report progress too, so done reaches total: two regions over five pages make ten
    // steps.
    const int total = static_cast<int>(regions.size()) * (pages.last - pages.first + 1);
    int done = 0;
    for (const auto& region : regions) {
        for (int page = pages.first; page <= pages.last; ++page) {
            conversion.ConvertPage(page, region);
            if (progress) progress(++done, total);
        }
    }
    conversion.checkSomeRead();
    // What the pages gave after the cut is not the document's.
    if (!document().isWhole())
        throw CErrException(ErrorCode::InputFailed,
                            "the file was cut short by another program while it was read");
    if (!document().isUnchanged())
        throw CErrException(ErrorCode::InputFailed,
                            "the file was changed by another program while it was read");
    const PFXLErr result = conversion.save(outputPath);
    warnings = conversion.warnings();
    // Here pages.last is the document's page count, since checkedRange lowers last for no other
    // reason. Without a selection both numbers are equal and nothing is added.
    if (pages.asked > pages.last)
        warnings.insert(
            warnings.begin(),
            fmt::format("the document has {} page{}, so the pages asked for end at "
                        "page {}, not {}",
                        pages.last, pages.last > 1 ? "s" : "", pages.last, pages.asked));
    return result;
}

std::vector<int> CPFXLConverterImp::columnEdges(int page, int angle) {
    // Called for its exception alone; the range is not needed.
    checkedRange(page, page);
    PageReader& reader = document().pageReader();
    reader.ReadSettingFile({});
    // Set anew because an earlier conversion may have left other values in the reader.
    reader.pathsAsPictures = false;
    reader.omitImages = true;

    TableComposer composer(document().tempFiles(), {.omitPictures = true});
    composer.SetPageInput(document().ReadPageContent(page, angle));
    SheetModel model;
    composer.Compose(model);

    const auto twips = [](float points) {
        return static_cast<int>(std::lround(points * kTwipsPerPoint));
    };
    std::vector<int> edges;
    // The first column gives both its sides and the later ones their right side, so n columns make
    // n + 1 edges. Columns from 0 to 50 and 50 to 120 points give 0, 1000 and 2400; no columns
    // give an empty list.
    for (const SheetColumn& column : model.columns()) {
        if (edges.empty()) edges.push_back(twips(column.left));
        edges.push_back(twips(column.right));
    }
    return edges;
}

}  // namespace gridcast
