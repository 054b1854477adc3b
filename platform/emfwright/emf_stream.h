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
    StrokeAndFillPath = 63,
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

/// The reference device has 1440 pixels an inch, and a logical unit is one of them.
inline constexpr float kEmfUnitsPerPoint = 20;

std::int32_t toEmfUnits(float points);

class EmfStream {
public:
    /// A record being written; it gets its size when it goes out of scope.
    class Record {
    public:
        Record(Bytes& out, EmfRecord type);
        Record(const Record&) = delete;
        Record& operator=(const Record&) = delete;
        ~Record();

        Record& u16(std::uint16_t value);
        Record& u32(std::size_t value);
        Record& i32(std::int32_t value);
        Record& f32(float value);
        Record& object(EmfObject slot) { return u32(static_cast<std::uint32_t>(slot)); }
        Record& colour(const ContentColor& value);
        /// These three take points.
        Record& length(float value) { return i32(toEmfUnits(value)); }
        Record& point(FloatPoint value) { return length(value.x).length(value.y); }
        Record& rectangle(const RectTD& value);
        /// These two pad to a multiple of four bytes.
        Record& bytes(ByteView data);
        Record& text(std::u16string_view units);

    private:
        Bytes& out_;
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
