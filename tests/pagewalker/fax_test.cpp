// Fax coding.
#include "tests/pagewalker/fixtures.h"

namespace VELLUM {
namespace {

// Eleven zeros and a one, the end-of-line code. packBits drops the blanks, so they merely separate
// the codes.
const std::string kEol = " 000000000001 ";
// Eight columns: two white, three black, three white.
const std::string kStripedRow = " 0111 10 1000 ";

// With eight columns each decoded row is one byte. White is 1 unless the parameters say otherwise,
// so kStripedRow decodes to 11000111, or c7.
Decoded decodeBits(const std::string& parameters, const std::string& digits) {
    return decodedByUs(fileWithStream(
        "/Filter/CCITTFaxDecode/DecodeParms<</Columns 8" + parameters + ">>", packBits(digits)));
}

// The width is 700 whole bytes, so rows join without padding. It also exceeds 2560, the longest
// single make-up code, so the all-white row of run 0 needs several of them.
TEST(Fax, MutoolDecodesEveryRunLengthAndMode) {
    constexpr int kWidth = 5600;
    std::string digits;
    int rows = 0;
    // Runs grow by 1 up to 64 and then by 63: 64, 127, 190 and so on. The remainder modulo 64 thus
    // changes with each step while the multiple of 64 rises, which varies both the terminating and
    // the make-up codes.
    for (int run = 0; run <= kWidth / 2; run += run < 64 ? 1 : 63, ++rows)
        digits +=
            std::string(run, '1') + std::string(run, '0') + std::string(kWidth - 2 * run, '1');
    const std::string image =
        packBits(digits) + noise(20 * kWidth / 8) + std::string(kWidth / 8, 0);
    // Twenty rows of noise and one all-black row were appended without being counted in the loop.
    rows += 21;

    for (const int k : {0, -1}) {
        for (const bool aligned : {false, true}) {
            const Encoded fax = encodeBytes(asBytes(image), {.kind = FilterKind::CcittFax,
                                                             .columns = kWidth,
                                                             .rows = rows,
                                                             .K = k,
                                                             .byteAlign = aligned});
            const std::string entries = fmt::format(
                "/Filter/CCITTFaxDecode/DecodeParms<</K {}/Columns {}/EncodedByteAlign {}>>", k,
                kWidth, aligned);
            const std::string file = fileWithStream(entries, textOf(fax.data));
            EXPECT_TRUE(decodedByMutool(file) == image) << entries;
            const Decoded decoded = decodedByUs(file);
            EXPECT_TRUE(decoded.ok() && textOf(decoded.data) == image) << entries;
            // The entries give no /Rows, so the decoder has to find the height from the data
            // itself.
            EXPECT_EQ(decoded.image->height, rows);
            EXPECT_EQ(decoded.consumed, fax.data.size());
        }
    }
}

TEST(Fax, EncodesOnlyTheRowsAndGroup4sEndMarker) {
    // The input is two white rows of eight pixels, and the lambda chooses how many of them to
    // code.
    const auto encode = [](int k, int rows) {
        return encodeBytes(asBytes("\xFF\xFF"),
                           {.kind = FilterKind::CcittFax, .columns = 8, .rows = rows, .K = k});
    };
    // 10011 is the code for a white run of 8. Without Group 4 neither an end-of-line code nor an
    // end marker is expected.
    EXPECT_EQ(textOf(encode(0, 1).data), packBits("10011"));
    // Each white row matches the imaginary white row above it and costs a single 1 bit. The two
    // end-of-line codes form the end marker.
    EXPECT_EQ(textOf(encode(1, 2).data), packBits("1 1" + kEol + kEol));
    // Three rows need three bytes, and the input has two.
    EXPECT_EQ(encode(0, 3).result, FilterResult::FaxEncodingFailed);
}

TEST(Fax, DecodesEveryFraming) {
    const std::string fill(300, '0');
    // In mixed coding the bit after the end-of-line code tells how the next row is coded: 1 for on
    // its own, 0 for relative to the row above.
    const std::string tagged = kEol + "1";
    // Codes placed after an end marker or beyond /Rows must leave no row in the output. In the /K
    // 2 case, 011 moves the first edge of c7 one pixel right and 1 keeps the second, giving
    // 11100111, or e7. In the aligned case the zeros before each end-of-line code make it end on a
    // byte boundary: 4 + 12 bits, then 10 + 2 + 12.
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"", kEol + kStripedRow + fill + kEol + "10011" + kEol + kEol + "10011", "c7ff"},
        {"/BlackIs1 true", kStripedRow, "38"},
        {"/Rows 1", kStripedRow + kStripedRow, "c7"},
        {"/K 2", tagged + kStripedRow + kEol + "0 011 1 1" + tagged + tagged + tagged, "c7e7"},
        {"/K -7", "001 0111 10 1  0001 1" + kEol + kEol + "1111", "c7ff"},
        {"/EncodedByteAlign true/EndOfLine true",
         "0000" + kEol + kStripedRow + "00" + kEol + "10011", "c7ff"},
    };
    for (const auto& [parameters, digits, rows] : cases) {
        const Decoded decoded = decodeBits(parameters, digits);
        EXPECT_EQ(hexText(decoded.data), rows) << parameters;
        EXPECT_TRUE(decoded.ok()) << parameters;
    }
}

TEST(Fax, DamageIsReportedAndCostsAsFewRowsAsItMust) {
    // One row is coded where three are promised. The two missing rows come out white, and the
    // result still reports the failure.
    const Decoded cut = decodeBits("/Rows 3", kStripedRow);
    EXPECT_EQ(hexText(cut.data), "c7ffff");
    EXPECT_EQ(cut.result, FilterResult::FaxFailed);

    // After a white run of 2 comes a code that no black run has. The whole row turns white instead
    // of keeping its start, and decoding resumes at the next end-of-line code.
    const Decoded resumed = decodeBits("", kEol + "0111 000000001" + kEol + kStripedRow);
    EXPECT_EQ(hexText(resumed.data), "ffc7");
    EXPECT_EQ(resumed.result, FilterResult::FaxFailed);

    // The declared size alone must lead to the refusal, as the data holds just one short row.
    EXPECT_EQ(decodeBits("/Rows 2000000000", kStripedRow).result, FilterResult::TooLarge);
}

}  // namespace
}  // namespace VELLUM
