// Orders of records within the tolerance of a precision level.
#include "inkwell/interactive/record_comparisons.h"

#include <gtest/gtest.h>

namespace inkwell {
namespace {

// Compares numbers, colours, fonts, borders and strokes at a precision level and checks which
// sorts first and which count as equal. Level 0 allows no difference at all; it does not mean
// whole numbers. Level 2 takes 12.005 and 12 as equal but tells 12.02 from 12.
constexpr PrecisionLevel kExact{0};
constexpr PrecisionLevel kHundredths{2};

TEST(RecordComparisons, CompareRealsWithinTheTolerance) {
    EXPECT_FALSE(FloatGreaterWithin(1.0F, 1.0F, kExact, false));
    EXPECT_TRUE(FloatGreaterWithin(1.0F, 1.0F, kExact, true));
    // The two lie one float step apart, which the exact level still sees.
    EXPECT_TRUE(FloatLessWithin(1.0F, 1.0000001F, kExact, false));
    EXPECT_FALSE(FloatGreaterWithin(12.005F, 12.0F, kHundredths, false));
    EXPECT_TRUE(FloatGreaterWithin(12.02F, 12.0F, kHundredths, false));
    EXPECT_TRUE(FloatGreaterWithin(11.995F, 12.0F, kHundredths, true));
    EXPECT_FALSE(FloatGreaterWithin(11.98F, 12.0F, kHundredths, true));
}

TEST(RecordComparisons, OrderColoursByModeThenByTheComponentsItCounts) {
    const PF_ColorTD rgb = {PL_CS_DEVICE_RGB, {1, 1, 1, 0}};
    const PF_ColorTD gray = {PL_CS_DEVICE_GRAY, {0, 0, 0, 0}};
    EXPECT_TRUE(ColorLess(rgb, gray, kHundredths));
    EXPECT_FALSE(ColorLess(gray, rgb, kHundredths));
    // Gray counts just its first component, so the 0.7 in the second is ignored. In RGB the second
    // counts, and 0.9 sorts before 1.
    const PF_ColorTD otherGray = {PL_CS_DEVICE_GRAY, {0, 0.7F, 0, 0}};
    EXPECT_TRUE(equalWithin(gray, otherGray, kHundredths, ColorLess));
    const PF_ColorTD darker = {PL_CS_DEVICE_RGB, {1, 0.9F, 1, 0}};
    EXPECT_TRUE(ColorLess(darker, rgb, kHundredths));
}

TEST(RecordComparisons, OrderFontsByTheDecorationsTheyShow) {
    PF_FontTD a{.faceName = u"Arial", .size = 12};
    PF_FontTD b = a;
    b.size = 12.005F;
    EXPECT_TRUE(equalWithin(a, b, kHundredths, FontLess));
    b.overline.width = 2;
    EXPECT_TRUE(equalWithin(a, b, kHundredths, FontLess));
    // The overline counts only once the style shows it: its width of 2 made no difference above,
    // and now it puts b after a.
    a.style = b.style = PL_FONT_OVERLINE;
    EXPECT_TRUE(FontLess(a, b, kHundredths));
    b.faceName = u"Arial Black";
    EXPECT_TRUE(FontLess(a, b, kHundredths));
}

TEST(RecordComparisons, OrderDashesExactlyAndPrefixesFirst) {
    const auto border = [](std::vector<float> dash) {
        return At_BorderTD{PL_BORDER_DASHED, 1, {std::move(dash), 0}};
    };
    EXPECT_TRUE(BorderLess(border({2, 3}), border({2, 3, 1}), kHundredths));
    // The first unequal dash decides, 2 before 3, although this list is the longer.
    EXPECT_TRUE(BorderLess(border({2, 2, 9}), border({2, 3}), kHundredths));
    EXPECT_TRUE(equalWithin(border({2, 3}), border({2, 3}), kHundredths, BorderLess));
    StrokeStyle thin{.width = 1}, thick{.width = 1.5F};
    EXPECT_TRUE(StrokeLess(thin, thick, kHundredths));
}

}  // namespace
}  // namespace inkwell
