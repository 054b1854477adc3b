// The boxes of a page or of a page-tree node.
#pragma once

#include <inkwell/pages.h>

#include "inkwell/core/records.h"
#include "inkwell/core/token_writer.h"

namespace inkwell {

struct Margins {
    float top, right, bottom, left;
};

/// A box that is all zero has not been set.
struct BoxSet {
    /// Every box the size of the paper.
    static BoxSet ofPaper(float width, float height);

    /// Sets one box, leaving the others as they are. Unknown modes mean the media box.
    void SetBox(PL_PageBoxModeE mode, const PF_RectangleTD& box);

    /// Makes the crop, bleed, trim or art box the paper widened by the margins, and grows the boxes
    /// that must hold it.
    void setOffset(PL_PageBoxModeE mode, const Margins& margins, PrecisionLevel precision);

    /// Takes every box that has not been set from `enclosing`.
    void inheritFrom(const BoxSet& enclosing, PrecisionLevel precision);

    PF_RectangleTD paper, media, crop, bleed, trim, art;

    // What each offset asked for. The crop box is the union of the first two, the bleed box of the
    // rest.
    PF_RectangleTD cropOffset, bleedExtent, bleedOffset, trimOffset, artOffset;
};

/// Writes the boxes that are set and say more than their defaults would.
void WriteBoxes(Dictionary& dictionary, const BoxSet& boxes, const DocumentOptions& options);

/// The same for a page. Bleed, trim and art boxes are not inheritable in PDF, so a page without its
/// own gets those of its nodes written out.
void writePageBoxes(Dictionary& page, const BoxSet& own, const BoxSet& inherited,
                    const DocumentOptions& options);

}  // namespace inkwell
