// The headers of WAVE, AIFF, AIFF-C and AU files, and the sound objects that state their format.
#include "inkwell/interactive/sound_files.h"

#include <array>
#include <cmath>
#include <limits>

#include "common/byte_cursor.h"
#include "common/unicode.h"
#include "inkwell/core/file_streams.h"
#include "inkwell/core/name_table.h"

namespace inkwell {
namespace {

using tabulon::ByteCursor;
using tabulon::ByteOrder;
using tabulon::Bytes;

constexpr std::string_view kEncodingNames[] = {"", "Signed", "muLaw", "ALaw"};

constexpr int kDefaultChannels = 1;
constexpr int kDefaultBits = 8;
/// The companded encodings store every sample in one byte.
constexpr int kCompandedBits = 8;

/// More than any format chunk that is read here holds: 40 bytes for WAVE's extensible format, and
/// 23 for AIFF-C's with the shortest name.
constexpr std::size_t kLongestFormatChunk = 64;

// WAVE format tags (RFC 2361).
constexpr std::uint16_t kWavePcm = 0x0001;
constexpr std::uint16_t kWaveALaw = 0x0006;
constexpr std::uint16_t kWaveMuLaw = 0x0007;
constexpr std::uint16_t kWaveExtensible = 0xFFFE;
/// The extensible format's size, its valid bits and its channel mask come before the real tag.
constexpr std::size_t kExtensibleTagOffset = 16 + 2 + 2 + 4;

// AU encodings.
constexpr std::uint32_t kAuMuLaw = 1;
constexpr std::uint32_t kAuLinear8 = 2;
constexpr std::uint32_t kAuLinear32 = 5;
constexpr std::uint32_t kAuFloat = 6;
constexpr std::uint32_t kAuDouble = 7;
constexpr std::uint32_t kAuALaw = 27;

/// Up to `count` bytes from the read position; fewer where the data ends.
Bytes readUpTo(std::istream& file, std::size_t count) {
    Bytes bytes(count);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    return bytes;
}

template <class T>
T integer(ByteCursor& cursor, ByteOrder order) {
    return order == ByteOrder::Little ? cursor.little<T>() : cursor.big<T>();
}

/// The start of the chunk `id` of a RIFF or IFF file, at whose first chunk `file` stands; none if
/// the file has no such chunk. Chunks of odd size are padded to an even one.
std::optional<Bytes> findChunk(std::istream& file, std::string_view id, ByteOrder order) {
    constexpr std::size_t kChunkHeader = 8;
    while (true) {
        const Bytes header = readUpTo(file, kChunkHeader);
        if (header.size() < kChunkHeader) return std::nullopt;
        ByteCursor cursor(header);
        const bool found = tabulon::asText(cursor.take(4)) == id;
        const auto size = integer<std::uint32_t>(cursor, order);
        if (found) return readUpTo(file, std::min<std::size_t>(size, kLongestFormatChunk));
        file.seekg(static_cast<std::streamoff>(size) + (size & 1), std::ios::cur);
        if (!file) return std::nullopt;
    }
}

/// An 80-bit IEEE 754 extended real, highest byte first.
double extendedReal(ByteCursor& cursor) {
    constexpr int kBias = 16383;
    constexpr int kFractionBits = 63;
    constexpr std::uint16_t kSign = 0x8000;
    constexpr std::uint16_t kExponent = 0x7FFF;  ///< all ones: infinite or not a number
    const auto signAndExponent = cursor.big<std::uint16_t>();
    const auto mantissa = cursor.big<std::uint64_t>();
    const int exponent = signAndExponent & kExponent;
    if (exponent == kExponent) return std::numeric_limits<double>::quiet_NaN();
    const double magnitude =
        std::ldexp(static_cast<double>(mantissa), exponent - kBias - kFractionBits);
    return (signAndExponent & kSign) != 0 ? -magnitude : magnitude;
}

/// What a header says, or none if it cannot describe any samples.
std::optional<SoundFormat> formatOf(double rate, std::uint32_t channels, std::uint32_t bits,
                                    PL_SoundEncodingE encoding) {
    constexpr std::uint32_t kMostChannels = 65535;
    constexpr std::uint32_t kMostBits = 64;
    if (!(rate > 0) || rate > std::numeric_limits<float>::max() || channels == 0 ||
        channels > kMostChannels || bits > kMostBits)
        return std::nullopt;
    const auto leaveDefault = [](std::uint32_t value, int fallback) {
        return static_cast<int>(value) == fallback ? 0 : static_cast<int>(value);
    };
    return SoundFormat{static_cast<float>(rate), leaveDefault(channels, kDefaultChannels),
                       leaveDefault(bits, kDefaultBits), encoding};
}

std::optional<SoundFormat> waveFormat(std::istream& file) {
    const auto chunk = findChunk(file, "fmt ", ByteOrder::Little);
    if (!chunk) return std::nullopt;
    ByteCursor cursor(*chunk);
    auto tag = cursor.little<std::uint16_t>();
    const auto channels = cursor.little<std::uint16_t>();
    const auto rate = cursor.little<std::uint32_t>();
    cursor.skip(4 + 2);  // the bytes a second, and the bytes of a frame
    // The oldest form of the chunk ends before the bits of a sample.
    const std::uint16_t bits = cursor.remaining() >= 2 ? cursor.little<std::uint16_t>() : 0;
    if (tag == kWaveExtensible) {
        cursor.seek(kExtensibleTagOffset);
        tag = cursor.little<std::uint16_t>();
    }
    switch (tag) {
    // Linear samples of up to eight bits are unsigned, longer ones signed.
    case kWavePcm:
        return formatOf(rate, channels, bits, bits > kDefaultBits ? PL_SOUND_SIGNED : PL_SOUND_RAW);
    case kWaveMuLaw: return formatOf(rate, channels, kCompandedBits, PL_SOUND_MU_LAW);
    case kWaveALaw: return formatOf(rate, channels, kCompandedBits, PL_SOUND_A_LAW);
    default: return formatOf(rate, channels, bits, PL_SOUND_RAW);
    }
}

std::optional<SoundFormat> aiffFormat(std::istream& file, bool compressed) {
    const auto chunk = findChunk(file, "COMM", ByteOrder::Big);
    if (!chunk) return std::nullopt;
    ByteCursor cursor(*chunk);
    const auto channels = cursor.big<std::uint16_t>();
    cursor.skip(4);  // the number of frames
    const auto bits = cursor.big<std::uint16_t>();
    const double rate = extendedReal(cursor);
    // Plain AIFF holds signed samples; AIFF-C names its coding.
    const std::string_view coding = compressed ? tabulon::asText(cursor.take(4)) : "NONE";
    if (coding == "NONE" || coding == "twos" || coding == "sowt")
        return formatOf(rate, channels, bits, PL_SOUND_SIGNED);
    if (coding == "ulaw" || coding == "ULAW")
        return formatOf(rate, channels, kCompandedBits, PL_SOUND_MU_LAW);
    if (coding == "alaw" || coding == "ALAW")
        return formatOf(rate, channels, kCompandedBits, PL_SOUND_A_LAW);
    return formatOf(rate, channels, bits, PL_SOUND_RAW);
}

std::optional<SoundFormat> auFormat(std::istream& file) {
    constexpr std::size_t kRestOfHeader = 20;
    const Bytes header = readUpTo(file, kRestOfHeader);
    ByteCursor cursor(header);
    cursor.skip(4 + 4);  // where the samples start, and their size
    const auto encoding = cursor.big<std::uint32_t>();
    const auto rate = cursor.big<std::uint32_t>();
    const auto channels = cursor.big<std::uint32_t>();
    constexpr std::uint32_t kBitsPerByte = 8, kFloatBits = 32, kDoubleBits = 64;
    // The linear encodings take one to four bytes a sample, in that order.
    if (encoding >= kAuLinear8 && encoding <= kAuLinear32) {
        const std::uint32_t bits = (encoding - kAuLinear8 + 1) * kBitsPerByte;
        return formatOf(rate, channels, bits, PL_SOUND_SIGNED);
    }
    switch (encoding) {
    case kAuMuLaw: return formatOf(rate, channels, kCompandedBits, PL_SOUND_MU_LAW);
    case kAuALaw: return formatOf(rate, channels, kCompandedBits, PL_SOUND_A_LAW);
    case kAuFloat: return formatOf(rate, channels, kFloatBits, PL_SOUND_RAW);
    case kAuDouble: return formatOf(rate, channels, kDoubleBits, PL_SOUND_RAW);
    default: return formatOf(rate, channels, 0, PL_SOUND_RAW);
    }
}

}  // namespace

std::optional<SoundFormat> ParseSoundFormat(std::istream& file) {
    constexpr std::size_t kContainerHeader = 12;
    try {
        const Bytes start = readUpTo(file, 4);
        const std::string_view magic = tabulon::asText(start);
        if (magic == ".snd") return auFormat(file);
        const Bytes rest = readUpTo(file, kContainerHeader - 4);
        if (rest.size() < kContainerHeader - 4) return std::nullopt;
        const std::string_view form = tabulon::asText(rest).substr(4);
        if (magic == "RIFF" && form == "WAVE") return waveFormat(file);
        if (magic == "FORM" && (form == "AIFF" || form == "AIFC"))
            return aiffFormat(file, form == "AIFC");
        return std::nullopt;
    } catch (const tabulon::TruncatedInput&) {
        return std::nullopt;
    }
}

SoundFormat ReadSoundFile(const std::string& path) {
    const auto file = OpenInputFile(path);
    const auto format = ParseSoundFormat(*file);
    if (!format) throw fileError(PL_ERR_STREAM_READ, tabulon::toUtf16(path));
    return *format;
}

void WriteSoundFormat(Dictionary& sound, const SoundFormat& format) {
    sound.real("R", format.rate);
    if (format.channels != 0) sound.integer("C", format.channels);
    if (format.bits != 0) sound.integer("B", format.bits);
    sound.nameIfSet("E", nameOr(kEncodingNames, format.encoding));
}

ObjectRef addSoundFileObject(DocumentCore& core, std::string_view path, const SoundFormat& format) {
    return core.objects.add(ObjectKind::Direct, [&] {
        auto sound = core.tokens.dictionary();
        sound.name("Type", "Sound");
        WriteSoundFormat(sound, format);
        sound.string("F", path);
        core.streams.writeEncodedStream(sound, {}, {});
    });
}

}  // namespace inkwell
