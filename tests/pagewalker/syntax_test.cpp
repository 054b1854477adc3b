// Tokens and values.
#include <pagewalker/parser.h>

#include "tests/pagewalker/fixtures.h"

namespace VELLUM {
namespace {

// Reads the first value only and ignores whatever follows it.
CObj parse(std::string_view text) {
    TextScanner scanner(asBytes(text));
    return ObjectParser(scanner).parseValue();
}

TEST(Lexer, ReadsSloppyNumbersAsOneOperand) {
    // Odd spellings must still use up the whole run of characters: "1.2-3" is 1.2, and its "-3"
    // does not turn into a second operand, which would shift those of the operator after it. A
    // number too large for an integer is kept as a floating one.
    const std::pair<std::string, double> cases[] = {
        {"17", 17},        {"+17", 17},  {".5", 0.5},     {"4.", 4},
        {"-.002", -0.002}, {"--3", -3},  {"1.2-3", 1.2},  {"1.2.3", 1.2},
        {"-", 0},          {"0.1", 0.1}, {"0000012", 12}, {"100000000000000000000", 1e20},
    };
    for (const auto& [spelling, value] : cases) {
        // The operator follows without a space, so the check for it below proves that the number
        // ended exactly where it should.
        const std::string text = spelling + "w";
        TextScanner scanner(asBytes(text));
        const Token number = scanner.next();
        EXPECT_TRUE(number.isNumber()) << text;
        EXPECT_EQ(number.number, value) << text;
        EXPECT_TRUE(scanner.next().isKeyword("w")) << text;
    }
}

TEST(Lexer, DecodesNamesAndStrings) {
    // An octal escape takes three digits at most, so \0053 is the character 5 followed by the
    // digit 3. A backslash before an unknown letter is dropped, and one before a line end joins
    // the lines. In hex, white space is skipped and a missing last digit counts as 0, so 7 becomes
    // 70, the letter p.
    const std::pair<std::string, std::string> cases[] = {
        {"/A#20B#2f", "A B/"},
        {"/bad#2", "bad#2"},
        {"/", ""},
        {"(a(b)c)", "a(b)c"},
        {R"((\(\\\n\101\7x\0053\q))", "(\\\nA\7x\0053q"},
        {"(one\\\r\nline\\\n)", "oneline"},
        {"(unclosed\\", "unclosed"},
        {"<48 6\n9 7>", "Hip"},
        {"% comment\r<>", ""},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(TextScanner(asBytes(text)).next().value(), value) << text;
}

TEST(Lexer, EscapesNamesSoThatTheyReadBack) {
    const std::pair<std::string, std::string> cases[] = {
        {"Plain-name_1.5", "Plain-name_1.5"},
        {"a b/#(\xE9", "a#20b#2F#23#28#E9"},
        {std::string("\0\t\x7F", 3), "#00#09#7F"},
    };
    for (const auto& [name, escaped] : cases) {
        EXPECT_EQ(escapeName(name), escaped) << name;
        // The bracket after the name shows that it ends there and that nothing in the escaped form
        // ends it sooner.
        const std::string token = '/' + escapeName(name) + "[";
        EXPECT_EQ(TextScanner(asBytes(token)).next().value(), name) << name;
    }
}

TEST(Parser, BuildsNestedValuesAndKeepsTheLastOfEqualKeys) {
    // N is given twice but counts as one entry, which leaves three.
    const CObj value = parse("<</B[1 2.5 true null(s)]/A<</K/V>>/N 1/N 2>>");
    EXPECT_EQ(value["B"][1].number(), 2.5);
    EXPECT_TRUE(value["B"][2].boolean());
    EXPECT_EQ(value["B"][4].string(), "s");
    EXPECT_TRUE(value["A"]["K"].isName("V"));
    EXPECT_EQ(value["N"].integer(), 2);
    EXPECT_EQ(value.entries().size(), 3U);
    // Looking for something absent gives null, which can be searched further, so a chain of
    // lookups needs no checks and ends in the default.
    EXPECT_EQ(value["absent"][7]["deeper"].integer(-1), -1);
}

TEST(Parser, DamageCostsOnlyItsOwnValue) {
    // In each text A and B must survive what stands between or after them. In the third, endobj
    // ends the dictionary, so the later /B 3 does not replace 2; in the last, the stray array is
    // skipped as a whole together with the /B 3 inside it.
    for (const char* text : {"<</A 1 stray 7 /B 2>>", "<</A 1/B 2/C>>", "<</A 1/B 2 endobj /B 3",
                             "<</A 1/X<</Y[1 2>>/B 2>>", "<</A 1[/B 3]/B 2"}) {
        const CObj value = parse(text);
        EXPECT_EQ(value["A"].integer(), 1) << text;
        EXPECT_EQ(value["B"].integer(), 2) << text;
    }
}

TEST(Parser, LimitsNestingAndGoesOnAfterIt) {
    // Recursing 100000 levels deep could exhaust the stack. Past the limit the brackets still have
    // to be matched, or /B would not be found after them.
    const std::string text =
        "<</A" + std::string(100000, '[') + std::string(100000, ']') + "/B 2>>";
    TextScanner scanner(asBytes(text));
    ObjectParser parser(scanner);
    EXPECT_EQ(parser.parseValue()["B"].integer(), 2);
    EXPECT_TRUE(parser.exceededLimit());
}

TEST(Parser, ReadsAnInlineImageUpToTheEndOfItsData) {
    TextScanner scanner(asBytes("/W 3 /H 1 /F [/AHx /RL] ID FE41 80> EI Q"));
    // Leaves the scanner right behind ID, where the image data begins.
    const CObj image = ObjectParser(scanner).parseEntriesUntil("ID");
    // The hex digits give FE 41 80. A length of FE, or 254, means 257 - 254 = 3 copies of the next
    // byte, 41 or "A", and 80 ends the data.
    const Decoded decoded = CFilter(image).decode(scanner.rest());
    EXPECT_EQ(textOf(decoded.data), "AAA");
    // Decoding does not move the scanner, so it is moved by the number of encoded bytes used, not
    // by the size of the decoded data.
    scanner.seek(scanner.position() + decoded.consumed);
    EXPECT_TRUE(scanner.next().isKeyword("EI"));
}

}  // namespace
}  // namespace VELLUM
