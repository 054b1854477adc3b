// Box geometry and the box entries of a dictionary.
#include "inkwell/core/box_set.h"

namespace inkwell {
namespace {

// Keeps the boxes of a page or page-tree node consistent and writes them as dictionary entries.
// Beside the boxes themselves, a set remembers the offset boxes that were asked for, and setOffset
// rebuilds the bleed, crop and media boxes from those as unions. The writers leave out boxes that
// are all zero, and writePageBoxes falls back on inherited ones. This table lets ofPaper and
// inheritFrom treat all members alike, so a new box has to be added here.
constexpr PF_RectangleTD BoxSet::*kAllBoxes[] = {
    &BoxSet::paper,       &BoxSet::media,      &BoxSet::crop,       &BoxSet::bleed,
    &BoxSet::trim,        &BoxSet::art,        &BoxSet::cropOffset, &BoxSet::bleedExtent,
    &BoxSet::bleedOffset, &BoxSet::trimOffset, &BoxSet::artOffset,
};

PF_RectangleTD OutsetRectangle(const PF_RectangleTD& box, const Margins& margins,
                               PrecisionLevel precision) {
    // Margins only widen: -5 counts as 0, while a tiny negative value within the tolerance passes
    // unchanged.
    const auto outward = [&](float margin) { return margin < -precision.tolerance() ? 0 : margin; };
    return {box.x1 - outward(margins.left), box.y1 - outward(margins.bottom),
            box.x2 + outward(margins.right), box.y2 + outward(margins.top)};
}

PF_RectangleTD UnionRectangles(const PF_RectangleTD& a, const PF_RectangleTD& b) {
    return {std::min(a.x1, b.x1), std::min(a.y1, b.y1), std::max(a.x2, b.x2), std::max(a.y2, b.y2)};
}

void writeIfSet(Dictionary& dictionary, std::string_view key, const PF_RectangleTD& box,
                PrecisionLevel precision) {
    if (!box.isZero(precision)) dictionary.rectangle(key, box);
}

// Both default to the crop box. PDF/X, though, wants exactly one of them spelled out.
void writeTrimAndArt(Dictionary& dictionary, const BoxSet& boxes, const DocumentOptions& options) {
    const PrecisionLevel precision = options.precision;
    if (options.isPdfX()) {
        // The trim box wins when both are set, and the art box is written only in its absence.
        // Equality with the crop box does not matter here, as PDF/X wants the entry spelled out.
        const bool hasTrim = !boxes.trim.isZero(precision);
        writeIfSet(dictionary, hasTrim ? "TrimBox" : "ArtBox", hasTrim ? boxes.trim : boxes.art,
                   precision);
        return;
    }
    if (!boxes.trim.equals(boxes.crop, precision))
        writeIfSet(dictionary, "TrimBox", boxes.trim, precision);
    if (!boxes.art.equals(boxes.crop, precision))
        writeIfSet(dictionary, "ArtBox", boxes.art, precision);
}

}  // namespace

BoxSet BoxSet::ofPaper(float width, float height) {
    BoxSet boxes;
    // The offset boxes start at the paper size too, so the unions in setOffset cover at least the
    // paper.
    for (const auto box : kAllBoxes) boxes.*box = {0, 0, width, height};
    return boxes;
}

void BoxSet::SetBox(PL_PageBoxModeE mode, const PF_RectangleTD& box) {
    switch (mode) {
    // Both inputs of the crop union are replaced along with the box, so that a later crop offset
    // grows from this box and not from older extents.
    case PL_BOX_CROP: crop = cropOffset = bleedExtent = box; break;
    // All three inputs of the bleed union take the new box, so earlier trim or art offsets no
    // longer widen it. The trim and art boxes themselves stay.
    case PL_BOX_BLEED: bleed = bleedOffset = trimOffset = artOffset = box; break;
    case PL_BOX_TRIM: trim = box; break;
    case PL_BOX_ART: art = box; break;
    default: media = box;
    }
}

void BoxSet::setOffset(PL_PageBoxModeE mode, const Margins& margins, PrecisionLevel precision) {
    const PF_RectangleTD box = OutsetRectangle(paper, margins, precision);
    switch (mode) {
    case PL_BOX_BLEED: bleedOffset = box; break;
    case PL_BOX_TRIM: trim = trimOffset = box; break;
    case PL_BOX_ART: art = artOffset = box; break;
    default: cropOffset = box;
    }
    // On 100 by 200 paper, trim margins of 10 give a trim and bleed box of -10, -10, 110, 210. A
    // crop offset leaves the bleed box alone, since it is no part of this union.
    if (mode != PL_BOX_CROP)
        bleed = bleedExtent = UnionRectangles(bleedOffset, UnionRectangles(artOffset, trimOffset));
    // Must follow the bleed update, whose result it reads. Crop margins of 20 after that example
    // give -20, -20, 120, 220 for both boxes.
    media = crop = UnionRectangles(bleedExtent, cropOffset);
}

void BoxSet::inheritFrom(const BoxSet& enclosing, PrecisionLevel precision) {
    for (const auto box : kAllBoxes) {
        if ((this->*box).isZero(precision)) this->*box = enclosing.*box;
    }
}

void WriteBoxes(Dictionary& dictionary, const BoxSet& boxes, const DocumentOptions& options) {
    writeIfSet(dictionary, "MediaBox", boxes.media, options.precision);
    writeIfSet(dictionary, "CropBox", boxes.crop, options.precision);
    writeIfSet(dictionary, "BleedBox", boxes.bleed, options.precision);
    writeTrimAndArt(dictionary, boxes, options);
}

void writePageBoxes(Dictionary& page, const BoxSet& own, const BoxSet& inherited,
                    const DocumentOptions& options) {
    WriteBoxes(page, own, options);
    // Media and crop boxes need no such fallback, because PDF lets pages inherit them.
    if (own.bleed.isZero(options.precision))
        writeIfSet(page, "BleedBox", inherited.bleed, options.precision);
    // Both must be missing: with a trim box of its own, a PDF/X page would otherwise get an
    // inherited art box as a second entry.
    if (own.trim.isZero(options.precision) && own.art.isZero(options.precision))
        writeTrimAndArt(page, inherited, options);
}

}  // namespace inkwell
