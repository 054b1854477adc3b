// The text of numbers, names and strings, and the core's small tables.
#include <limits>

#include "inkwell/core/document_core.h"
#include "inkwell/core/escaping.h"
#include "tests/inkwell/test_pdf.h"

namespace inkwell::test {
namespace {

// Each call gets a fresh core at precision level 2, so no column or other state carries over from
// an earlier call. The capture collects what the token writer sends to the core's sink. A
// WriteError from the callback passes through to the caller, which the length test for names
// relies on.
template <class Write>
std::string written(Write write) {
    DocumentCore core(2);
    std::string bytes;
    const ScopedCapture capture(core.sink, bytes);
    write(core.tokens);
    return bytes;
}

// Level 2 keeps two decimals, level 0 six and level 9 five. A magnitude no larger than the
// smallest step becomes a plain 0 without a sign: 0.01F at level 2 and 0.1F at level 1 vanish,
// while -0.0101F just passes and gives -0.01. The last value is the float of largest magnitude
// below 2^31.
TEST(Tokens, RealsHaveTheDecimalsOfTheirLevel) {
    const struct {
        float value;
        int level;
        const char* text;
    } cases[] = {
        {3.14159F, 2, "3.14"},     {100, 2, "100"},          {-0.004F, 2, "0"},
        {0.01F, 2, "0"},           {-0.0101F, 2, "-0.01"},   {0.1F, 1, "0"},
        {1.0F / 3, 0, "0.333333"}, {1.0F / 3, 9, "0.33333"}, {-2147483520.0F, 2, "-2147483520"},
    };
    for (const auto& [value, level, text] : cases) {
        std::string formatted;
        FormatReal(formatted, value, PrecisionLevel(level));
        EXPECT_EQ(formatted, text);
    }
}

TEST(Tokens, RealsBeyondTheIntegersOfReadersAreRefused) {
    // Such values have no fraction and would be written as integers of more than 32 bits; NaN,
    // written as any number, would put what the caller drew somewhere else.
    for (const float value : {2147483648.0F, -4e9F, 1e19F, std::numeric_limits<float>::infinity(),
                              std::numeric_limits<float>::quiet_NaN()}) {
        std::string formatted;
        // A try block is used rather than EXPECT_THROW so that the error code can be checked too.
        try {
            FormatReal(formatted, value, PrecisionLevel(2));
            ADD_FAILURE() << value << " written as " << formatted;
        } catch (const WriteError& error) {
            EXPECT_EQ(error.code(), PL_ERR_INVALID_PARAMETER) << value;
        }
    }
}

TEST(Tokens, NamesAreEscapedOnceAndLimitedInLength) {
    EXPECT_EQ(written([](TokenWriter& tokens) { tokens.WriteName("a b/#(\xE9"); }),
              "/a#20b#2F#23#28#E9");
    // The slash is not counted: 126 characters give 127 bytes, and one character more is refused.
    EXPECT_EQ(written([](TokenWriter& tokens) { tokens.WriteName(std::string(126, 'n')); }).size(),
              127U);
    EXPECT_THROW(written([](TokenWriter& tokens) { tokens.WriteName(std::string(127, 'n')); }),
                 WriteError);
}

TEST(Tokens, TextStringsAreSingleBytesUnlessACharacterNeedsUtf16) {
    using namespace std::string_view_literals;
    // The euro sign has a single-byte code, octal 240, so the first text stays in bytes. The tab
    // and U+65E5 switch the whole string to UTF-16 after the mark FE FF, and escapes then apply to
    // single bytes: E5 becomes \345. The expected values need the sv suffix, since a view made
    // from a plain pointer would end at the first zero byte.
    const struct {
        std::u16string_view text;
        std::string_view written;
    } cases[] = {
        {u"a\r\nb \u20AC", "(a\\r\\nb \\240)"sv},
        {u"a\tb", "(\xFE\xFF\0a\0\\t\0b)"sv},
        {u"\u65E5", "(\xFE\xFF\x65\\345)"sv},
    };
    for (const auto& [text, bytes] : cases)
        EXPECT_EQ(written([&](TokenWriter& tokens) { tokens.WriteTextString(text); }), bytes);
}

// The column is checked before a token, not after it. At column 79 the 1 still follows a space and
// takes the line to 81; the 2 then gets a line break in place of its space.
TEST(Tokens, LinesBreakBetweenTokensFromColumnEighty) {
    const std::string filler(79, 'x');
    const std::string lines = written([&](TokenWriter& tokens) {
        tokens.WriteToken(filler);
        for (int value : {1, 2, 3}) tokens.WriteInteger(value);
    });
    EXPECT_EQ(lines, filler + " 1\n2 3");
}

TEST(Tokens, LongStringsAreContinuedWithoutSplittingAnEscape) {
    const std::string line(128, 'a');
    // A backslash with a carriage return continues the string without adding to it. 257 characters
    // are therefore cut after 128 and 256.
    EXPECT_EQ(EscapeLiteralString(line + line + "b"), line + "\\\r" + line + "\\\rb");
    // After 127 characters an escaped parenthesis would take bytes 128 and 129, so the break moves
    // ahead of its backslash.
    EXPECT_EQ(EscapeLiteralString(line.substr(1) + "("), line.substr(1) + "\\\r\\(");
}

TEST(Version, SplitsIntoBaseAndFlavours) {
    // In 0x1404 the last digit is the base, the 4 in the hundreds place selects X1a_2003 and the
    // leading 1 selects A1a. With no base digit, 0xF00 and 0xF000 fall back to base 4. 0x250 and
    // 0x9999 yield a base but no flavour.
    const std::pair<int, VersionInfo> cases[] = {
        {7, {7}},
        {0x203, {3, PdfXKind::X1a_2001}},
        {0x1404, {4, PdfXKind::X1a_2003, PdfAKind::A1a}},
        {0x2004, {4, PdfXKind::None, PdfAKind::A1b}},
        {0xF00, {4, PdfXKind::X1_2001}},
        {0xF000, {4, PdfXKind::None, PdfAKind::A1a}},
        {0x250, {3}},
        {0x9999, {4}},
    };
    for (const auto& [value, info] : cases) EXPECT_EQ(MapVersion(PL_Version(value)), info) << value;
    EXPECT_TRUE(pl_IsPDFX(PL_PDFA_1B_X_2_2003) && pl_IsPDFA(PL_PDFA_1B_X_2_2003));
    EXPECT_FALSE(pl_IsPDFX(PL_PDFA_1B) || pl_IsPDFA(PL_PDFX_1_2001));
}

TEST(ObjectStreams, HoldThreeToEightObjects) {
    const auto batchSizes = [](ObjectStreamManager& manager, bool final) {
        std::vector<std::size_t> sizes;
        for (const ObjectBatch& batch : manager.takeBatches(final)) sizes.push_back(batch.size());
        return sizes;
    };
    ObjectStreamManager manager;
    for (const auto& [kind, count] : {std::pair{ObjectKind::Annotation, 13},
                                      {ObjectKind::ColorSpace, 2},
                                      {ObjectKind::Catalog, 1},
                                      {ObjectKind::Font, 8},
                                      {ObjectKind::Page, 2}}) {
        for (int member = 0; member < count; ++member) manager.AddObject(kind, {});
    }
    // The 13 annotations account for 5, 5 and 3, and the 8 fonts fill one batch. Five other
    // objects remain, of which three go out and two wait, being too few for a stream.
    EXPECT_THAT(batchSizes(manager, false), testing::ElementsAre(5, 5, 3, 8, 3));
    // The final call releases even a batch below the minimum. It returns only the rest, because
    // the call before has already taken its batches out.
    EXPECT_THAT(batchSizes(manager, true), testing::ElementsAre(2));
}

TEST(Objects, AreLimitedInNumber) {
    DocumentCore core(2);
    // Reserving in bulk brings a new core to the brink of the limit: the next number, 8388606, is
    // the last one given out.
    core.objects.ReserveObjectNumbers(8'388'605);
    EXPECT_EQ(core.objects.NewObjectNumber().number, 8'388'606);
    EXPECT_THROW(core.objects.NewObjectNumber(), WriteError);
}

}  // namespace
}  // namespace inkwell::test
