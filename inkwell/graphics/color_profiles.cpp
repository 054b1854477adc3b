// ICC profiles: their headers are read with Little CMS, and their bytes embedded unchanged.
#include "inkwell/graphics/color_profiles.h"

#include <array>
#include <memory>

#include <lcms2.h>

#include "common/byte_cursor.h"
#include "inkwell/core/file_streams.h"

namespace inkwell {
namespace {

// Loads ICC profiles, reports their properties and writes them into the PDF. A buffer has its size
// and tag table checked before Little CMS opens it, and is then kept in records_ under a handle,
// with 0 for a profile that could not be read. A loaded profile need not be usable:
// CheckColorProfileUsable tests it against the PDF version, its class and its colour space.
// embedProfile runs that test first and keeps the object's reference in the record, so that later
// calls return the same object.
constexpr std::size_t kHeaderSize = 128;
constexpr std::size_t kDeviceClassOffset = 12;
constexpr std::size_t kColorSpaceOffset = 16;
// Also keeps the length within the 32 bits that cmsOpenProfileFromMem takes.
constexpr std::size_t kMostProfileBytes = std::size_t{64} << 20;

// The levels are compared by size, so their order matters.
constexpr int kLevelOfPdf13 = 2;
constexpr int kLevelOfPdf14 = 3;
constexpr int kLevelOfVersion3 = 4;
constexpr int kLevelOfVersion4 = 5;

// A profile of another class, such as a device link, can be loaded but fails
// CheckColorProfileUsable.
constexpr std::array kUsableClasses = {IccSignature::Monitor, IccSignature::Printer,
                                       IccSignature::Scanner, IccSignature::ColorSpace};

struct ProfileCloser {
    void operator()(cmsHPROFILE profile) const { cmsCloseProfile(profile); }
};

/// Little CMS would open a profile that is cut short, and skip the tags that are missing.
bool isWhole(std::string_view bytes) {
    // The header starts with the profile's own size, big-endian. The length is tested first, so
    // those four bytes are there to read. Bytes after the stated size are accepted.
    return bytes.size() >= kHeaderSize && bytes.size() <= kMostProfileBytes &&
           tabulon::ByteCursor(tabulon::asBytes(bytes)).big<std::uint32_t>() <= bytes.size();
}

/// Every tag lies inside the profile. Little CMS reads tags only when asked, so it opens a profile
/// whose tag table points elsewhere.
bool tagsLieWithin(std::string_view bytes) {
    constexpr std::size_t kTagEntrySize = 12;
    try {
        tabulon::ByteCursor table(tabulon::asBytes(bytes));
        table.seek(kHeaderSize);
        const std::uint32_t count = table.big<std::uint32_t>();
        // Bounds the loop by the bytes that are there: a profile of 200 bytes has 68 left after
        // the count, room for 5 entries.
        if (count > table.remaining() / kTagEntrySize) return false;
        for (std::uint32_t tag = 0; tag < count; ++tag) {
            table.skip(sizeof(std::uint32_t));
            const std::uint64_t offset = table.big<std::uint32_t>();
            const std::uint64_t size = table.big<std::uint32_t>();
            // Both values are 64 bits wide, so the sum of two 32-bit numbers cannot wrap round and
            // pass.
            if (offset < kHeaderSize || offset + size > bytes.size()) return false;
        }
        return true;
    } catch (const tabulon::TruncatedInput&) {
        return false;
    }
}

/// Read from the header itself: a field may hold any number, which no enumeration of Little CMS
/// can carry.
IccSignature signatureAt(std::string_view bytes, std::size_t offset) {
    // The header must be complete, which isWhole has made sure of before readProfile calls this.
    tabulon::ByteCursor header(tabulon::asBytes(bytes));
    header.skip(offset);
    return IccSignature{header.big<std::uint32_t>()};
}

/// A signature of four letters leaves the top bit clear; any other names no colour space.
int ProfileChannelCount(IccSignature space) {
    const auto code = static_cast<std::uint32_t>(space);
    if (code >> 31 != 0) return 0;
    return static_cast<int>(cmsChannelsOf(static_cast<cmsColorSpaceSignature>(code)));
}

std::string ProfileProductName(cmsHPROFILE profile) {
    for (const cmsInfoType source : {cmsInfoDescription, cmsInfoModel}) {
        // Zeroed, so a first character of 0 means that no text was found, and the model is tried
        // after the description.
        std::array<char, 256> name{};
        cmsGetProfileInfoASCII(profile, source, "en", "US", name.data(), name.size());
        if (name.front() != 0) return name.data();
    }
    return "{no name}";
}

std::optional<ColorProfileRecord> readProfile(std::string bytes) {
    if (!isWhole(bytes) || !tagsLieWithin(bytes)) return std::nullopt;
    const std::unique_ptr<void, ProfileCloser> profile(
        cmsOpenProfileFromMem(bytes.data(), static_cast<cmsUInt32Number>(bytes.size())));
    if (!profile) return std::nullopt;
    // The signatures are read before the bytes move into the record. The product name can be read
    // after that, because Little CMS works on its own copy of the memory.
    const IccSignature space = signatureAt(bytes, kColorSpaceOffset);
    const IccSignature deviceClass = signatureAt(bytes, kDeviceClassOffset);
    const std::uint32_t version = cmsGetEncodedICCversion(profile.get());
    return ColorProfileRecord{.bytes = std::move(bytes),
                              .facts = {.deviceClass = deviceClass,
                                        .colorSpace = space,
                                        .components = ProfileChannelCount(space),
                                        .productName = ProfileProductName(profile.get())},
                              .version = version};
}

}  // namespace

std::string ReadColorProfileStream(std::istream& stream) {
    // When the read yields no value the result is empty, which isWhole rejects, so it ends as a
    // profile that does not load.
    return ReadStreamAtMost(stream, kMostProfileBytes).value_or(std::string());
}

int ColorProfileRecord::ProfileVersionLevel() const {
    // The top byte holds the major version and the next four bits the minor: 0x04300000 gives 4
    // and 3, and so kLevelOfVersion4.
    const std::uint32_t major = version >> 24;
    const std::uint32_t minor = version >> 20 & 0xF;
    if (major & 2) return (minor & 3) == 2 ? kLevelOfPdf14 : kLevelOfPdf13;
    return major & 1 ? kLevelOfVersion3 : kLevelOfVersion4;
}

Reals ColorProfileRecord::DefaultProfileRange() const {
    switch (facts.colorSpace) {
    case IccSignature::Gray: return {0, 1};
    case IccSignature::Rgb: return {0, 1, 0, 1, 0, 1};
    case IccSignature::Cmyk: return {0, 1, 0, 1, 0, 1, 0, 1};
    case IccSignature::Lab: {
        // The older 16-bit encoding ends at 65535 / 256 - 128, which is 127.996.
        const float greatest = ProfileVersionLevel() == kLevelOfVersion4 ? 127 : 127.996F;
        return {0, 100, -128, greatest, -128, greatest};
    }
    default: return {};
    }
}

unsigned ColorProfiles::loadIfReadable(std::string bytes) {
    auto profile = readProfile(std::move(bytes));
    return profile ? records_.findOrAdd(std::move(*profile), [](const ColorProfileRecord&) {}) : 0;
}

unsigned ColorProfiles::LoadColorProfileBuffer(std::string bytes, std::u16string_view path) {
    const unsigned handle = loadIfReadable(std::move(bytes));
    if (handle == 0) throw fileError(PL_ERR_PROFILE_LOAD, path);
    return handle;
}

PL_ERROR ColorProfiles::CheckColorProfileUsable(unsigned handle) const {
    if (!records_.contains(handle)) return PL_ERR_EMPTY_PROFILE;
    const ColorProfileRecord& profile = records_.at(handle);
    const int level = profile.ProfileVersionLevel();
    const auto version = core_.options.version.VersionIndex;
    // Only these two PDF versions limit the level; for others the test passes.
    if ((version == PL_PDF_1_3 && level > kLevelOfPdf13) ||
        (version == PL_PDF_1_4 && level > kLevelOfPdf14))
        return PL_ERR_PROFILE_VERSION;
    if (std::ranges::count(kUsableClasses, profile.facts.deviceClass) == 0)
        return PL_ERR_PROFILE_DEVICE_CLASS;
    // An empty range marks a colour space that cannot be embedded.
    return profile.DefaultProfileRange().empty() ? PL_ERR_PROFILE_COLOR_SPACE : PL_OK;
}

PL_ERROR ColorProfiles::CheckColorProfileBuffer(std::string bytes) {
    // A readable profile is added to records_ here too, just as by a load.
    const unsigned handle = loadIfReadable(std::move(bytes));
    return handle == 0 ? PL_ERR_PROFILE_LOAD : CheckColorProfileUsable(handle);
}

const ColorProfileRecord& ColorProfiles::requireUsable(unsigned handle) const {
    if (const PL_ERROR fault = CheckColorProfileUsable(handle)) throw WriteError(fault);
    return records_.at(handle);
}

PL_ColorProfileInfoTD ColorProfiles::GetColorProfileInformation(unsigned handle,
                                                                PL_CPInfoTypeE wanted) const {
    const ColorProfileRecord& profile = records_.at(handle);
    PL_ColorProfileInfoTD info;
    // `wanted` is a set of bits, and fields not asked for keep their initial values.
    if (wanted & PL_CP_VERSION) info.version = profile.version;
    if (wanted & PL_CP_DEVICE_CLASS)
        info.deviceClass = static_cast<std::int32_t>(profile.facts.deviceClass);
    if (wanted & PL_CP_COLOR_SPACE)
        info.colorSpace = static_cast<std::int32_t>(profile.facts.colorSpace);
    if (wanted & PL_CP_COMPONENTS) info.components = profile.facts.components;
    // Up to eight numbers are copied, for CMYK, so info.range must have room for them.
    if (wanted & PL_CP_RANGE) std::ranges::copy(profile.DefaultProfileRange(), info.range);
    return info;
}

std::optional<ProfileFacts> ColorProfiles::describeProfile(unsigned handle) const {
    return records_.contains(handle) ? std::optional(records_.at(handle).facts) : std::nullopt;
}

ObjectRef ColorProfiles::embedProfile(unsigned handle) {
    ColorProfileRecord& profile = records_.at(handle);
    if (!profile.object) {
        // Throws before the object is added, so an unusable profile leaves its record without a
        // reference.
        requireUsable(handle);
        profile.object =
            core_.objects.add(ObjectKind::Direct, [&] { WriteICCProfileStream(profile); });
    }
    return profile.object;
}

void ColorProfiles::WriteICCProfileStream(const ColorProfileRecord& profile) {
    auto dictionary = core_.tokens.dictionary();
    dictionary.integer("N", profile.facts.components);
    // The other spaces run from 0 to 1, which is the default.
    if (profile.facts.colorSpace == IccSignature::Lab)
        dictionary.reals("Range", profile.DefaultProfileRange());
    core_.streams.WriteStream(dictionary, profile.bytes);
}

}  // namespace inkwell
