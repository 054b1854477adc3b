// The lines into which free text is broken.
#include "inkwell/interactive/free_text_layout.h"

#include <gtest/gtest.h>

namespace inkwell {
namespace {

using Tokens = std::vector<std::u16string>;

/// Every unit is 10 wide.
float tenEach(std::u16string_view text) {
    return 10 * static_cast<float>(text.size());
}

std::vector<Tokens> lines(std::u16string_view text, float boxWidth) {
    Tokens tokens = SplitTextTokens(text);
    std::vector<Tokens> taken;
    for (std::size_t next = 0; next < tokens.size();)
        taken.push_back(TakeLine(tokens, next, boxWidth, true, tenEach));
    return taken;
}

TEST(FreeTextLayout, SplitsWordsSpacesBreaksAndIdeographs) {
    EXPECT_EQ(SplitTextTokens(u"ab cd\r\nef\n漢字x"),
              (Tokens{u"ab", u" ", u"cd", u"\r\n", u"ef", u"\n", u"漢", u"字", u"x"}));
    // A character outside the BMP stays whole.
    EXPECT_EQ(SplitTextTokens(u"a\U0001F600 b"), (Tokens{u"a\U0001F600", u" ", u"b"}));
}

TEST(FreeTextLayout, BreaksLinesThatDoNotFit) {
    struct Case {
        std::u16string_view text;
        float width;
        std::vector<Tokens> expected;
    };
    const Case cases[] = {
        {u"ab cd", 40, {{u"ab", u" "}, {u"cd"}}},
        {u"ab cd", 50, {{u"ab", u" ", u"cd"}}},
        {u"ab\r\ncd", 100, {{u"ab"}, {u"cd"}}},
        // Too wide for any line: split where the width is reached.
        {u"abcdefg", 30, {{u"abc"}, {u"def"}, {u"g"}}},
        {u"\U0001F600\U0001F600", 30, {{u"\U0001F600\U0001F600"}}},
        // A box without width still takes a character on each line.
        {u"ab", 0, {{u"a"}, {u"b"}}},
        {u"ab", -5, {{u"a"}, {u"b"}}},
    };
    for (const Case& test : cases)
        EXPECT_EQ(lines(test.text, test.width), test.expected) << test.width;
}

TEST(FreeTextLayout, AlignsLines) {
    EXPECT_EQ(LineStartX(40, 100, PL_ALIGN_LEFT), 3);
    EXPECT_EQ(LineStartX(40, 100, PL_ALIGN_CENTER), 30);
    EXPECT_EQ(LineStartX(40, 100, PL_ALIGN_RIGHT), 60);
}

}  // namespace
}  // namespace inkwell
