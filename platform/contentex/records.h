// The records in which the content interpreter hands out a page.
//
// Everything is in page points: the origin is the top-left corner of the crop box, y grows
// downward, and /Rotate and /UserUnit are already applied. Records own their data and may be
// changed or kept by the caller.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/bytes.h"
#include "platform/contentex/geometry.h"
#include "platform/pictor/raster_file.h"

namespace tabulon::platform {

/// An opaque colour, each component from 0 to 1. Transparency is already blended over white.
struct ContentColor {
    float red = 0;
    float green = 0;
    float blue = 0;

    bool operator==(const ContentColor&) const = default;
};

// Text.

/// Values of `TxtTD::language`. Every script that separates its words by spaces is "English".
inline constexpr std::string_view kLanguageEnglish = "English";
inline constexpr std::string_view kLanguageJapanese = "Japanese";
inline constexpr std::string_view kLanguageChinese = "Chinese";

/// Bits of `TxtTD::style`.
inline constexpr std::uint8_t kStyleBold = 1;
inline constexpr std::uint8_t kStyleItalic = 2;

/// Neighbouring glyphs of one font, size, colour and baseline. A word gap is a U+0020; a wider
/// gap, a jump backwards or two spaces in a row end the record.
struct TxtTD {
    /// Position among the document's texts.
    int recordNumber = 0;
    /// Never empty. Ligatures are expanded; a glyph of unknown meaning is U+FFFD.
    std::u16string text;
    /// For each unit of `text`, the distance from `origin` to its end along the writing direction,
    /// with all spacing and kerning.
    std::vector<float> advances;
    /// The last advance.
    float extent = 0;
    /// Start of the baseline. In vertical writing: the top-left corner of the first glyph.
    FloatPoint origin;
    /// (a, b) is the baseline's unit direction, (1, 0) when upright and (0, 1) when running down
    /// the page; (e, f) is the origin.
    AffineMatrix textMatrix;
    bool vertical = false;

    /// Index into `FontTableData::fonts`; negative when the text has no entry there.
    int fontIndex = -1;
    /// Family name, without subset prefix and style.
    std::u16string fontName;
    /// One of the `kLanguage` constants; the same for all texts of a font.
    std::string_view language = kLanguageEnglish;
    /// The size as seen on the page; always positive.
    float fontSize = 0;
    std::uint8_t style = 0;
    ContentColor textColour;
    /// Spacing that is included in the advances after each character, and after each space.
    float charSpacing = 0;
    float wordSpacing = 0;
    /// Percent; never 0.
    float hScale = 100;
    /// Not painted, by its rendering mode or its opacity; there to be found and copied, as the
    /// text layer of a scan is.
    bool invisible = false;
    /// Above 0 when the text is a character that follows the lone character of the record before
    /// it, and only the character spacing, or that spacing around one space, held the two apart
    /// by this distance: the pieces of a word or a figure that is letter-spaced.
    float spacedApart = 0;
    /// The distance held a space.
    bool afterSpace = false;
    /// The advances at which a glyph starts that an adjustment within one show operator moved
    /// close to the glyph before it: the kerned pieces of one text, as in [(202) -50 (4)] TJ.
    /// Empty for right-to-left texts.
    std::vector<float> kernedSeams;
};

// Paths.

enum class SubpathKind : std::uint8_t {
    Line = 1,       ///< from the current point to one point
    Rectangle = 2,  ///< an upright figure of its own, by two opposite corners
    Curve = 3,      ///< two control points and the end point
    Move = 6,       ///< starts a figure at one point
    Close = 7,      ///< no point; never follows a rectangle
};

/// One element of a path.
struct ContentSubpath {
    SubpathKind kind = SubpathKind::Move;
    std::array<FloatPoint, 3> points{};

    bool operator==(const ContentSubpath&) const = default;

