// Encoding of metafile records.
#include "platform/emfwright/emf_stream.h"

#include <bit>

#include "common/unicode.h"

namespace tabulon::platform {
namespace {

// A record opens with its type and then its size, four bytes each.
constexpr std::size_t kSizeFieldOffset = 4;
// Must equal what finish() writes ahead of the names, because it also serves as their offset.
constexpr std::size_t kHeaderSize = 88;
constexpr std::uint32_t kSignature = 0x464D4520;
constexpr std::uint32_t kVersion = 0x10000;
/// The reference device is ten inches square.
constexpr std::uint32_t kDevicePixels = 14400;
constexpr std::uint32_t kDeviceMillimetres = 254;

/// GDI's coordinates have 27 bits.
std::int32_t toCoordinate(float value) {
    // The limits also catch what lround could not convert: a NaN fails the comparison and becomes
    // -2^26.
    constexpr float kLimit = 1 << 26;
    return static_cast<std::int32_t>(
        std::lround(value > -kLimit ? std::min(value, kLimit) : -kLimit));
}

}  // namespace

std::int32_t toEmfUnits(float points) {
    return toCoordinate(points * kEmfUnitsPerPoint);
}

EmfStream::Record::Record(Bytes& out, EmfRecord type) : EmfFields(out), start_(out.size()) {
    // The zero holds the place of the size until the destructor knows it.
    u32(static_cast<std::uint32_t>(type)).u32(0);
}

EmfStream::Record::~Record() {
    const std::size_t size = out_.size() - start_;
    for (std::size_t i = 0; i < sizeof(std::uint32_t); ++i)
        out_[start_ + kSizeFieldOffset + i] = static_cast<std::uint8_t>(size >> (8 * i));
}

EmfFields& EmfFields::u16(std::uint16_t value) {
    appendLittle<std::uint16_t>(out_, value);
    return *this;
}

EmfFields& EmfFields::u32(std::size_t value) {
    appendLittle<std::uint32_t>(out_, static_cast<std::uint32_t>(value));
    return *this;
}

EmfFields& EmfFields::i32(std::int32_t value) {
    return u32(static_cast<std::uint32_t>(value));
}

EmfFields& EmfFields::f32(float value) {
    return u32(std::bit_cast<std::uint32_t>(value));
}

// Red goes into the lowest byte: red 1, green 0.5 and blue 0 give 255, 128 and 0, or 0x0080FF.
// Components are clamped to 0 to 1, so that none spills into its neighbour.
EmfFields& EmfFields::colour(const ContentColor& value) {
    const auto level = [](float component) {
        return static_cast<std::size_t>(std::lround(std::clamp(component, 0.0F, 1.0F) * 255));
    };
    return u32(level(value.red) | level(value.green) << 8 | level(value.blue) << 16);
}

EmfFields& EmfFields::rectangle(const RectTD& value) {
    return point({value.left, value.top}).point({value.right, value.bottom});
}

EmfFields& EmfFields::bytes(ByteView data) {
    append(out_, data);
    // The padding counts from the start of the buffer, not of the record, so it is right only
    // while everything before `data` fills whole groups of four bytes. Five bytes then grow to
    // eight.
    out_.resize((out_.size() + 3) / 4 * 4);
    return *this;
}

EmfFields& EmfFields::text(std::u16string_view units) {
    return bytes(toUtf16Bytes(units, ByteOrder::Little));
}

Bytes EmfStream::finish(const RectTD& frame, std::u16string_view description) {
    constexpr std::uint32_t kPaletteOffset = 16;
    constexpr std::uint32_t kEndOfFileSize = 20;
    // The end record goes in before the header is built, because the header states the final size
    // and count.
    add(EmfRecord::EndOfFile).u32(0).u32(kPaletteOffset).u32(kEndOfFileSize);

    // The application's name and the picture's title, each ended by a NUL, and one more NUL.
    std::u16string names = u"Tabulon";
    names.append(1, u'\0').append(description).append(2, u'\0');
    const std::size_t namesSize = paddedTextSize(names);

    Bytes file;
    {
        // The inner scope ends the header, and so fills in its size, before the body is appended;
        // otherwise that size would take in the whole file.
        Record header(file, EmfRecord::Header);
        header.rectangle(frame);
        for (const float edge : {frame.left, frame.top, frame.right, frame.bottom})
            header.i32(toCoordinate(edge * kHundredthMillimetresPerPoint));
        header.u32(kSignature).u32(kVersion).u32(kHeaderSize + namesSize + body_.size());
        // The count includes the header itself, which does not pass through add().
        header.u32(recordCount_ + 1).u16(kEmfObjectSlots).u16(0);
        header.u32(names.size()).u32(kHeaderSize).u32(0);  // no palette
        header.u32(kDevicePixels).u32(kDevicePixels);
        header.u32(kDeviceMillimetres).u32(kDeviceMillimetres);
        header.text(names);
    }
    append(file, body_);
    return file;
}

}  // namespace tabulon::platform
