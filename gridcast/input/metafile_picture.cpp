// Draws clipped images, line art and picture regions into metafiles.
#include "gridcast/input/metafile_picture.h"

#include <algorithm>
#include <cerrno>

#include "common/unicode.h"
#include "platform/emfwright/emf_create.h"

namespace gridcast {

using namespace tabulon;
using platform::CEMFCreate;

namespace {

// A covered box whose longer side reaches this is refused, and PageReader then writes the image
// without its clip.
constexpr float kMaxClippedImageSide = 65535.0F;

// The pointers only borrow from the list, so the clips must outlive the drawing call that gets
// them.
std::vector<const ClipPath*> pointersTo(const ClipList& clips) {
    std::vector<const ClipPath*> pointers(clips.size());
    std::ranges::transform(clips, pointers.begin(), &CountedPtr<const ClipPath>::get);
    return pointers;
}

/// Whether a path is one filled figure that takes up nearly all of its bounds.
bool isPanel(const platform::GraphicGroupTD& path) {
    using Kind = platform::SubpathKind;
    constexpr float kPanelShare = 0.85F;
    const auto& elements = path.subpaths;
    const auto startsFigure = [](const platform::ContentSubpath& element) {
        return element.kind == Kind::Move || element.kind == Kind::Rectangle;
    };
    // A path with a second part or a hole starts two figures and is refused. An empty path starts
    // none and leaves here too, so front() below has an element.
    if (path.paintMode == platform::PaintMode::Stroke ||
        std::ranges::count_if(elements, startsFigure) != 1)
        return false;
    if (elements.front().kind == Kind::Rectangle) return true;

    // With corners taken relative to the first point, the edge that closes the figure adds
    // nothing, so an unclosed path needs no extra step.
    const FloatPoint origin = elements.front().points[0];
    FloatPoint previous;
    float twiceArea = 0;
    for (const platform::ContentSubpath& element : elements) {
        for (const FloatPoint point : element.usedPoints()) {
            const FloatPoint next{point.x - origin.x, point.y - origin.y};
            // Sums the cross products of neighbouring corners. A 10 by 4 rectangle gives 80, so an
            // area of 40, all of its bounds; a triangle in the same bounds gives 20, short of the
            // 34 needed.
            twiceArea += previous.x * next.y - next.x * previous.y;
            previous = next;
        }
    }
    const RectTD bounds = platform::boundsOf(elements);
    // The sign of the sum depends on the direction in which the figure is drawn.
    return std::abs(twiceArea) / 2 > kPanelShare * bounds.width() * bounds.height();
}

/// Keeps the file when `draw` succeeds and `isUsable` accepts the rectangle that it covered.
template <class Draw, class IsUsable>
std::optional<ImageItem> writeMetafile(PageSize page, TempFileList& files, Draw draw,
                                       IsUsable isUsable) {
    // The file is handed on only by keep() at the end; each earlier return gives it up. Declared
    // before the metafile, it is also destroyed after it.
    TemporaryFile file = MakeTempImageName(".emf");
    CEMFCreate metafile;
    RectTD covered;
    // The description ends up in the workbook, so it must not tell the temporary path.
    const auto failWrite = [] { FailPictureWrite({errno, std::generic_category()}); };
    // The lambda reads errno when called, so no other call may come between the failure and it.
    if (!metafile.createEMFFile(toUtf16(file.path()), {0, 0, page.width, page.height}, u"sss"))
        failWrite();
    if (!draw(metafile)) return std::nullopt;
    if (!metafile.closeEMFFile()) failWrite();
    if (!metafile.getEmfRect(covered) || !isUsable(covered)) return std::nullopt;
    return ImageItem{files.keep(std::move(file)), ImageKind::Metafile, covered};
}

}  // namespace

std::optional<PictureRecord> WriteEmfPicture(const EmfPictureJob& job, PageSize page,
                                             TempFileList& files) {
    if (job.groups.empty() && job.texts.empty()) return std::nullopt;
    const auto draw = [&](CEMFCreate& metafile) {
        const auto drawGroup = [&](const ClippedPath& group) {
            return metafile.outPutGraphics(group.path, pointersTo(group.clips));
        };
        const auto drawText = [&](const platform::TxtTD& text) {
            return metafile.outPutText(text);
        };
        // Texts are drawn after all groups and so lie on top. The first call that fails ends the
        // drawing and drops the whole picture.
        return std::ranges::all_of(job.groups, drawGroup) &&
               std::ranges::all_of(job.texts, drawText);
    };
    auto picture = writeMetafile(
        page, files, draw, [](const RectTD& box) { return box.width() > 0 && box.height() > 0; });
    // A picture made of texts alone has no group to take a number from.
    if (picture && !job.groups.empty()) picture->groupNumber = job.groups.front().path.groupNumber;
    for (const ClippedPath& group : job.groups)
        if (picture && isPanel(group.path))
            picture->panels.push_back(
                platform::boundsOf(group.path.subpaths).intersection(picture->box));
    return picture;
}

std::optional<ImageItem> WriteClippedImage(const platform::ImgTD& image, const ClipList& clips,
                                           PageSize page, TempFileList& files) {
    const auto draw = [&](CEMFCreate& metafile) {
        return metafile.outPutImages(image, pointersTo(clips));
    };
    return writeMetafile(page, files, draw, [](const RectTD& box) {
        // A sliver 0.4 wide and 200 high is refused for its shorter side.
        return std::min(box.width(), box.height()) >= kMinClippedImageSide &&
               std::max(box.width(), box.height()) < kMaxClippedImageSide;
    });
}

}  // namespace gridcast