    constexpr std::size_t pointCount() const {
        switch (kind) {
        case SubpathKind::Close: return 0;
        case SubpathKind::Rectangle: return 2;
        case SubpathKind::Curve: return 3;
        default: return 1;
        }
    }
    std::span<FloatPoint> usedPoints() { return {points.data(), pointCount()}; }
    std::span<const FloatPoint> usedPoints() const { return {points.data(), pointCount()}; }
};

/// The box around all points of `subpaths`, control points included; empty when there is none.
RectTD boundsOf(std::span<const ContentSubpath> subpaths);

/// Calls `visit` with the elements of each figure in turn.
template <class Element, class Visit>
void forEachFigure(std::span<Element> path, Visit visit) {
    const auto startsFigure = [](const ContentSubpath& element) {
        return element.kind == SubpathKind::Move || element.kind == SubpathKind::Rectangle;
    };
    for (auto first = path.begin(); first != path.end();) {
        const auto last = std::find_if(first + 1, path.end(), startsFigure);
        visit(std::span<Element>(first, last));
        first = last;
    }
}

/// Closing is always an explicit `SubpathKind::Close`, so there are no "close and paint" modes.
enum class PaintMode : std::uint8_t {
    Stroke = 9,
    Fill = 13,
    FillEvenOdd = 14,
    FillAndStroke = 17,
};

constexpr bool isFilled(PaintMode mode) {
    return mode != PaintMode::Stroke;
}

constexpr bool isStroked(PaintMode mode) {
    return mode == PaintMode::Stroke || mode == PaintMode::FillAndStroke;
}

enum class LineCap : std::uint8_t { Butt, Round, Square };
enum class LineJoin : std::uint8_t { Miter, Round, Bevel };

/// A painted path. Its rectangles and axis-parallel lines are cut to the page's size in whole
/// points; a path that is wholly clipped away is not delivered.
struct GraphicGroupTD {
    std::vector<ContentSubpath> subpaths;
    PaintMode paintMode = PaintMode::Stroke;
    /// The fill rule, for every filling mode.
    bool evenOdd = false;
    /// The fill hides what was painted under it; it is translucent or blended otherwise.
    bool fillCovers = false;
    /// How much of the fill is seen, from 0 to 1; over white paper it looks like `fillColour`.
    float fillOpacity = 1;
    /// How much of the stroke is seen, from 0 to 1; over white paper it looks like `strokeColour`.
    float strokeOpacity = 1;
    /// The fill colour when the path is only filled.
    ContentColor strokeColour;
    /// White when the path is only stroked.
    ContentColor fillColour;
    /// 0 when the path is only filled.
    float lineWidth = 0;
    LineCap lineCap = LineCap::Butt;
    LineJoin lineJoin = LineJoin::Miter;
    /// Lengths of dashes and gaps in turn; empty for a solid line.
    std::vector<float> dashes;
    /// The clips that cut it, outermost first. Rectangular clips come last, merged into one.
    std::vector<int> clipKeys;
    /// One counter runs over texts, images and paths, so paths painted in a row have consecutive
    /// numbers.
    int groupNumber = 0;
};

/// A clip path, delivered on each page before the first item that lists its key. A rectangular
/// clip is a single rectangle element; other figures end with a line back to their start.
struct ClippingPathTD {
    /// The key by which items name it; above 0.
    int id = 0;
    std::vector<ContentSubpath> subpaths;
    bool evenOdd = false;

