// Turns the content records of a page into the page model.
#include "gridcast/input/page_reader.h"

#include <utility>

#include "gridcast/input/err_exception.h"
#include "gridcast/input/metafile_picture.h"
#include "gridcast/input/run_splitting.h"
#include "gridcast/input/thin_cut.h"
#include "gridcast/input/tinted_picture.h"
#include "gridcast/input/tolerant_float.h"
#include "gridcast/input/turned_blocks.h"
#include "platform/contentex/page/reading_order.h"

namespace gridcast {

using namespace TolerantFloat;
using platform::GraphicGroupTD;

namespace {

/// In points; far beyond the largest paper.
constexpr float kMaxPageSide = 1e7F;
/// A text record with a rotation of four turns or more ends a stretch of text.
constexpr int kFlushMark = 1440;
/// A picture so much of the page's width is its background, on which fills are grounds of cells.
constexpr float kBackgroundShare = 0.9F;
/// Right after a path that mark does not count, and so much is taken off it.
constexpr int kPathMarkOffset = 1800;

float wholePoints(float length) {
    return length > 0 ? std::trunc(std::min(length, kMaxPageSide)) : 0;
}

bool liesStrictlyInside(const RectTD& inner, const RectTD& outer) {
    return Less(outer.left, inner.left) && Less(outer.top, inner.top) &&
           Greater(outer.right, inner.right) && Greater(outer.bottom, inner.bottom);
}

/// Whether the middle of a character lies on the page, give or take the points cut off its size.
bool liesOnPage(float middle, float side) {
    constexpr float kSlack = 1;
    return middle >= -kSlack && middle <= side + kSlack;
}

/// Cuts a horizontal run down to the characters that lie on the page; none of the others is seen.
void keepOnPage(PageRun& run, PageSize page) {
    if (run.text.empty() || run.positions.size() != run.text.size() || run.isVertical() ||
        run.angle != 0 || page.width <= 0)
        return;
    if (!liesOnPage(run.CrossPosition() - run.FontSize() / 2, page.height))
        return run.keepOnly(0, 0);
    // A character ends where the last of its units does.
    const auto onPage = [&](std::size_t k) {
        const float end = run.positions[run.characterEnd(k) - 1];
        return liesOnPage((run.PositionAt(k) + end) / 2, page.width);
    };
    std::size_t first = 0;
    while (first < run.text.size() && !onPage(first)) first = run.characterEnd(first);
    std::size_t last = first;
    while (last < run.text.size() && onPage(last)) last = run.characterEnd(last);
    run.keepOnly(first, last);
    run.trimBlanks();
}

bool ContainsRun(const RectTD& region, const PageRun& run) {
    const auto [x, y] = run.origin;
    return liesStrictlyInside(run.isVertical() ? RectTD{x, y, x + run.FontSize(), run.End()}
                                               : RectTD{x, y - run.FontSize(), run.End(), y},
                              region);
}

/// Whether a clip is one upright rectangle, as a rectangle or as four lines that turn in turn.
bool isUprightRectangle(const ClipPath& clip) {
    using Kind = platform::SubpathKind;
    const std::vector<platform::ContentSubpath>& elements = clip.subpaths;
    if (elements.size() == 1) return elements.front().kind == Kind::Rectangle;
    constexpr std::size_t kCorners = 4;
    if (elements.size() != kCorners + 1 || elements.front().kind != Kind::Move) return false;
    const auto corner = [&](std::size_t i) { return elements[i % kCorners].points[0]; };
    if (!Equal(elements.back().points[0].x, corner(0).x) ||
        !Equal(elements.back().points[0].y, corner(0).y))
        return false;
    // Sides down and across take turns.
    const auto runsDown = [&](std::size_t i) { return Equal(corner(i).x, corner(i - 1).x); };
    const auto runsAcross = [&](std::size_t i) { return Equal(corner(i).y, corner(i - 1).y); };
    const bool startsDown = runsDown(1);
    for (std::size_t i = 1; i <= kCorners; ++i) {
        const bool down = (i % 2 == 1) == startsDown;
        if (elements[i].kind != Kind::Line || !(down ? runsDown(i) : runsAcross(i))) return false;
    }
    return true;
}

/// What of `box` the clips leave when they are all upright rectangles, for a picture that is then
/// cut rather than drawn; nothing when some clip has another shape.
std::optional<RectTD> uprightCut(RectTD box, const ClipList& clips) {
    for (const CountedPtr<const ClipPath>& clip : clips) {
        if (!isUprightRectangle(*clip)) return std::nullopt;
        box = box.intersection(platform::boundsOf(clip->subpaths));
    }
    return box;
}

PictureCrop cropOf(const RectTD& whole, const RectTD& part) {
    return {(part.left - whole.left) / whole.width(), (part.top - whole.top) / whole.height(),
            (whole.right - part.right) / whole.width(),
            (whole.bottom - part.bottom) / whole.height()};
}

}  // namespace

void PageReader::LoadPageRegions(int pageNumber, int userRotation) {
    if (userRotation % kQuarterTurn != 0)
        throw CErrException(ErrorCode::InvalidRotation,
                            "a page can only be turned by a multiple of 90 degrees");
    userRotation_ = normalizeDegrees(userRotation);
    page_.number = pageNumber;
    if (const auto rects = settings_.regionRects.find(pageNumber);
        rects != settings_.regionRects.end()) {
        for (const RegionRect& rect : rects->second) page_.regions.push_back({.rect = rect});
    }
}

void PageReader::AddRecord(platform::ContentRecord& record) {
    using enum platform::ContentKind;
    if (record.kind != Clip) {
        const bool afterPath = std::exchange(lastWasPath_, record.kind == Path);
        if (afterPath && record.rotation >= kFlushMark) record.rotation -= kPathMarkOffset;
    }
    switch (record.kind) {
    case PageHead: BeginPage(record.head); break;
    case Text:
        rotate(record.text.origin);
        AddTextRecord(record.text, record.rotation);
        break;
    case Image:
        rotate(record.image.origin);
        AddImagePlacement(record.image, record.rotation);
        break;
    case Path:
        RotatePathPoints(record.path.subpaths);
        AddPathRecord(record.path);
        break;
    case Clip:
        RotatePathPoints(record.clip.subpaths);
        clipPaths_.AddImageClip(record.clip);
        break;
    case PageEnd: endPage(); break;
    }
}

void PageReader::ResetPage() {
    page_.number = 0;
    page_.size = unturnedSize_ = {};
    page_.runs.Reset();
    page_.graphics.Reset();
    page_.images.clear();
    page_.unshownImages.clear();
    page_.regions.clear();
    clipPaths_.clear();
    coveringFills_.clear();
    fillsOverPictures_.clear();
    afterFillOverPicture_ = false;
    pictures_.clear();
    userRotation_ = 0;
    textByQuarter_ = {};
    textAtOtherAngles_ = {};
}

int PageReader::UprightTurn() const {
    TextAmount total = textAtOtherAngles_;
    for (const TextAmount& amount : textByQuarter_) {
        total.characters += amount.characters;
        total.runs += amount.runs;
    }
    // Text running down is read as vertical text; text upside down or running up is not. A quarter
    // turn leaves the upright text running down, still read in order; a half turn would read it
    // backwards, so it also wants most of the texts, lest a few long lines upside down, such as
    // the fold-over half of a form, turn the table beside them.
    const auto most = [](std::size_t part, std::size_t whole) { return 2 * part > whole; };
    const TextAmount& upsideDown = textByQuarter_[2];
    const TextAmount& runningUp = textByQuarter_[3];
    if (most(upsideDown.characters, total.characters) && most(upsideDown.runs, total.runs))
        return 2 * kQuarterTurn;
    if (most(runningUp.characters, total.characters)) return kQuarterTurn;
    return 0;
}

void PageReader::countText(const PageRun& run) {
    if (run.text.empty()) return;
    TextAmount& amount = run.angle % kQuarterTurn == 0 ? textByQuarter_[run.angle / kQuarterTurn]
                                                       : textAtOtherAngles_;
    amount.characters += run.text.size();
    ++amount.runs;
}

void PageReader::BeginPage(const platform::PageHeadRecord& head) {
    page_.size = unturnedSize_ = {wholePoints(head.box.width()), wholePoints(head.box.height())};
    if (userRotation_ % (2 * kQuarterTurn) != 0) std::swap(page_.size.width, page_.size.height);
}

void PageReader::endPage() {
    page_.runs.RunsFlush();
    keepInvisibleTextsLaidOverInPart(page_.runs.all());
    coveringFills_.markCovered(page_.runs.all());
    settleFillsOverPictures();
    page_.graphics.FlushShapeGroups(page_.size);
    // Regions are given on the page as it is shown.
    if (page_.regions.empty() && !hasTableRegions())
        TurnUpsideDownBlocks(page_.runs.all(), page_.graphics, page_.images);
}

void PageReader::rotate(FloatPoint& point) const {
    if (userRotation_ != 0) point = RotatePoint(point, userRotation_, unturnedSize_);
}

void PageReader::RotatePathPoints(std::vector<platform::ContentSubpath>& subpaths) const {
    if (userRotation_ == 0) return;
    for (platform::ContentSubpath& subpath : subpaths) {
        for (FloatPoint& point : subpath.usedPoints()) rotate(point);
    }
}

void PageReader::AddTextRecord(const platform::TxtTD& text, int rotation) {
    if (text.text.empty() || text.text.front() == u'\0') return;
    PageRun run = PageRun::FromRecord(text, userRotation_ - normalizeDegrees(rotation));
    if (PageRegion* region = RunInRegion(run)) {
        run.ToTextRecord(region->texts.emplace_back(text));
    } else {
        // The layout reads a line along its baseline; its cells put the letters back in order.
        if (platform::hasRightToLeftLetter(run.text)) platform::toDrawingOrder(run.text);
        keepOnPage(run, page_.size);
        countText(run);
        addRun(std::move(run));
    }
    if (rotation >= kFlushMark) page_.runs.RunsFlush();
}

void PageReader::addRun(PageRun&& run) {
    const bool spaced = SpacingTest(run);
    if (!spaced && !IsAlnumWithIdeoSpace(run)) return page_.runs.RunsAdd(std::move(run));
    for (PageRun& piece : spaced ? SplitSpaced(run) : SplitAtSpaces(run))
        page_.runs.RunsAdd(std::move(piece));
}

PageRegion* PageReader::RunInRegion(const PageRun& run) {
    if (run.text.empty()) return nullptr;
    for (PageRegion& region : page_.regions) {
        if (region.rect.takesText && ContainsRun(region.rect.box, run)) return &region;
    }
    return nullptr;
}

void PageReader::AddPathRecord(const GraphicGroupTD& path) {
    const bool startsPicture =
        IsNewGroup(path.groupNumber) || std::exchange(afterFillOverPicture_, false);
    if (path.fillCovers && path.subpaths.size() == 1 &&
        path.subpaths.front().kind == platform::SubpathKind::Rectangle)
        coveringFills_.addFill(platform::boundsOf(path.subpaths), page_.runs.all().size());
    // A translucent fill over a picture, which tints it, stays over it as line art: it is no rule
    // and no ground of a cell. An opaque one may well be the ground of a table over a picture.
    const bool translucentFill = platform::isFilled(path.paintMode) && path.fillOpacity < 1;
    const RectTD bounds = platform::boundsOf(path.subpaths);
    const bool overPicture = translucentFill && pictures_.liesUnderMostOf(bounds);
    // A bar as thin as a rule frames the cells of a table over the picture, as on paper.
    const bool opaqueOverPicture = platform::isFilled(path.paintMode) && !translucentFill &&
                                   !pathsAsPictures && !IsRuleBar(path) &&
                                   pictures_.liesUnderMostOf(bounds);
    // One that lies over a picture only in part tints that part.
    const std::vector<RectTD> tinted =
        translucentFill && !overPicture ? pictures_.partsUnder(bounds) : std::vector<RectTD>();
    const auto cutTo = [&](ClipPath clip) {
        ClippedPath piece{path, clipPaths_.CopyClips(path.clipKeys)};
        piece.clips.push_back(std::make_shared<const ClipPath>(std::move(clip)));
        return piece;
    };
    const auto rectangle = [](const RectTD& box) {
        return platform::ContentSubpath{platform::SubpathKind::Rectangle,
                                        {{{box.left, box.top}, {box.right, box.bottom}}}};
    };
    const auto addTints = [&] {
        for (const RectTD& part : tinted)
            page_.graphics.addLineArt(cutTo({.subpaths = {rectangle(part)}}), true);
    };
    if (PageRegion* region = PathInRegion(path)) {
        region->paths.push_back({path, clipPaths_.CopyClips(path.clipKeys)});
    } else if ((overPicture || (!platform::isFilled(path.paintMode) && path.strokeOpacity < 1 &&
                                pictures_.liesUnderMostOf(bounds.grown(path.lineWidth / 2)))) &&
               tintLastPicture(path)) {
        // It now lies in the picture's own pixels, which every reader shows as the page does.
        return;
    } else if (opaqueOverPicture) {
        // Whether it is a ground or a cover is known once the page's text is.
        fillsOverPictures_.emplace_back(ClippedPath{path, clipPaths_.CopyClips(path.clipKeys)},
                                        page_.runs.all().size());
        // What follows it must not join the picture drawn before it.
        afterFillOverPicture_ = true;
    } else if (overPicture || pathsAsPictures || sortPath(path)) {
        if (tinted.size() == 1) {
            // Over white paper, its colour alone gives a translucent fill.
            ClippedPath onPaper =
                cutTo({.subpaths = {rectangle(bounds), rectangle(tinted[0])}, .evenOdd = true});
            onPaper.path.fillOpacity = 1;
            page_.graphics.addLineArt(std::move(onPaper), startsPicture);
            return addTints();
        }
        ClippedPath lineArt{path, clipPaths_.CopyClips(path.clipKeys)};
        if (!overPicture && tinted.empty()) lineArt.path.fillOpacity = 1;
        page_.graphics.addLineArt(std::move(lineArt), startsPicture);
    } else {
        if (std::vector<DiagonalRule> diagonals = takeLoneDiagonals(); !diagonals.empty())
            page_.graphics.diagonalStrokes.push_back(
                {{path, clipPaths_.CopyClips(path.clipKeys)}, std::move(diagonals)});
        // What lies on paper is a ground or a rule; over each picture, the fill is drawn cut to it.
        addTints();
    }
}

PageRegion* PageReader::PathInRegion(const GraphicGroupTD& path) {
    if (page_.regions.empty()) return nullptr;
    const RectTD bounds = platform::boundsOf(path.subpaths);
    for (PageRegion& region : page_.regions) {
        if (liesStrictlyInside(bounds, region.rect.box)) return &region;
    }
    return nullptr;
}

/// Paths painted one after the other have consecutive numbers.
bool PageReader::IsNewGroup(int groupNumber) {
    const std::optional<int> last = std::exchange(lastGroupNumber_, groupNumber);
    return last && std::int64_t{groupNumber} - *last != 1;
}

/// The diagonals of the path just sorted, when it drew nothing else.
std::vector<DiagonalRule> PageReader::takeLoneDiagonals() {
    const RulesAndBoxes& graphics = page_.graphics;
    if (graphics.horizontalRules.size() + graphics.verticalRules.size() != straightRulesBefore_ ||
        graphics.diagonalRules.size() == diagonalRulesBefore_)
        return {};
    return {graphics.diagonalRules.begin() + static_cast<std::ptrdiff_t>(diagonalRulesBefore_),
            graphics.diagonalRules.end()};
}

/// Adds the path's rules and boxes to the page. True when it is to be drawn as line art.
bool PageReader::sortPath(const GraphicGroupTD& path) {
    PageGraphics& graphics = page_.graphics;
    straightRulesBefore_ = graphics.horizontalRules.size() + graphics.verticalRules.size();
    diagonalRulesBefore_ = graphics.diagonalRules.size();
    shape_.Fill(path, page_.size,
                path.clipKeys.empty() ? nullptr : clipPaths_.Find(path.clipKeys.back()));
    if (const auto marker = shape_.markerBox()) {
        graphics.soloBoxes.push_back(*marker);
        return true;
    }
    if (!shape_.IsVisible()) return false;
    if (!shape_.IsRuleCandidate()) {
        graphics.AddFilledShape({platform::boundsOf(path.subpaths), path.fillColour});
        return false;
    }
    return shape_.ExtractRules() != ShapeKind::Nothing && shape_.Handover(graphics);
}

/// Lays a translucent rectangle or stroke into the picture drawn just before it, when it lies
/// wholly over it.
bool PageReader::tintLastPicture(const GraphicGroupTD& path) {
    if (page_.images.empty() || pathsAsPictures || !isPictureTint(path)) return false;
    ImageItem& last = page_.images.back();
    const float pen = platform::isStroked(path.paintMode) ? path.lineWidth / 2 : 0;
    return std::int64_t{path.groupNumber} - last.groupNumber == 1 &&
           last.box.contains(platform::boundsOf(path.subpaths).grown(pen)) &&
           TintPicture(last, path, files_);
}

void PageReader::settleFillsOverPictures() {
    const std::span<const PageRun> runs = page_.runs.all();
    const auto carriesText = [&](const RectTD& fill, std::size_t runsBefore) {
        return std::any_of(runs.begin() + static_cast<std::ptrdiff_t>(runsBefore), runs.end(),
                           [&](const PageRun& run) {
                               const RectTD letters = letterBox(run);
                               const FloatPoint middle{(letters.left + letters.right) / 2,
                                                       (letters.top + letters.bottom) / 2};
                               return !run.hidden && fill.left <= middle.x &&
                                      middle.x <= fill.right && fill.top <= middle.y &&
                                      middle.y <= fill.bottom;
                           });
    };
    std::optional<int> lastCover;
    for (auto& [fill, runsBefore] : fillsOverPictures_) {
        if (carriesText(platform::boundsOf(fill.path.subpaths), runsBefore)) {
            if (!sortPath(fill.path)) continue;
        }
        // Covers painted one after the other make one picture.
        const int number = fill.path.groupNumber;
        const bool startsPicture = !lastCover || std::int64_t{number} - *lastCover != 1;
        lastCover = number;
        fill.path.fillOpacity = 1;
        page_.graphics.addLineArt(std::move(fill), startsPicture);
    }
    fillsOverPictures_.clear();
}

void PageReader::AddImagePlacement(const platform::ImgTD& image, int rotation) {
    const auto placement = ImagePlacement::FromPlacement(image, rotation);
    if (!placement.OverlapsPage(page_.size)) return;
    if (omitImages) return page_.unshownImages.push_back(placement.box);

    std::optional<ImageItem> item;
    // A sheet leaves out a background that would hide text, so such a picture is written only
    // when a sheet shows it.
    const auto writeFile = [&](const RectTD& shown) {
        return shown.width() > kBackgroundShare * page_.size.width
                   ? images_.WriteImageFileWhenNeeded(image, placement)
                   : images_.WriteImageFile(image, placement);
    };
    const ClipList clips = clipPaths_.CopyClips(image.clipKeys);
    // The page shows only what lies within its crop box, as with any clip.
    const RectTD onPage = placement.box.intersection({0, 0, page_.size.width, page_.size.height});
    const std::optional<RectTD> cut = rotation != 0 ? std::nullopt
                                      : clips.empty() && onPage == placement.box
                                          ? std::nullopt
                                          : uprightCut(onPage, clips);
    if (cut) {
        // A picture is shown whole or cut; one that nearly all is cut away is not shown.
        if (std::min(cut->width(), cut->height()) < kMinClippedImageSide) return;
        const std::optional<platform::ImgTD> thin = thinCutOf(image, placement.box, *cut);
        item = thin ? images_.WriteImageFile(*thin, {*cut}) : writeFile(*cut);
        if (item) {
            item->crop = cropOf(item->box, *cut);
            item->box = *cut;
        }
    } else {
        if (!clips.empty() && rotation == 0) {
            // Nothing shows beyond the bounds of a clip, whatever its shape.
            RectTD bounds = onPage;
            for (const CountedPtr<const ClipPath>& clip : clips)
                bounds = bounds.intersection(platform::boundsOf(clip->subpaths));
            if (std::min(bounds.width(), bounds.height()) < kMinClippedImageSide) return;
            item = WriteClippedImage(image, clips, page_.size, files_);
        }
        if (!item) item = writeFile(placement.box);
    }
    if (!item) return;
    item->groupNumber = image.groupNumber;
    if (item->box.width() <= kBackgroundShare * page_.size.width) pictures_.add(item->box);
    page_.images.push_back(std::move(*item));
}

}  // namespace gridcast
