// Drawing operations over a stream of metafile records.
#pragma once

#include <array>

#include "platform/emfwright/emf_stream.h"
#include "platform/pictor/raster.h"

namespace tabulon::platform {

/// Keeps the clip, pen, brush and font in force, and writes them only when they change.
class EmfCanvas {
public:
    EmfCanvas();

    /// Later drawing stays within all of `clips`. Within one picture a clip is known by its id,
    /// when it has one; clips without an id are compared whole.
    void setClips(std::span<const ClippingPathTD* const> clips);
    void drawPath(const GraphicGroupTD& path);
    void drawRaster(const Raster& raster, const RectTD& box);
    /// Draws `text` in the font and colour of `format`, along its text matrix. `widths` has one
    /// entry a unit.
    void drawText(const TxtTD& format, FloatPoint origin, std::u16string_view text,
                  std::span<const float> widths);

    Bytes finish(const RectTD& frame, std::u16string_view description);

private:
    void trace(std::span<const ContentSubpath> subpaths);
    void paint(std::span<const ContentSubpath> subpaths, EmfRecord operation);
    void fill(const GraphicGroupTD& path);
    void fillTranslucent(const GraphicGroupTD& path, bool evenOdd);
    void stroke(const GraphicGroupTD& path);
    void setFillRule(bool evenOdd);
    static bool isRectangle(const ClippingPathTD& clip);
    void applyClip(const ClippingPathTD& clip);
    void select(EmfRecord creation, EmfObject slot, const Bytes& description);
    void release(EmfObject slot);
    void releaseObjects();

    EmfStream stream_;
    /// The clips in force, in the order they were applied; each has a saved state of its own, so
    /// that a change restores only what follows the clips that stay.
    std::vector<ClippingPathTD> clips_;
    std::vector<const ClippingPathTD*> ordered_;
    /// How the object in each slot was created; empty for a free slot.
    std::array<Bytes, kEmfObjectSlots> objects_;
};

}  // namespace tabulon::platform
