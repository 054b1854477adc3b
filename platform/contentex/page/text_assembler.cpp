// The rules by which glyphs join into a record, get a space between them, or start a new one.
#include "platform/contentex/page/text_assembler.h"

#include <unicode/uchar.h>

#include <utility>

#include "platform/contentex/page/coordinates.h"
#include "platform/contentex/page/reading_order.h"

namespace tabulon::platform {
namespace {

// Distances in ems.
constexpr double kWordGap = 0.15;         ///< less is kerning
constexpr double kRecordGap = 0.5;        ///< more is no longer a word gap
constexpr double kBackwardJump = 0.35;    ///< less is kerning or a wrong width
constexpr double kCancelledSpace = 0.06;  ///< a space squeezed to this separates nothing
constexpr double kOverprint = 0.06;       ///< the shift with which bold is faked
constexpr double kOffBaseline = 0.12;
constexpr double kLetterSpacing = 0.3;  ///< character spacing from here sets letters apart
constexpr double kSpacingSlack = 0.02;  ///< a gap this close to the spacing is nothing else

constexpr double kSameSize = 0.02;  // relative
constexpr double kSameDirection = 0.9999;
constexpr std::size_t kMaxRecordUnits = 8192;

bool isWide(char16_t unit) {
    constexpr char16_t kFirstWide = 0x2E80;
    constexpr char16_t kFirstHangul = 0xAC00;
    constexpr char16_t kLastHangul = 0xD7A3;
    if (unit < kFirstWide || (unit >= kFirstHangul && unit <= kLastHangul)) return false;
    const int width = u_getIntPropertyValue(unit, UCHAR_EAST_ASIAN_WIDTH);
    return width == U_EA_WIDE || width == U_EA_FULLWIDTH;
}

bool isAccent(char16_t unit) {
    return u_hasBinaryProperty(unit, UCHAR_DIACRITIC) || (U_GET_GC_MASK(unit) & U_GC_M_MASK) != 0;
}

}  // namespace

bool TextLook::continues(const TextLook& other) const {
    return font->traits().looksLike(other.font->traits()) && colour == other.colour &&
           invisible == other.invisible && std::abs(size - other.size) <= kSameSize * size &&
           direction.dot(other.direction) >= kSameDirection;
}

void TextAssembler::setLook(const TextLook& look) {
    nextLook_ = look;
    lookChanged_ = isOpen() && !look.continues(look_);
}

bool TextAssembler::isOnLine(Point offset) const {
    return std::abs(look_.direction.cross(offset)) <= kOffBaseline * look_.size;
}

bool TextAssembler::overprintsTail(const PlacedGlyph& glyph, double start) const {
    const double shift = std::abs(start - tail_.start);
    return shift <= kOverprint * look_.em && shift < glyph.width / 4 && tail_.spaces == 0 &&
           glyph.text.size() == tail_.units && record_.text.ends_with(glyph.text) &&
           !glyph.uncertain;
}

TextAssembler::Joint TextAssembler::jointTo(const PlacedGlyph& glyph, double start) const {
    const double distance = start - tail_.end;
    if (distance - tail_.overlap < -kBackwardJump * look_.em) {
        const bool stacked = start > tail_.start - look_.em && tail_.spaces == 0 &&
                             (isAccent(glyph.text[0]) || isAccent(record_.text.back()));
        return stacked ? Joint::Tight : Joint::Apart;
    }
    const double gap = distance - std::max(tail_.tracking, 0.0) * (tail_.spaces + 1);
    if (tail_.spaces > 0) {
        const double cancelled = kCancelledSpace * look_.em;
        if (std::abs(gap) < cancelled && tail_.spaceWidth > 2 * cancelled) return Joint::Tight;
        return tail_.spaces == 1 && gap - tail_.spaceWidth <= kRecordGap * look_.em ? Joint::Space
                                                                                    : Joint::Apart;
    }
    if (gap < kWordGap * look_.em) return Joint::Tight;
    if (gap > kRecordGap * look_.em) return Joint::Apart;
    // Ideographs are spread to justify a line, and have no spaces between words.
    return isWide(glyph.text[0]) && isWide(record_.text.back()) ? Joint::Tight : Joint::Space;
}

bool TextAssembler::isSpacedOut(const PlacedGlyph& glyph) const {
    return glyph.tracking == 0 && glyph.charSpacing >= kLetterSpacing * look_.em;
}

double TextAssembler::letterSpacingTo(const PlacedGlyph& glyph, double start) const {
    const bool loneCharacter = tail_.spaces <= 1 && record_.text.size() == tail_.units;
    const double spacing = glyph.charSpacing;
    // A space between two words is spaced out as their letters are.
    const double gap = tail_.spaces == 0 ? spacing : tail_.spaceWidth + 2 * spacing;
    const bool madeTheGap =
        isSpacedOut(glyph) && std::abs(start - tail_.end - gap) <= kSpacingSlack * look_.em;
    return loneCharacter && madeTheGap ? gap : 0;
}

void TextAssembler::addSpace(const PlacedGlyph& glyph) {
    const Point offset = glyph.origin - origin_;
    // A space drawn somewhere else is invisible and means nothing here.
    if (!isOpen() || !isOnLine(offset) || look_.direction.dot(offset) < tail_.start) return;
    if (tail_.spaces++ > 0) return;
    tail_.spaceWidth = glyph.width;
    tail_.wordSpacing = glyph.wordSpacing;
}

void TextAssembler::add(const PlacedGlyph& glyph) {
    if (glyph.text == u" ") return addSpace(glyph);
    const Point offset = glyph.origin - origin_;
    const double start = look_.direction.dot(offset);
    const bool onLine = isOpen() && isOnLine(offset);
    if (glyph.text.empty()) {
        // A later part of a cluster whose first glyph has all its text.
        if (onLine && std::abs(start - tail_.end) < kRecordGap * look_.em)
            tail_.end = std::max(tail_.end, start + glyph.width);
        return;
    }
    if (onLine && !lookChanged_ && overprintsTail(glyph, start)) return;

    // Letter-spaced characters stay apart, as their distance says, but remember why.
    const double spacedApart = onLine && !lookChanged_ ? letterSpacingTo(glyph, start) : 0;
    if (spacedApart > 0) {
        const bool afterSpace = tail_.spaces > 0;
        flush();
        begin(glyph);
        record_.spacedApart = toCoordinate(spacedApart);
        record_.afterSpace = afterSpace;
        return append(glyph, 0);
    }
    Joint joint = onLine ? jointTo(glyph, start) : Joint::Apart;
    // A letter-spaced word or figure starts a record of its own, so that its characters, which
    // the spacing holds apart, can be joined as one text again.
    if (joint == Joint::Space && isSpacedOut(glyph) && !tail_.spacedOut) joint = Joint::Apart;
    if (joint == Joint::Space) appendSpace(start);
    if (joint == Joint::Tight) tail_.spaces = 0;
    const bool adjusted = std::exchange(adjusted_, false);
    if (joint == Joint::Apart || lookChanged_ || record_.text.size() >= kMaxRecordUnits) {
        flush();
        begin(glyph);
        append(glyph, 0);
    } else {
        advanceTo(start);
        if (adjusted && joint == Joint::Tight) record_.kernedSeams.push_back(toCoordinate(start));
        append(glyph, start);
    }
}

void TextAssembler::begin(const PlacedGlyph& glyph) {
    look_ = nextLook_;
    lookChanged_ = visible_ = uncertain_ = rightToLeft_ = false;
    origin_ = glyph.origin;
    tail_ = {};

    const FontTraits& font = look_.font->traits();
    record_.origin = toPoint(font.vertical ? origin_ - look_.baseline * (look_.size / 2) : origin_);
    const FloatPoint turn = toPoint(look_.baseline);
    record_.textMatrix = {turn.x, turn.y, -turn.y, turn.x, record_.origin.x, record_.origin.y};
    record_.vertical = font.vertical;
    record_.fontIndex = font.index;
    record_.fontName = font.family;
    record_.language = font.language;
    record_.style = font.style;
    record_.fontSize = toCoordinate(look_.size);
    record_.textColour = look_.colour;
    record_.invisible = look_.invisible;
    record_.hScale = toCoordinate(look_.hScale);
    record_.charSpacing = toCoordinate(glyph.tracking);
    record_.wordSpacing = 0;
    record_.spacedApart = 0;
    record_.afterSpace = false;
}

/// Gives the units that have no advance yet equal shares of the way to `end`.
void TextAssembler::advanceTo(double end) {
    std::vector<float>& advances = record_.advances;
    float position = advances.empty() ? 0 : advances.back();
    const float last = std::max(position, toCoordinate(end));
    for (std::size_t left = record_.text.size() - advances.size(); left > 0; --left) {
        position = left == 1 ? last : position + (last - position) / static_cast<float>(left);
        advances.push_back(position);
    }
}

void TextAssembler::append(const PlacedGlyph& glyph, double start) {
    record_.text += glyph.text;
    if (isRightToLeft(glyph.text)) {
        rightToLeft_ = true;
        toVisualOrder(std::span(record_.text).last(glyph.text.size()));
    }
    tail_ = {.start = start,
             .end = std::max(tail_.end, start + glyph.width),
             .tracking = glyph.tracking,
             .spacedOut = isSpacedOut(glyph),
             .overlap = std::min(glyph.charSpacing, 0.0),
             .units = glyph.text.size()};
    visible_ = visible_ || glyph.visible;
    uncertain_ = uncertain_ || glyph.uncertain;
}

void TextAssembler::appendSpace(double end) {
    advanceTo(std::min(tail_.end + tail_.tracking, end));
    record_.text.push_back(u' ');
    advanceTo(end);
    if (tail_.spaces > 0) record_.wordSpacing = toCoordinate(tail_.wordSpacing);
    tail_.spaces = 0;
}

void TextAssembler::flushIfCovered(const RectTD& area) {
    constexpr double kCapitalHeight = 0.7;  // of the size
    if (!isOpen()) return;
    const Point end = origin_ + look_.direction * tail_.end;
    const Point up = Point{look_.direction.y, -look_.direction.x} * (kCapitalHeight * look_.size);
    const RectTD letters = RectTD::spanning(toPoint(origin_), toPoint(end))
                               .united(RectTD::spanning(toPoint(origin_ + up), toPoint(end + up)));
    if (area.contains(letters)) flush();
}

void TextAssembler::flush() {
    if (!isOpen()) return;
    const double end = tail_.end + tail_.tracking;
    // A trailing space tells readers that the next record starts a new word.
    if (std::exchange(tail_.spaces, 0) > 0) appendSpace(end + tail_.spaceWidth);
    advanceTo(end);
    record_.extent = record_.advances.back();
    if (rightToLeft_) {
        toReadingOrder(record_.text);
        record_.kernedSeams.clear();
    }
    if (visible_) {
        if (uncertain_)
            items_.reportProblem("a font does not tell what some of its characters are");
        items_.add(record_);
    }
    record_.text.clear();
    record_.advances.clear();
    record_.kernedSeams.clear();
}

}  // namespace tabulon::platform
