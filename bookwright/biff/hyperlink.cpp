// The hyperlink object of an HLINK record.
#include "bookwright/biff/hyperlink.h"

#include <algorithm>
#include <array>

#include "bookwright/base/locale_code_page.h"
#include "common/ascii.h"
#include "common/unicode.h"

namespace Ledgerloom {
namespace {

using ClassId = std::array<std::uint8_t, 16>;
constexpr ClassId kHyperlinkClass{0xD0, 0xC9, 0xEA, 0x79, 0xF9, 0xBA, 0xCE, 0x11,
                                  0x8C, 0x82, 0x00, 0xAA, 0x00, 0x4B, 0xA9, 0x0B};
constexpr ClassId kUrlMoniker{0xE0, 0xC9, 0xEA, 0x79, 0xF9, 0xBA, 0xCE, 0x11,
                              0x8C, 0x82, 0x00, 0xAA, 0x00, 0x4B, 0xA9, 0x0B};
constexpr ClassId kFileMoniker{0x03, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                               0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
constexpr std::uint32_t kStreamVersion = 2;

constexpr std::uint32_t kHasMoniker = 0x001;
constexpr std::uint32_t kIsAbsolute = 0x002;
constexpr std::uint32_t kHasLocation = 0x008;
constexpr std::uint32_t kHasDisplayName = 0x010;
constexpr std::uint32_t kHasDescription = 0x004 | kHasDisplayName;
constexpr std::uint32_t kHasFrameName = 0x080;
constexpr std::uint32_t kMonikerIsString = 0x100;

// A file moniker between its two paths: no server part, a version mark and reserved bytes.
constexpr std::uint16_t kNoServer = 0xFFFF;
constexpr std::uint16_t kMonikerVersion = 0xDEAD;
constexpr std::size_t kReservedSize = 20;
constexpr std::uint16_t kUnicodePathKey = 3;
constexpr std::size_t kUnicodePathHeaderSize = 6;

constexpr std::array<std::u16string_view, 6> kAbsolutePrefixes{u"\\\\", u"file:",  u"http:",
                                                               u"ftp:", u"https:", u"mailto:"};

void writeCountedString(Fields& out, std::u16string_view text) {
    out.u32(text.size() + 1).utf16(text).u16(0);
}

std::u16string readCountedString(ByteCursor& in) {
    return terminatedUtf16(in.take(2 * std::size_t{readUInt32(in)}));
}

void writeFileMoniker(Fields& out, std::u16string_view path) {
    const std::string narrow = localeCodePage().encode(path);
    out.bytes(kFileMoniker).u16(0);
    out.u32(narrow.size() + 1).bytes(tabulon::asBytes(narrow)).u8(0);
    out.u16(kNoServer).u16(kMonikerVersion).fill(kReservedSize);
    out.u32(kUnicodePathHeaderSize + 2 * path.size()).u32(2 * path.size());
    out.u16(kUnicodePathKey).utf16(path);
}

std::u16string readFileMoniker(ByteCursor& in) {
    std::u16string parents;
    for (int levels = readUInt16(in); levels > 0; --levels) parents += u"..\\";
    const std::string_view narrow = tabulon::asText(in.take(readUInt32(in)));
    in.skip(sizeof kNoServer + sizeof kMonikerVersion + kReservedSize);
    if (readUInt32(in) == 0)
        return parents + localeCodePage().decode(narrow.substr(0, narrow.find('\0')));
    const std::size_t size = readUInt32(in);
    in.skip(sizeof kUnicodePathKey);
    return parents + terminatedUtf16(in.take(size));
}

/// The bare start of a network path, and the root of a drive, become the URLs of those places.
/// Every other target is written as it is given.
std::u16string normalisedTarget(std::u16string_view target) {
    const bool isNetworkStart = target == u"\\\\";
    const bool isDriveRoot =
        target.size() == 3 && target.substr(1) == u":\\" && tabulon::isAsciiLetter(target[0]);
    if (!isNetworkStart && !isDriveRoot) return std::u16string(target);
    std::u16string url = (isDriveRoot ? u"file:///" : u"file:") + std::u16string(target);
    std::ranges::replace(url, u'\\', u'/');
    return url;
}

/// Writes the target in the form that suits it, and returns the flags that say which.
std::uint32_t writeTarget(Fields out, std::u16string_view given) {
    const std::u16string target = normalisedTarget(given);
    if (target.substr(1).starts_with(u":\\")) {
        writeFileMoniker(out, target);
        return kHasMoniker | kIsAbsolute;
    }
    if (target.starts_with(u'#')) {
        writeCountedString(out, target.substr(1));
        return kHasLocation;
    }
    out.bytes(kUrlMoniker).u32(2 * (target.size() + 1)).utf16(target).u16(0);
    const bool absolute = std::ranges::any_of(
        kAbsolutePrefixes, [&](std::u16string_view prefix) { return target.starts_with(prefix); });
    return kHasMoniker | (absolute ? kIsAbsolute : 0);
}

std::u16string readMoniker(ByteCursor& in, std::uint32_t flags) {
    if ((flags & kMonikerIsString) != 0) return readCountedString(in);
    if (std::ranges::equal(in.take(kFileMoniker.size()), kFileMoniker)) return readFileMoniker(in);
    return terminatedUtf16(in.take(readUInt32(in)));
}

}  // namespace

void writeHyperlink(Fields& out, std::u16string_view target, std::u16string_view description,
                    std::size_t room) {
    // Class, version, flags, and the description's count and terminator.
    constexpr std::size_t kFixedSize = 16 + 4 + 4 + 4 + 2;
    Bytes targetBytes;
    const std::uint32_t flags = writeTarget(Fields(targetBytes), target);
    description = tabulon::cutToUnits(description, (room - kFixedSize - targetBytes.size()) / 2);

    out.bytes(kHyperlinkClass).u32(kStreamVersion);
    out.u32(flags | (description.empty() ? 0 : kHasDescription));
    if (!description.empty()) writeCountedString(out, description);
    out.bytes(targetBytes);
}

std::u16string readHyperlink(ByteCursor& in) {
    in.skip(kHyperlinkClass.size() + sizeof kStreamVersion);
    const std::uint32_t flags = readUInt32(in);
    if ((flags & kHasDisplayName) != 0) readCountedString(in);
    if ((flags & kHasFrameName) != 0) readCountedString(in);
    std::u16string target;
    if ((flags & kHasMoniker) != 0) target = readMoniker(in, flags);
    if ((flags & kHasLocation) != 0) target.append(1, u'#').append(readCountedString(in));
    return target;
}

}  // namespace Ledgerloom