    bool operator==(const ClippingPathTD&) const = default;
};

// Images.

enum class ImageType : std::uint8_t { Bmp = 1, Jpeg = 2, Png = 3 };

constexpr RasterFormat formatOf(ImageType type) {
    if (type == ImageType::Bmp) return RasterFormat::Bmp;
    return type == ImageType::Jpeg ? RasterFormat::Jpeg : RasterFormat::Png;
}

/// An image. With `ImageForm::AsSeen`, flips and turns are already applied to the pixels.
struct ImgTD {
    /// Above 0: all images of the document with this id have the same picture. 0: no promise.
    int imageId = 0;
    ImageType type = ImageType::Bmp;
    /// A complete file of that type. Raster data may come as `raster` instead.
    std::shared_ptr<const Bytes> data;
    /// The pixels of an image that has no file yet (type Bmp, or Png for pixels with alpha); a
    /// delivered record has this or `data`, unless its page is read without pictures.
    std::shared_ptr<const Raster> raster;
    /// The bottom-left corner.
    FloatPoint origin;
    /// m0 to m5. The width is |m0 * m4| and the height |m1 * m5|; m2 and m3 would signal a turn.
    /// The interpreter always gives {1, 1, 0, 0, width, height}.
    std::array<float, 6> matrix{};
    /// As for paths; a clip that does not cut the image is left out.
    std::vector<int> clipKeys;
    /// As for paths, from the same counter.
    int groupNumber = 0;

    RectTD box() const {
        return {origin.x, origin.y - std::abs(matrix[1] * matrix[5]),
                origin.x + std::abs(matrix[0] * matrix[4]), origin.y};
    }

    bool hasPicture() const { return raster || (data && !data->empty()); }
    /// The pixels, read from the file where they are not at hand. Throws RasterError.
    Raster pixels() const { return raster ? *raster : readRaster(*data, formatOf(type)); }
    /// The file, written from the pixels where there is none. Throws RasterError.
    Bytes file() const { return data ? *data : writeRaster(*raster, formatOf(type)); }
};

// The page.

struct PageHeadRecord {
    /// (0, 0, width, height) of the page as it is shown.
    RectTD box;
};

enum class ContentKind : std::uint8_t {
    PageHead = 0,  ///< always the first record
    Text = 1,
    Image = 2,
    Path = 6,
    Clip = 8,
    PageEnd = 254,  ///< always the last record, even after broken content
};

/// One item of a page. Only the member that `kind` names is meaningful. Pass the same record to
/// every `Pdf_GetContent`: its buffers are reused, so reading allocates next to nothing.
struct ContentRecord {
    ContentKind kind = ContentKind::PageEnd;
    /// Degrees that the reader must add. The interpreter turns the page itself and gives 0.
    int rotation = 0;
    PageHeadRecord head;
    TxtTD text;
    ImgTD image;
    GraphicGroupTD path;
    ClippingPathTD clip;
};

// The document.

/// Bits of `FontTableEntry::flags` (ISO 32000-1, 9.8.2).
inline constexpr int kFontFixedPitch = 1 << 0;
inline constexpr int kFontSerif = 1 << 1;
inline constexpr int kFontSymbolic = 1 << 2;
inline constexpr int kFontNonsymbolic = 1 << 5;
inline constexpr int kFontItalic = 1 << 6;
inline constexpr int kFontAllCap = 1 << 16;
inline constexpr int kFontSmallCap = 1 << 17;
inline constexpr int kFontForceBold = 1 << 18;

struct FontTableEntry {
    /// The descriptor's flags, with serif and fixed pitch added for well-known names.
    int flags = 0;
    /// /BaseFont without its subset prefix, in UTF-8.
    std::string name;
    /// "Type0", "Type1", "TrueType", "Type3", ...
    std::string subtype;
};

/// The fonts met so far. The table only grows, and holds an index before a text uses it.
struct FontTableData {
    /// A view of the document's own table, valid until the next `Pdf_PageBegin`.
    std::span<const FontTableEntry> fonts;
};

/// The document information. Absent entries are empty; no text is longer than 255 units.
struct ContentDocInfo {
    std::u16string title;
    std::u16string subject;
    std::u16string author;
    std::u16string keywords;
    std::u16string company;
    std::u16string creator;
    std::u16string producer;
    /// As stored, such as "D:20240131120000Z".
    std::u16string created;
    std::u16string modified;
    /// Such as "1.4".
    std::string version;
    /// Of the first page, such as "595 x 842 pt".
    std::string paperSize;
};

struct OutlineRecord {
    std::u16string title;
};

}  // namespace tabulon::platform
