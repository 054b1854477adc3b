// Draws content records into an enhanced metafile (EMF).
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "platform/contentex/records.h"

namespace tabulon::platform {

/// One picture: `createEMFFile`, any number of drawing calls, `closeEMFFile`, `getEmfRect`.
/// Coordinates are page points. The picture's frame is exactly what `getEmfRect` answers.
class CEMFCreate {
public:
    /// Clips that all apply; null entries are skipped.
    using Clips = std::span<const ClippingPathTD* const>;

    CEMFCreate();
    ~CEMFCreate();

    /// Starts a picture of what lies within `bounds`. False when the file cannot be written.
    bool createEMFFile(std::u16string_view path, const RectTD& bounds,
                       std::u16string_view description);

    /// Each drawing call is false when no file is open or, for an image, its data is unreadable.
    bool outPutGraphics(const GraphicGroupTD& path, Clips clips);
    bool outPutImages(const ImgTD& image, Clips clips);
    /// Only `extent` and the differences between advances are read, so the advances may be
    /// measured from any point. The face is `fontName`.
    bool outPutText(const TxtTD& text);

    /// Writes the file. False when that fails or no file is open.
    bool closeEMFFile();

    /// The box around the ink, cut by the clips and the bounds. When nothing was drawn it is all
    /// zero and the answer is false.
    bool getEmfRect(RectTD& rect) const;

private:
    class Picture;

    bool isOpen() const;

    std::unique_ptr<Picture> picture_;
};

}  // namespace tabulon::platform
