// A picture's life from creation to file, and the box around its ink.
#include "platform/emfwright/emf_create.h"

#include <fcntl.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <system_error>
#include <unordered_map>

#include "common/file.h"
#include "common/unicode.h"
#include "platform/emfwright/emf_canvas.h"
#include "platform/pictor/raster_conversion.h"
#include "platform/pictor/raster_file.h"

namespace tabulon::platform {
namespace {

/// How far glyphs reach above and below the baseline, in font sizes.
constexpr float kAscent = 0.9F;
constexpr float kDescent = 0.25F;
/// The thinnest stroke is still seen, so it needs room.
constexpr float kHairlineWidth = 0.5F;

// Gives one width a unit, together adding up to `extent`. Unless there is one advance a unit, the
// extent is shared evenly. Otherwise each later width is the step from the advance before it, and
// the first takes what is left: extent 30 with advances 110, 118, 130 gives 10, 8, 12. `text.text`
// must not be empty, which outPutText checks.
std::vector<float> unitWidths(const TxtTD& text) {
    std::vector<float> widths(text.text.size(), text.extent / static_cast<float>(text.text.size()));
    if (text.advances.size() != widths.size()) return widths;
    std::adjacent_difference(text.advances.begin(), text.advances.end(), widths.begin());
    widths.front() = text.extent - (text.advances.back() - text.advances.front());
    return widths;
}

// True for vertical text turned by less than 45 degrees either way. Vertical text turned further
// is measured and drawn along its matrix, like any other.
bool isUprightColumn(const TxtTD& text) {
    return text.vertical && text.textMatrix.a > std::abs(text.textMatrix.b);
}

RectTD inkOf(const TxtTD& text) {
    const auto [x, y] = text.origin;
    if (isUprightColumn(text)) return {x, y, x + text.fontSize, y + text.extent};
    // `along` is in points along the baseline, `below` in font sizes away from it, negative
    // towards the top of the glyphs. The matrix turns both.
    const auto corner = [&](float along, float below) {
        const AffineMatrix& turn = text.textMatrix;
        return FloatPoint{text.origin.x + along * turn.a - below * text.fontSize * turn.b,
                          text.origin.y + along * turn.b + below * text.fontSize * turn.a};
    };
    // Under a turn, the box around one diagonal can miss the other two corners, so the boxes of
    // both are united.
    return RectTD::spanning(corner(0, -kAscent), corner(text.extent, kDescent))
        .united(RectTD::spanning(corner(0, kDescent), corner(text.extent, -kAscent)));
}

void drawColumn(EmfCanvas& canvas, const TxtTD& text, std::span<const float> widths) {
    FloatPoint origin{text.origin.x, text.origin.y + kAscent * text.fontSize};
    for (std::size_t i = 0; i < widths.size();) {
        // Both halves of a surrogate pair go out in one call, with the whole width on the first
        // and none on the second. A high half that ends the text is drawn alone, so the index
        // stays in range.
        const std::size_t units = isHighSurrogate(text.text[i]) && i + 1 < widths.size() ? 2 : 1;
        const std::array<float, 2> across{text.fontSize, 0};
        canvas.drawText(text, origin, text.text.substr(i, units), std::span(across).first(units));
        for (const float height : widths.subspan(i, units)) origin.y += height;
        i += units;
    }
}

/// Draws the pixels that the part `seen` of `box` shows, with one more on each side for the
/// smoothing of the edges, so that a small clip does not bring a large picture along.
void drawSeenPixels(EmfCanvas& canvas, const Raster& raster, const RectTD& box,
                    const RectTD& seen) {
    constexpr int kByte = 8;
    const double across = raster.width / static_cast<double>(box.width());
    const double down = raster.height / static_cast<double>(box.height());
    // A half-open range of pixels, rounded outwards, widened by one and then held within the
    // raster. At 10 pixels a point, a view from 20 to 30 points into the box gives 199 to 301.
    const auto span = [](double from, double to, int count) {
        const int first = std::clamp(static_cast<int>(std::floor(from)) - 1, 0, count);
        return std::pair(first, std::clamp(static_cast<int>(std::ceil(to)) + 1, first, count));
    };
    auto [left, right] =
        span((seen.left - box.left) * across, (seen.right - box.left) * across, raster.width);
    // Pixels smaller than a byte share it with their neighbours, so such a raster keeps its full
    // rows and is cut only above and below.
    if (raster.bitsPerPixel() % kByte != 0) left = 0, right = raster.width;
    const auto [top, bottom] =
        span((seen.top - box.top) * down, (seen.bottom - box.top) * down, raster.height);
    if (right - left == raster.width && bottom - top == raster.height)
        return canvas.drawRaster(raster, box);
    if (left == right || top == bottom) return;
    // Worked out back from the whole pixels kept, not from `seen`, so that the cropped picture
    // keeps the scale and place of the full one. In the example above it runs from 19.9 to 30.1
    // points.
    const RectTD part{
        static_cast<float>(box.left + left / across), static_cast<float>(box.top + top / down),
        static_cast<float>(box.left + right / across), static_cast<float>(box.top + bottom / down)};
    canvas.drawRaster(cropped(raster, left, top, right - left, bottom - top), part);
}

}  // namespace

class CEMFCreate::Picture {
public:
    Picture(std::u16string_view path, const RectTD& bounds, std::u16string_view description)
        : file_(std::in_place, toUtf8(path), O_WRONLY | O_CREAT | O_TRUNC),
          bounds_(bounds),
          description_(description) {}

