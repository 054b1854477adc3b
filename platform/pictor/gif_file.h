// GIF files, over giflib: each frame as a viewer shows it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/pictor/picture.h"

namespace tabulon::platform {

/// The frames of a GIF file. A frame may store only the part of the picture that changes, so it is
/// shown over what the frames before it left: each earlier frame stays, is cleared or is undone
/// after its time, as its disposal method says.
class GifAnimation {
public:
    /// Throws RasterError when `file` is no readable GIF file.
    explicit GifAnimation(ByteView file);

    std::size_t frameCount() const { return frames_.size(); }

    /// A picture of the whole logical screen, of 8-bit palette indices when one palette serves,
    /// else RGB. What no frame has painted is transparent: the key of a palette picture, or the
    /// alpha of an RGB one. Throws RasterError for a screen too large to compose.
    Picture frame(std::size_t index) const;

private:
    /// What happens to a frame's area before the next frame (GIF89a, 23.c.iv).
    enum class Disposal { Keep, Clear, Undo };

    struct Frame {
        Raster raster;  ///< Palette indices, with the frame's own colour table.
        int left = 0;
        int top = 0;
        Disposal disposal = Disposal::Keep;
        std::optional<unsigned> transparentIndex;
    };

    bool coversScreen(const Frame& frame) const;

    std::vector<Frame> frames_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace tabulon::platform
