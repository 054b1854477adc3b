// The records of an enhanced metafile ([MS-EMF]), and the header in front of them.
#pragma once

#include <string_view>

#include "common/bytes.h"
#include "platform/contentex/records.h"

namespace tabulon::platform {

enum class EmfRecord : std::uint32_t {
    Header = 1,
    PolyBezierTo = 5,
    EndOfFile = 14,
    SetBackgroundMode = 18,
    SetPolyFillMode = 19,
    SetStretchMode = 21,
    SetTextAlign = 22,
    SetTextColour = 24,
    MoveTo = 27,
    IntersectClipRectangle = 30,
    SaveState = 33,
    RestoreState = 34,
    SelectObject = 37,
    CreateBrush = 39,
    DeleteObject = 40,
    LineTo = 54,
    BeginPath = 59,
    EndPath = 60,
    CloseFigure = 61,
    FillPath = 62,
    StrokePath = 64,
    SelectClipPath = 67,
    StretchDibBits = 81,
    CreateFont = 82,
    TextOut = 84,
    CreatePen = 95,
    AlphaBlend = 114,
};

/// The slots of the metafile's object table.
enum class EmfObject : std::uint32_t { Pen = 1, Brush = 2, Font = 3 };
/// Slot 0 is the metafile itself.
inline constexpr std::size_t kEmfObjectSlots = 4;

/// The reference device has 1440 pixels an inch, and a logical unit is one of them.
inline constexpr float kEmfUnitsPerPoint = 20;
inline constexpr float kHundredthMillimetresPerPoint = 2540.0F / 72;

std::int32_t toEmfUnits(float points);

/// The bytes that `EmfFields::text` writes.
constexpr std::size_t paddedTextSize(std::u16string_view units) {
    return (units.size() + 1) / 2 * 4;
}

/// Appends the fields of a record.
class EmfFields {
public:
    explicit EmfFields(Bytes& out) : out_(out) {}

    EmfFields& u16(std::uint16_t value);
    EmfFields& u32(std::size_t value);
    EmfFields& i32(std::int32_t value);
    EmfFields& f32(float value);
    EmfFields& object(EmfObject slot) { return u32(static_cast<std::uint32_t>(slot)); }
    EmfFields& colour(const ContentColor& value);
    /// These three take points.
    EmfFields& length(float value) { return i32(toEmfUnits(value)); }
    EmfFields& point(FloatPoint value) { return length(value.x).length(value.y); }
    EmfFields& rectangle(const RectTD& value);
    /// These two pad to a multiple of four bytes.
    EmfFields& bytes(ByteView data);
    EmfFields& text(std::u16string_view units);

protected:
    Bytes& out_;
};

class EmfStream {
public:
    /// A record being written; it gets its size when it goes out of scope.
    class Record : public EmfFields {
    public:
        Record(Bytes& out, EmfRecord type);
        Record(const Record&) = delete;
        Record& operator=(const Record&) = delete;
        ~Record();

    private:
        std::size_t start_;
    };

    Record add(EmfRecord type) {
        ++recordCount_;
        return {body_, type};
    }

    /// The whole file, with `frame` as its bounds. The stream takes no more records after this.
    Bytes finish(const RectTD& frame, std::u16string_view description);

private:
    Bytes body_;
    std::size_t recordCount_ = 0;
};

}  // namespace tabulon::platform
