// Reads the setting file of table and picture regions.
#include "gridcast/input/setting_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>

#include <optional>
#include <system_error>

#include "common/byte_cursor.h"
#include "common/file.h"
#include "common/unicode.h"
#include "gridcast/input/err_exception.h"

namespace gridcast {

using namespace tabulon;

namespace {

constexpr std::size_t kHeaderSize = 272;
constexpr std::int32_t kPictureRegionType = 3;
constexpr std::int32_t kTableRegionType = 4;
constexpr std::int32_t kPictureRegionLength = 24;
constexpr std::size_t kTextSize = 64;
constexpr std::size_t kLinksSize = 8;
constexpr std::int32_t kTwipsPerPoint = 20;
/// Of column positions or header texts in one region; a sheet has 256 columns.
constexpr std::int32_t kMaxListLength = 4096;

// The cursor has already passed the faulty value, hence "before byte" in the message.
[[noreturn]] void reject(const ByteCursor& input, std::string_view fault) {
    throw CErrException(
        ErrorCode::MalformedSettingFile,
        fmt::format("the setting file is malformed before byte {}: {}", input.position(), fault));
}

std::int32_t readInt(ByteCursor& input) {
    return input.little<std::int32_t>();
}

bool readSwitch(ByteCursor& input) {
    return readInt(input) != 0;
}

// The integer division drops the fraction towards zero: 1439 twips give 71 points, and -30 give
// -1.
float readWholePoints(ByteCursor& input) {
    const std::int32_t points = readInt(input) / kTwipsPerPoint;
    return static_cast<float>(points);
}

// A bad count throws CErrException, which ends the whole parse, whereas a list that the end of the
// file cuts short only loses its region.
std::int32_t readCount(ByteCursor& input) {
    const std::int32_t count = readInt(input);
    if (count < 0 || count > kMaxListLength)
        reject(input, fmt::format("a list of {} entries", count));
    return count;
}

/// All units of a text field, NULs included.
std::u16string readUnits(ByteCursor& input) {
    return fromUtf16Bytes(input.take(kTextSize), ByteOrder::Little);
}

/// A text field up to its first NUL.
std::u16string readText(ByteCursor& input) {
    // Without a NUL, find gives npos and substr keeps all 32 units.
    const std::u16string units = readUnits(input);
    return units.substr(0, units.find(u'\0'));
}

void readArea(ByteCursor& input, RegionArea& area) {
    area.on = readSwitch(input);
    for (float* side : {&area.top, &area.bottom, &area.left, &area.right})
        *side = readWholePoints(input);
}

// Each read moves the cursor on, so the order of these statements is the layout of the record and
// cannot change freely.
void readTableRegion(ByteCursor& input, TableRegion& region) {
    region.id = readInt(input);
    region.name = readText(input);
    input.skip(kLinksSize);
    readArea(input, region.area);
    region.pageHeaderOn = readSwitch(input);
    region.pageHeaderValue = static_cast<HeaderAlignment>(readInt(input));
    region.pageFooterOn = readSwitch(input);
    region.pageFooterValue = static_cast<HeaderAlignment>(readInt(input));
    readArea(input, region.headingZone);
    readArea(input, region.footingZone);
    for (std::int32_t left = readCount(input); left > 0; --left)
        region.columns.push_back(readWholePoints(input));
    region.zonesOn = readSwitch(input);
    // The file's switches for the two zones have the opposite sense: zero means that the zone is
    // kept.
    region.keepHeadingZone = !readSwitch(input);
    region.keepFootingZone = !readSwitch(input);
    // Only the lowest bit counts: 1 and 3 turn this on, 2 does not.
    region.multiPage = (readInt(input) & 1) != 0;
    for (std::int32_t left = readCount(input); left > 0; --left)
        region.headerTexts.push_back(readUnits(input));
}

void readPictureRegion(ByteCursor& input, RegionSettings& settings) {
    const std::int32_t page = readInt(input);
    // Braces guarantee evaluation from left to right, so the coordinates are read in file order.
    // Arguments in parentheses would carry no such guarantee.
    const FloatPoint first{readWholePoints(input), readWholePoints(input)};
    const FloatPoint second{readWholePoints(input), readWholePoints(input)};
    const bool takesText = readInt(input) > 0;
    // The numbers run from 1 through the whole file and not per page. The count goes up only after
    // all reads have succeeded, which the warning in readRecord relies on.
    settings.regionRects[page].push_back(
        {RectTD::spanning(first, second), takesText, ++settings.pictureRegionCount});
}

// The length is used differently by type: a table region ends where its own fields end, whatever
// the length says; a picture region must have exactly its six integers of four bytes; any other
// record is skipped by it.
void readRecordBody(ByteCursor& input, std::int32_t type, RegionSettings& settings) {
    const std::int32_t length = readInt(input);
    if (type == kTableRegionType) {
        // Filled locally and added only when complete, so a truncated region never reaches the
        // settings.
        TableRegion region;
        readTableRegion(input, region);
        settings.tableRegions.push_back(std::make_shared<const TableRegion>(std::move(region)));
    } else if (type == kPictureRegionType) {
        if (length != kPictureRegionLength)
            reject(input, fmt::format("a picture region of {} bytes", length));
        readPictureRegion(input, settings);
    } else {
        // Must come before the cast, which would turn -1 into an enormous unsigned size.
        if (length < 0) reject(input, "a record of negative length");
        input.skip(static_cast<std::size_t>(length));
    }
}

// What a region that the end of the file cuts short would hold is not what its maker meant: a table
// region without its area would take no text from any page.
void readRecord(ByteCursor& input, RegionSettings& settings) {
    // Stays empty when the file ends inside the type itself. An empty optional equals neither
    // region type, so the warning then speaks of a record.
    std::optional<std::int32_t> type;
    try {
        type = readInt(input);
        readRecordBody(input, *type, settings);
    } catch (const TruncatedInput&) {
        const auto leaveOut = [&](std::string_view what) {
            settings.warnings.push_back(
                fmt::format("the setting file ends inside {}, which is left out", what));
        };
        // The unfinished region was not added, so its number is one past the count: after two
        // whole table regions the warning names table region 3.
        if (type == kTableRegionType)
            leaveOut(fmt::format("table region {}", settings.tableRegions.size() + 1));
        else if (type == kPictureRegionType)
            leaveOut(fmt::format("picture region {}", settings.pictureRegionCount + 1));
        else
            leaveOut("a record");
        // Thrown on to end the loop in parseSettingFile, which catches it and returns what it has.
        throw;
    }
}

}  // namespace

RegionSettings parseSettingFile(ByteView contents) {
    RegionSettings settings;
    ByteCursor input(contents);
    // A file of exactly 272 bytes passes, and simply holds no records.
    if (contents.size() < kHeaderSize) {
        settings.warnings.push_back(fmt::format(
            "the setting file ends inside its header of {} bytes, so it holds no regions",
            kHeaderSize));
        return settings;
    }
    // Only truncation is caught here; a malformed record leaves through the CErrException of
    // reject, and the regions already read are lost with it.
    try {
        input.skip(kHeaderSize);
        while (!input.atEnd()) readRecord(input, settings);
    } catch (const TruncatedInput&) {
        // The records before the cut are good.
    }
    return settings;
}

namespace {

/// Far more than the regions of any document, for a setting file that comes through a pipe.
constexpr std::size_t kMostStreamedBytes = std::size_t{64} << 20;

// A regular file is read whole without a limit. Anything else, such as a pipe, may never end and
// gets the limit, as does a descriptor whose status cannot be had. Asking the open descriptor
// rather than the path makes the answer apply to the very file that is read.
Bytes readSettingBytes(const std::string& path) {
    File file(path, O_RDONLY);
    struct stat status {};
    if (::fstat(file.descriptor(), &status) == 0 && S_ISREG(status.st_mode))
        return file.readToEnd();
    Bytes contents = file.readToEnd(kMostStreamedBytes);
    if (contents.size() > kMostStreamedBytes)
        throw CErrException(ErrorCode::Unexpected, fmt::format("{}: the setting file is not a "
                                                               "file and goes on past {} MiB",
                                                               path, kMostStreamedBytes >> 20));
    return contents;
}

}  // namespace

RegionSettings readSettingFile(const std::string& path) {
    if (path.empty()) return {};
    try {
        return parseSettingFile(readSettingBytes(path));
    } catch (const std::system_error& error) {
        // Callers thus see a CErrException for a failed read as well as for a malformed record.
        throw CErrException(ErrorCode::Unexpected,
                            fmt::format("cannot read the setting file {}", error.what()));
    }
}

}  // namespace gridcast
