// Gathers glyphs, wherever the show operators put them, into text records.
#pragma once

#include "common/matrix.h"
#include "platform/contentex/fonts/font.h"
#include "platform/contentex/page/page_items.h"

namespace tabulon::platform {

/// What the glyphs of one record share.
struct TextLook {
    const Font* font = nullptr;
    double size = 0;
    /// The size as measured along the writing direction, in which gaps are judged.
    double em = 0;
    ContentColor colour;
    double hScale = 100;
    bool invisible = false;
    /// Unit vectors: where the pen moves, and where the glyphs' own x axis points.
    Point direction;
    Point baseline;

    bool continues(const TextLook& other) const;
};

/// All in page space.
struct PlacedGlyph {
    std::u16string_view text;
    Point origin;
    /// Its own advance, without spacing.
    double width = 0;
    /// Character spacing that merely loosens or tightens a word, as opposed to making a gap.
    double tracking = 0;
    /// All character spacing, and the word spacing that applies to it.
    double charSpacing = 0;
    double wordSpacing = 0;
    bool visible = true;
    bool uncertain = false;
};

/// Where records are cut decides what becomes one cell. Only real distances count, never the way
/// a producer spread them over spaces, spacing, kerning and moves.
class TextAssembler {
public:
    explicit TextAssembler(PageItems& items) : items_(items) {}

    /// The look of the glyphs that follow.
    void setLook(const TextLook& look);
    void add(const PlacedGlyph& glyph);
    /// The next glyph follows an adjustment within the same show operator.
    void markAdjusted() { adjusted_ = true; }
    /// What the next operator shows is another text, however close.
    void endShow() { adjusted_ = false; }
    /// Ends the record being gathered.
    void flush();
    /// Ends it when `area` covers its letters, so that what paints over them comes after them.
    void flushIfCovered(const RectTD& area);

private:
    enum class Joint { Tight, Space, Apart };

    /// The end of the record so far, in distances from its origin.
    struct Tail {
        double start = 0;
        double end = 0;
        double tracking = 0;
        bool spacedOut = false;  ///< Set apart from what follows by letter spacing.
        double overlap = 0;
        std::size_t units = 0;
        /// Blank glyphs since then, which count only once it is known what follows them.
        int spaces = 0;
        double spaceWidth = 0;
        double wordSpacing = 0;
    };

    bool isOpen() const { return !record_.text.empty(); }
    bool isOnLine(Point offset) const;
    bool overprintsTail(const PlacedGlyph& glyph, double start) const;
    Joint jointTo(const PlacedGlyph& glyph, double start) const;
    /// Whether the glyph's character spacing sets it apart from the next one.
    bool isSpacedOut(const PlacedGlyph& glyph) const;
    /// The character spacing that alone stands between the record's lone character and the glyph;
    /// 0 when something else does.
    double letterSpacingTo(const PlacedGlyph& glyph, double start) const;
    void addSpace(const PlacedGlyph& glyph);
    void begin(const PlacedGlyph& glyph);
    void append(const PlacedGlyph& glyph, double start);
    void appendSpace(double end);
    void advanceTo(double end);

    PageItems& items_;
    TextLook nextLook_;
    bool lookChanged_ = false;

    TxtTD record_;
    TextLook look_;
    Point origin_;
    Tail tail_;
    bool visible_ = false;
    bool uncertain_ = false;
    bool rightToLeft_ = false;
    bool adjusted_ = false;
};

}  // namespace tabulon::platform