    bool isOpen() const { return file_.has_value(); }
    const std::optional<RectTD>& ink() const { return ink_; }

    /// Lets `draw` paint `box` under the clips, unless nothing of it would be seen; it is told what
    /// of the box can be.
    template <class Draw>
    void paint(RectTD box, Clips clips, Draw draw) {
        active_.clear();
        box = box.intersection(bounds_);
        for (const ClippingPathTD* clip : clips) {
            if (clip == nullptr) continue;
            box = box.intersection(boundsOfClip(*clip));
            active_.push_back(clip);
        }
        // Returning before setClips keeps clips that would show nothing out of the metafile.
        if (box.isEmpty()) return;
        canvas_.setClips(active_);
        draw(canvas_, box);
        // Only what the bounds and clips leave of the box counts, since the union becomes the
        // frame of the file.
        ink_ = ink_ ? ink_->united(box) : box;
    }

    void close() {
        // The file is moved out first, so that isOpen() turns false even if writing throws, and a
        // second close is refused. The ink stays for getEmfRect.
        File file = std::move(*file_);
        file_.reset();
        file.write(canvas_.finish(ink_.value_or(RectTD{}), description_));
        file.close();
    }

private:
    /// Many items of a picture share a few intricate clips, which are measured once.
    RectTD boundsOfClip(const ClippingPathTD& clip) {
        // Id 0 marks a clip without an id, which is measured every time. Otherwise the first shape
        // seen under an id decides, so one id must mean one shape throughout a picture.
        if (clip.id == 0) return boundsOf(clip.subpaths);
        const auto [known, added] = clipBounds_.try_emplace(clip.id);
        if (added) known->second = boundsOf(clip.subpaths);
        return known->second;
    }

    std::optional<File> file_;
    RectTD bounds_;
    std::u16string description_;
    EmfCanvas canvas_;
    std::optional<RectTD> ink_;
    std::unordered_map<int, RectTD> clipBounds_;
    std::vector<const ClippingPathTD*> active_;
};

CEMFCreate::CEMFCreate() = default;
CEMFCreate::~CEMFCreate() = default;

bool CEMFCreate::isOpen() const {
    return picture_ && picture_->isOpen();
}

bool CEMFCreate::createEMFFile(std::u16string_view path, const RectTD& bounds,
                               std::u16string_view description) {
    // A picture still open is dropped here without its records being written, and getEmfRect
    // starts again from nothing, even if the new file cannot be opened.
    picture_.reset();
    try {
        picture_ = std::make_unique<Picture>(path, bounds, description);
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

bool CEMFCreate::outPutGraphics(const GraphicGroupTD& path, Clips clips) {
    if (!isOpen()) return false;
    // The pen reaches half its width to either side of the path. A stroke of width 0 counts as
    // 0.5, which adds 0.25; a fill alone adds nothing.
    const float pen = isStroked(path.paintMode) ? std::max(path.lineWidth, kHairlineWidth) : 0;
    picture_->paint(boundsOf(path.subpaths).grown(pen / 2), clips,
                    [&](EmfCanvas& canvas, const RectTD&) { canvas.drawPath(path); });
    return true;
}

bool CEMFCreate::outPutImages(const ImgTD& image, Clips clips) {
    if (!isOpen() || !image.hasPicture()) return false;
    try {
        std::optional<Raster> read;
        // `read` owns a picture decoded here and must live until paint returns, because `raster`
        // refers to it. A raster the image already carries is used without decoding.
        const Raster& raster = image.raster ? *image.raster : read.emplace(image.pixels());
        picture_->paint(image.box(), clips, [&](EmfCanvas& canvas, const RectTD& seen) {
            drawSeenPixels(canvas, raster, image.box(), seen);
        });
        return true;
    } catch (const RasterError&) {
        return false;
    }
}

bool CEMFCreate::outPutText(const TxtTD& text) {
    if (!isOpen()) return false;
    // Invisible text, such as the text layer of a scan, is found on the page but never seen.
    if (text.text.empty() || text.invisible) return true;
    const std::vector<float> widths = unitWidths(text);
    picture_->paint(inkOf(text), {}, [&](EmfCanvas& canvas, const RectTD&) {
        if (isUprightColumn(text))
            drawColumn(canvas, text, widths);
        else
            canvas.drawText(text, text.origin, text.text, widths);
    });
    return true;
}

bool CEMFCreate::closeEMFFile() {
    if (!isOpen()) return false;
    try {
        picture_->close();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

bool CEMFCreate::getEmfRect(RectTD& rect) const {
    const bool drawn = picture_ && picture_->ink();
    rect = drawn ? *picture_->ink() : RectTD{};
    return drawn;
}

}  // namespace tabulon::platform
