// Paths, bitmaps, text and clips as metafile records.
#include "platform/emfwright/emf_canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/unicode.h"
#include "platform/emfwright/outline.h"
#include "platform/pictor/bmp_file.h"

namespace tabulon::platform {
namespace {

// Turns page content into EMF records: paths are traced and then filled, stroked or clipped to,
// images become bitmap records, and text carries explicit advances. Pens, brushes and fonts go
// through select, which remembers the description in each slot and writes records only on a
// change. Each clip from setClips sits on a saved state of its own, so changing clips means
// restoring states, with the selected objects released beforehand. The call of finish comes last,
// as it unwinds clips and objects before closing the stream.
constexpr std::uint32_t kTransparentBackground = 1;
constexpr std::uint32_t kAlignToBaseline = 24;
constexpr std::uint32_t kHalftoneStretching = 4;
constexpr std::uint32_t kAlternateFill = 1;
constexpr std::uint32_t kWindingFill = 2;
constexpr std::uint32_t kIntersectRegions = 1;
constexpr std::uint32_t kSolidBrush = 0;
constexpr std::uint32_t kRgbColourTable = 0;

/// The stock objects that stand in while a slot is empty: no pen, no brush, the system font.
constexpr std::array<std::uint32_t, kEmfObjectSlots> kStockObjects{0, 0x80000008, 0x80000005,
                                                                   0x8000000D};

/// Readers work out a record's bounds themselves when they are given as empty.
void addUnknownBounds(EmfFields& fields) {
    fields.i32(0).i32(0).i32(-1).i32(-1);
}

Bytes describePen(const GraphicGroupTD& path) {
    constexpr std::uint32_t kGeometric = 0x10000;
    constexpr std::array<std::uint32_t, 3> kCaps{0x200, 0, 0x100};     // by LineCap
    constexpr std::array<std::uint32_t, 3> kJoins{0x2000, 0, 0x1000};  // by LineJoin

    Bytes description;
    EmfFields fields(description);
    fields.u32(0).u32(0).u32(0).u32(0);  // no pattern bitmap
    fields.u32(kGeometric | kCaps[static_cast<std::size_t>(path.lineCap)] |
               kJoins[static_cast<std::size_t>(path.lineJoin)]);
    fields.i32(std::max(toEmfUnits(path.lineWidth), 1));
    fields.u32(kSolidBrush).colour(path.strokeColour).u32(0).u32(0);  // no hatch, no dashes
    return description;
}

Bytes describeBrush(const ContentColor& colour) {
    Bytes description;
    EmfFields(description).u32(kSolidBrush).colour(colour).u32(0);
    return description;
}

Bytes describeFont(const TxtTD& text) {
    constexpr std::int32_t kNormalWeight = 400;
    constexpr std::int32_t kBoldWeight = 700;
    constexpr std::uint8_t kDefaultCharset = 1;
    constexpr std::size_t kMaxFaceName = 31;
    constexpr std::size_t kExtendedFontSize = 320;
    // Fonts take their angle in tenths of a degree. Text running down the page has the direction
    // (0, 1), so atan2(-1, 0) is -pi/2 and the angle -900.
    constexpr double kTenthsPerRadian = 1800 / std::numbers::pi;

    // Counterclockwise, while the page's y runs down.
    const auto angle = static_cast<std::int32_t>(
        std::lround(std::atan2(-text.textMatrix.b, text.textMatrix.a) * kTenthsPerRadian));
    const std::uint8_t italic = (text.style & kStyleItalic) != 0 ? 1 : 0;
    Bytes description;
    EmfFields fields(description);
    // A negative height asks for the em size rather than the height of the character cell.
    // Escapement and orientation get the same angle, so glyphs turn with their baseline.
    fields.length(-text.fontSize).i32(0).i32(angle).i32(angle);
    fields.i32((text.style & kStyleBold) != 0 ? kBoldWeight : kNormalWeight);
    fields.bytes(Bytes{italic, 0, 0, kDefaultCharset}).u32(0);  // default precision and pitch
    fields.text(cutToUnits(text.fontName, kMaxFaceName));
    // The padding also ends the face name, which is cut to 31 units to leave room for a terminator
    // in its field of 32.
    description.resize(kExtendedFontSize);
    return description;
}

/// Where the two parts of a bitmap lie in a record whose fixed part has `fixedSize` bytes.
void addDibLayout(EmfFields& fields, std::size_t fixedSize, const Dib& dib) {
    // Offsets count from the start of the record: with a fixed part of 80 bytes and 40 bytes of
    // info, the bits start at 120.
    fields.u32(fixedSize)
        .u32(dib.info.size())
        .u32(fixedSize + dib.info.size())
        .u32(dib.bits.size());
}

void addOpaqueBitmap(EmfStream& stream, const Raster& raster, const RectTD& box) {
    constexpr std::size_t kFixedSize = 80;
    constexpr std::uint32_t kCopySource = 0x00CC0020;
    const Dib dib = toDib(raster);
    auto record = stream.add(EmfRecord::StretchDibBits);
    record.rectangle(box).point({box.left, box.top});
    record.i32(0).i32(0).i32(raster.width).i32(raster.height);
    addDibLayout(record, kFixedSize, dib);
    record.u32(kRgbColourTable).u32(kCopySource).length(box.width()).length(box.height());
    record.bytes(dib.info).bytes(dib.bits);
}

void addTranslucentBitmap(EmfStream& stream, const Raster& raster, const RectTD& box) {
    constexpr std::size_t kFixedSize = 108;
    constexpr std::uint32_t kBlendBySourceAlpha = 0x01FF0000;
    const Dib dib = toPremultipliedDib(raster);
    auto record = stream.add(EmfRecord::AlphaBlend);
    record.rectangle(box).point({box.left, box.top}).length(box.width()).length(box.height());
    record.u32(kBlendBySourceAlpha).i32(0).i32(0);
    record.f32(1).f32(0).f32(0).f32(1).f32(0).f32(0);  // the source is not transformed
    record.colour({}).u32(kRgbColourTable);
    addDibLayout(record, kFixedSize, dib);
    record.i32(raster.width).i32(raster.height).bytes(dib.info).bytes(dib.bits);
}

}  // namespace

EmfCanvas::EmfCanvas() {
    // These modes are written before any state is saved, so no later restore undoes them. The
    // baseline alignment is what lets drawText pass the start of the baseline as its origin.
    stream_.add(EmfRecord::SetBackgroundMode).u32(kTransparentBackground);
    stream_.add(EmfRecord::SetTextAlign).u32(kAlignToBaseline);
    stream_.add(EmfRecord::SetStretchMode).u32(kHalftoneStretching);
}

void EmfCanvas::select(EmfRecord creation, EmfObject slot, const Bytes& description) {
    Bytes& current = objects_[static_cast<std::size_t>(slot)];
    // The raw description serves as the key: equal bytes mean that the object in the slot is still
    // the right one, so nothing is written.
    if (current == description) return;
    release(slot);
    stream_.add(creation).object(slot).bytes(description);
    stream_.add(EmfRecord::SelectObject).object(slot);
    current = description;
}

void EmfCanvas::release(EmfObject slot) {
    const auto index = static_cast<std::size_t>(slot);
    if (objects_[index].empty()) return;
    // A selected object must not be deleted, so the stock object takes its place first.
    stream_.add(EmfRecord::SelectObject).u32(kStockObjects[index]);
    stream_.add(EmfRecord::DeleteObject).object(slot);
    objects_[index].clear();
}

void EmfCanvas::releaseObjects() {
    for (const EmfObject slot : {EmfObject::Pen, EmfObject::Brush, EmfObject::Font}) release(slot);
}

void EmfCanvas::setFillRule(bool evenOdd) {
    // The rule is written afresh for each use and not remembered, since restoring a state also
    // brings back the rule saved with it.
    stream_.add(EmfRecord::SetPolyFillMode).u32(evenOdd ? kAlternateFill : kWindingFill);
}

// Only defines the current path; the record that follows must use it up by filling, stroking or
// clipping. Each of these discards the path, so a shape that is both filled and stroked is traced
// twice.
void EmfCanvas::trace(std::span<const ContentSubpath> subpaths) {
    stream_.add(EmfRecord::BeginPath);
    for (const ContentSubpath& element : subpaths) {
        const auto [first, second, third] = element.points;
        switch (element.kind) {
        case SubpathKind::Move: stream_.add(EmfRecord::MoveTo).point(first); break;
        case SubpathKind::Line: stream_.add(EmfRecord::LineTo).point(first); break;
        case SubpathKind::Close: stream_.add(EmfRecord::CloseFigure); break;
        case SubpathKind::Curve: {
            auto record = stream_.add(EmfRecord::PolyBezierTo);
            addUnknownBounds(record);
            record.u32(element.points.size()).point(first).point(second).point(third);
            break;
        }
        case SubpathKind::Rectangle:
            stream_.add(EmfRecord::MoveTo).point(first);
            for (const FloatPoint corner : {{second.x, first.y}, second, {first.x, second.y}})
                stream_.add(EmfRecord::LineTo).point(corner);
            stream_.add(EmfRecord::CloseFigure);
            break;
        }
    }
    stream_.add(EmfRecord::EndPath);
}

bool EmfCanvas::isRectangle(const ClippingPathTD& clip) {
    return clip.subpaths.size() == 1 && clip.subpaths.front().kind == SubpathKind::Rectangle;
}

void EmfCanvas::applyClip(const ClippingPathTD& clip) {
    if (isRectangle(clip)) {
        stream_.add(EmfRecord::IntersectClipRectangle).rectangle(boundsOf(clip.subpaths));
        return;
    }
    setFillRule(clip.evenOdd);
    trace(clip.subpaths);
    stream_.add(EmfRecord::SelectClipPath).u32(kIntersectRegions);
}

void EmfCanvas::setClips(std::span<const ClippingPathTD* const> clips) {
    // LibreOffice forgets the path clips when a rectangle is intersected after them.
    ordered_.clear();
    // Intersecting clips in another order leaves the same area, so rectangles may go first; within
    // each group the given order stays.
    for (const bool rectangles : {true, false})
        for (const ClippingPathTD* clip : clips)
            if (isRectangle(*clip) == rectangles) ordered_.push_back(clip);
    // Keys decide as soon as either clip has one, so a clip with id 0 does not match one with a
    // key; two without keys are compared by their contents.
    const auto isKept = [&](std::size_t i) {
        const ClippingPathTD& applied = clips_[i];
        const ClippingPathTD& wanted = *ordered_[i];
        return applied.id != 0 || wanted.id != 0 ? applied.id == wanted.id : applied == wanted;
    };
    // Only the common start can stay, because states unwind from the innermost. With keys 3, 5, 8
    // applied and 3, 5, 9 wanted, kept is 2: one state is restored and one saved.
    std::size_t kept = 0;
    while (kept < clips_.size() && kept < ordered_.size() && isKept(kept)) ++kept;
    if (kept == clips_.size() && kept == ordered_.size()) return;

    // A saved state holds the objects selected then, and restoring it would bring back objects
    // that have been deleted since.
    releaseObjects();
    for (std::size_t i = kept; i < clips_.size(); ++i) stream_.add(EmfRecord::RestoreState).i32(-1);
    clips_.resize(kept);
    for (std::size_t i = kept; i < ordered_.size(); ++i) {
        stream_.add(EmfRecord::SaveState);
        applyClip(*ordered_[i]);
        clips_.push_back(*ordered_[i]);
    }
}

void EmfCanvas::paint(std::span<const ContentSubpath> subpaths, EmfRecord operation) {
    trace(subpaths);
    auto record = stream_.add(operation);
    addUnknownBounds(record);
}

namespace {

/// One pixel of the ink that, laid over white paper with its opacity, gives the colour seen.
Raster inkPixel(const GraphicGroupTD& path) {
    constexpr float kFull = 255;
    const float opacity = std::clamp(path.fillOpacity, 0.0F, 1.0F);
    const auto level = [&](float seen) {
        // Solves seen = ink * opacity + (1 - opacity) for the ink. Seen 0.75 at opacity 0.5 gives
        // 0.5, stored as 128; seen 0.25 would give -0.5 and is clamped to 0. At opacity 0 the
        // division is skipped, and the ink does not show anyway.
        const float ink = opacity > 0 ? 1 - (1 - seen) / opacity : seen;
        return static_cast<std::uint8_t>(std::lround(std::clamp(ink, 0.0F, 1.0F) * kFull));
    };
    Raster pixel = Raster::blank(1, 1, ColourModel::Rgb, 8);
    const ContentColor& colour = path.fillColour;
    pixel.samples = {level(colour.red), level(colour.green), level(colour.blue)};
    pixel.alpha = {static_cast<std::uint8_t>(std::lround(opacity * kFull))};
    return pixel;
}

}  // namespace

/// Lets what was drawn before show through: the ink is blended over it within the path.
void EmfCanvas::fillTranslucent(const GraphicGroupTD& path, bool evenOdd) {
    // The path's clip must not outlast this fill, so it lives within a saved state. No pen, brush
    // or font is selected in between, so nothing has to be released first as in setClips.
    stream_.add(EmfRecord::SaveState);
    setFillRule(evenOdd);
    trace(path.subpaths);
    stream_.add(EmfRecord::SelectClipPath).u32(kIntersectRegions);
    drawRaster(inkPixel(path), boundsOf(path.subpaths));
    stream_.add(EmfRecord::RestoreState).i32(-1);
}

void EmfCanvas::fill(const GraphicGroupTD& path) {
    const bool evenOdd = path.evenOdd || path.paintMode == PaintMode::FillEvenOdd;
    if (path.fillOpacity < 1) return fillTranslucent(path, evenOdd);
    select(EmfRecord::CreateBrush, EmfObject::Brush, describeBrush(path.fillColour));
    setFillRule(evenOdd);
    // Even-odd needs all figures in one path, as holes come from counting crossings over all of
    // them; under the nonzero rule each part gets a path and a fill record of its own.
    if (evenOdd) return paint(path.subpaths, EmfRecord::FillPath);
    for (const Figure part : nonzeroParts(path.subpaths)) paint(part, EmfRecord::FillPath);
}

void EmfCanvas::stroke(const GraphicGroupTD& path) {
    select(EmfRecord::CreatePen, EmfObject::Pen, describePen(path));
    // The pen is solid, so dashes are cut into the geometry. Without a pattern, or when the
    // cutting yields no result, the path is stroked whole.
    const auto dashes =
        path.dashes.empty() ? std::nullopt : cutIntoDashes(path.subpaths, path.dashes);
    paint(dashes ? *dashes : path.subpaths, EmfRecord::StrokePath);
}

void EmfCanvas::drawPath(const GraphicGroupTD& path) {
    // The fill goes first, or it would hide the inner half of the stroke.
    if (isFilled(path.paintMode)) fill(path);
    if (isStroked(path.paintMode)) stroke(path);
}

void EmfCanvas::drawRaster(const Raster& raster, const RectTD& box) {
    if (raster.alpha.empty())
        addOpaqueBitmap(stream_, raster, box);
    else
        addTranslucentBitmap(stream_, raster, box);
}

void EmfCanvas::drawText(const TxtTD& format, FloatPoint origin, std::u16string_view text,
                         std::span<const float> widths) {
    constexpr std::uint32_t kCompatibleGraphics = 1;
    constexpr float kHundredthMillimetresPerUnit =
        kHundredthMillimetresPerPoint / kEmfUnitsPerPoint;
    constexpr std::size_t kFixedSize = 76;

    select(EmfRecord::CreateFont, EmfObject::Font, describeFont(format));
    stream_.add(EmfRecord::SetTextColour).colour(format.textColour);
    auto record = stream_.add(EmfRecord::TextOut);
    addUnknownBounds(record);
    record.u32(kCompatibleGraphics);
    record.f32(kHundredthMillimetresPerUnit).f32(kHundredthMillimetresPerUnit);
    record.point(origin).u32(text.size()).u32(kFixedSize).u32(0);  // no options
    addUnknownBounds(record);
    record.u32(kFixedSize + paddedTextSize(text)).text(text);
    // Positions are rounded, not widths, so that the error does not add up along the line.
    float position = 0;
    // The record needs a distance for each unit of text, so widths must match the text in length.
    // Three widths of 0.4 units end at 0.4, 0.8 and 1.2, giving the distances 0, 1 and 0; rounded
    // singly they would add up to 0.
    for (const float width : widths) {
        record.i32(toEmfUnits(position + width) - toEmfUnits(position));
        position += width;
    }
}

Bytes EmfCanvas::finish(const RectTD& frame, std::u16string_view description) {
    setClips({});
    // Needed even after setClips, which returns without releasing when no clip was applied.
    releaseObjects();
    return stream_.finish(frame, description);
}

}  // namespace tabulon::platform
