// Text that stands upside down among upright text: a label on a fold-over flap, or the upright
// table of a page that is read turned.
#pragma once

#include <span>

#include "gridcast/input/image_item.h"
#include "gridcast/input/page_graphics.h"
#include "gridcast/input/page_run.h"

namespace gridcast {

/// Turns each block of upside-down runs by half a turn about its own middle, with the rules, boxes
/// line art and pictures that lie within it, so that it reads from left to right and top to bottom
/// where it stands. Columns that share their lines, or that one frame holds, are one block.
void TurnUpsideDownBlocks(std::span<PageRun> runs, PageGraphics& graphics,
                          std::span<ImageItem> images = {});

}  // namespace gridcast
