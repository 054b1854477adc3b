// Reading the setting file, whole, cut short and hostile.
#include "gridcast/input/setting_file.h"

#include <gmock/gmock.h>

#include "gridcast/input/err_exception.h"
#include "tests/support/setting_bytes.h"

namespace gridcast::test {
namespace {

using testing::ElementsAre;
using testing::Property;
using testing::Throws;

/// A table region up to its count of columns.
SettingBytes regionStart() {
    SettingBytes file;
    // The name takes a fixed 32 units, filled completely here so that a reader relying on a
    // terminator would run on.
    file.ints({4, 0, 7}).text(std::u16string(32, u'n')).ints({-1, -1});
    // Distances are stored in twentieths and divided as integers: 2000 gives 100, and 39 gives 1
    // rather than 1.95.
    file.ints({1, 2000, 14000, 39, 11000});  // area
    file.ints({1, 2, 0, 3});                 // header and footer
    file.ints({1, 2000, 2600, 0, 0}).ints({0, 0, 0, 0, 0});
    return file;
}

// Matches the type and the code but not the message, so wording can change freely.
auto throwsCode(ErrorCode code) {
    return Throws<CErrException>(Property(&CErrException::code, code));
}

TEST(SettingFile, ReadsBothKindsOfRegionAndSkipsOtherRecords) {
    SettingBytes file = regionStart();
    // The column -30 becomes -1, because integer division truncates towards zero. The single
    // header text is shorter than its field and is expected back with null units up to 32.
    file.ints({2, 1000, -30}).ints({1, 1, 0, 3}).ints({1}).text(u"Date");
    // The payload of this unknown record looks like the head of a picture record. It must be
    // skipped by its length of 8 bytes, or the reader would take its content for a region.
    file.ints({9, 8, 3, 24});
    // Both records belong to page 2, so they share one list and are numbered 1 and 2 in file
    // order.
    file.ints({3, 24, 2, 1000, 2000, 3000, 4000, 1}).ints({3, 24, 2, 0, 0, 20, 20, -1});
    const RegionSettings settings = parseSettingFile(file.bytes);

    ASSERT_EQ(settings.tableRegions.size(), 1U);
    const TableRegion& region = *settings.tableRegions[0];
    EXPECT_EQ(region.id, 7);
    EXPECT_EQ(region.name, std::u16string(32, u'n'));
    EXPECT_THAT(region.area, testing::FieldsAre(true, 100, 700, 1, 550));
    EXPECT_THAT(region.headingZone, testing::FieldsAre(true, 100, 130, 0, 0));
    EXPECT_EQ(region.pageHeaderValue, HeaderAlignment::Centre);
    EXPECT_THAT(region.columns, ElementsAre(50, -1));
    EXPECT_TRUE(region.pageHeaderOn && region.zonesOn && region.keepFootingZone &&
                region.multiPage);
    EXPECT_FALSE(region.pageFooterOn || region.keepHeadingZone || region.footingZone.on);
    EXPECT_THAT(region.headerTexts, ElementsAre(u"Date" + std::u16string(28, u'\0')));
    EXPECT_THAT(settings.regionRects.at(2),
                ElementsAre(testing::FieldsAre(RectTD{50, 100, 150, 200}, true, 1),
                            testing::FieldsAre(RectTD{0, 0, 1, 1}, false, 2)));
    EXPECT_THAT(settings.warnings, ElementsAre());
}

TEST(SettingFile, KeepsWhatCameBeforeACutAndNamesTheRegionLeftOut) {
    // 271 is one byte short of the header, and 272 below is a complete header with no regions and
    // no warning.
    for (const std::size_t size : {0, 100, 271}) {
        const RegionSettings header = parseSettingFile(tabulon::Bytes(size));
        EXPECT_TRUE(header.tableRegions.empty() && header.regionRects.empty());
        EXPECT_THAT(header.warnings, ElementsAre(testing::HasSubstr("ends inside its header")))
            << size;
    }
    EXPECT_THAT(parseSettingFile(tabulon::Bytes(272)).warnings, ElementsAre());

    const RegionSettings cutPicture =
        parseSettingFile(SettingBytes().ints({3, 24, 1, 0, 0, 20, 20, 1, 3, 24, 1, 0}).bytes);
    EXPECT_EQ(cutPicture.regionRects.at(1).size(), 1U);
    EXPECT_THAT(cutPicture.warnings, ElementsAre(testing::HasSubstr("picture region 2")));

    // 500 columns are announced and two are present. This counts as a cut, so the region is left
    // out with a warning and nothing is thrown.
    const RegionSettings cutInColumns = parseSettingFile(regionStart().ints({500, 200, 400}).bytes);
    EXPECT_TRUE(cutInColumns.tableRegions.empty());
    EXPECT_THAT(cutInColumns.warnings, ElementsAre(testing::HasSubstr("table region 1")));
}

TEST(SettingFile, RefusesMalformedRecordsWithACode) {
    // In turn: a picture length of 20 instead of 24, a negative length, a negative column count, a
    // column count far too large, and the same for the header texts after zero columns. Unlike a
    // cut, each of these must throw.
    const SettingBytes hostile[] = {
        SettingBytes().ints({3, 20, 1, 0, 0, 0, 0}),
        SettingBytes().ints({9, -8}),
        regionStart().ints({-1}),
        regionStart().ints({0x7FFFFFFF}),
        regionStart().ints({0, 0, 0, 0, 0, 0x7FFFFFFF}),
    };
    for (const SettingBytes& file : hostile) {
        EXPECT_THAT([&] { parseSettingFile(file.bytes); },
                    throwsCode(ErrorCode::MalformedSettingFile))
            << &file - hostile;
    }
    // A file that cannot be opened has its own code, so callers can tell it from bad content.
    EXPECT_THAT([] { readSettingFile("/nonexistent/regions"); }, throwsCode(ErrorCode::Unexpected));
}

}  // namespace
}  // namespace gridcast::test
