// The general filters, the predictors and the filter chain.
#include "common/byte_buffer.h"
#include "tests/pagewalker/fixtures.h"

namespace VELLUM {
namespace {

using enum FilterKind;

// The encoder's result is dropped, so a kind that can't be encoded shows up here as an empty
// string.
std::string encoded(FilterKind kind, std::string_view data, Finish finish = Finish::Last) {
    return textOf(encodeBytes(asBytes(data), {.kind = kind}, finish).data);
}

// Every byte as a literal code, which still fills the table and widens the codes.
std::string lzwLiterals(std::string_view data, unsigned earlyChange) {
    // This is 256, the clear code, in nine bits.
    std::string digits = "100000000";
    unsigned width = 9;
    // Codes 256 and 257 are the clear and end codes, so table entries start at 258.
    unsigned nextCode = 258;
    for (const unsigned byte : asBytes(data)) {
        digits += fmt::format("{:0{}b}", byte, width);
        // The comparison uses the value before the increment. Nine bits become ten after 254
        // literals with an early change of 1 (511 + 1 = 512), and after 255 with 0. At twelve bits
        // the width stays.
        if (width < 12 && nextCode++ + earlyChange == 1U << width) ++width;
    }
    return packBits(digits + fmt::format("{:0{}b}", 257, width));
}

TEST(Filters, DecodeUpToTheirEndOrTheDamage) {
    // ISO 32000-1, 7.4.4.2.
    const std::string lzw = textOf(fromHex("800B6050220C0C8501"));
    // The expected output holds for failures too: what was decoded before the damage must be kept.
    // A run-length literal that promises six bytes but has two still counts as a normal end.
    const struct {
        FilterKind kind;
        std::string input, output;
        FilterResult result;
        // Counts input bytes up to and including the end marker, but not what follows it. For the
        // first case that is 10 of 13, with the line feed inside the data counted.
        std::size_t consumed;
    } cases[] = {
        {Ascii85, "87cU\nRDZ~> EI", "Hello", FilterResult::Ok, 10},
        {Ascii85, "87cURDZ", "Hello", FilterResult::Ascii85Failed, 7},
        {Ascii85, "z~>", "\0\0\0\0"s, FilterResult::Ok, 3},
        {Ascii85, "!z~>", "", FilterResult::Ascii85Failed, 2},
        {Ascii85, "s8W-!87cURz!!~>", "\xFF\xFF\xFF\xFFHell\0\0\0\0\0"s, FilterResult::Ok, 15},
        {AsciiHex, "48 65 6C 6c 6F> EI", "Hello", FilterResult::Ok, 15},
        {AsciiHex, "4>", "@", FilterResult::Ok, 2},
        {AsciiHex, "41G", "A", FilterResult::AsciiHexFailed, 3},
        {RunLength, "\xFEx\1yz\x80 EI", "xxxyz", FilterResult::Ok, 6},
        {RunLength, "\5ab", "ab", FilterResult::Ok, 3},
        {Lzw, lzw + " EI", "-----A---B", FilterResult::Ok, 9},
        {Lzw, packBits("100000000 001000001 111111111"), "A", FilterResult::LzwFailed, 4},
        {Lzw, "x", "", FilterResult::LzwFailed, 0},
        {Flate, textOf(fromHex("789c4b040000620062")) + " EI", "a", FilterResult::Ok, 9},
        {Flate, textOf(fromHex("789c4b0400ffffffff")), "a", FilterResult::FlateFailed, 9},
        {Flate, "", "", FilterResult::Ok, 0},
        {None, "data", "", FilterResult::Ok, 0},
        {Unsupported, "data", "", FilterResult::Unsupported, 0},
    };
    for (const auto& [kind, input, output, result, consumed] : cases) {
        SCOPED_TRACE(input);
        // earlyChange matters to the LZW cases alone, but is harmless to set for the rest.
        const Decoded decoded = decodeBytes(asBytes(input), {.kind = kind, .earlyChange = 1});
        EXPECT_EQ(textOf(decoded.data), output);
        EXPECT_EQ(decoded.result, result);
        EXPECT_EQ(decoded.consumed, consumed);
    }
}

TEST(Filters, EncodeInTheirExactForm) {
    // The digits are lower case and no closing > is written.
    EXPECT_EQ(encoded(AsciiHex, "\xAB\1"), "ab01");
    // Four zero bytes shorten to z. The fifth is a group of its own, and a group of one byte takes
    // two characters.
    EXPECT_EQ(encoded(Ascii85, "\0\0\0\0\0"s), "z!!~>\n");
    // Finish::More leaves out the ~> marker but keeps the line feed.
    EXPECT_EQ(encoded(Ascii85, "Hello", Finish::More), "87cURDZ\n");
    // Lines break after 65 characters, which is 13 groups of five.
    EXPECT_EQ(encoded(Ascii85, std::string(100, 'x')).find('\n'), 65U);
    // A length byte n above 128 means 257 - n copies, so FE is three. Below 128 it means n + 1
    // literal bytes, so 00 is one, and 80 ends the data.
    EXPECT_EQ(encoded(RunLength, "AAAB"), "\xFE\x41\x00\x42\x80"s);
    // A run holds at most 128 bytes, so 130 splits into 128 (257 - 0x81) and 2 (257 - 0xFF).
    EXPECT_EQ(encoded(RunLength, std::string(130, 'x')), "\x81x\xFFx\x80");
    EXPECT_EQ(encoded(RunLength, ""), "\x80");
    EXPECT_EQ(encoded(Lzw, "data") + encoded(Jbig2, "data"), "");
}

TEST(Filters, MutoolDecodesWhatWeEncode) {
    // The zeros need many full runs, and 129 bytes of noise are one more than a literal run can
    // hold. The total of 100130 bytes leaves two over for a short last group in Ascii85.
    const std::string data = noise(30001) + std::string(70000, '\0') + noise(129, 2);
    for (const FilterKind kind : {Flate, AsciiHex, Ascii85, RunLength}) {
        const std::string name(filterNameOf(kind));
        const std::string file = fileWithStream("/Filter/" + name, encoded(kind, data));
        EXPECT_TRUE(decodedByMutool(file) == data) << name;
        EXPECT_TRUE(textOf(decodedByUs(file).data) == data) << name;
    }
}

TEST(Lzw, WidensItsCodesWhenEarlyChangeSays) {
    // 3500 literals reach about code 3757. That passes the changes at 512, 1024 and 2048 but stays
    // below 4096, so lzwLiterals needs no second clear code.
    const std::string data = noise(3500);
    for (const unsigned early : {0, 1}) {
        const std::string file =
            fileWithStream(fmt::format("/Filter/LZWDecode/DecodeParms<</EarlyChange {}>>", early),
                           lzwLiterals(data, early));
        EXPECT_TRUE(decodedByMutool(file) == data) << early;
        EXPECT_TRUE(textOf(decodedByUs(file).data) == data) << early;
    }
}

TEST(Lzw, ReadsGifCodesFromTheLowBit) {
    // Clear, 1, 6 and 6 in three bits; then 2 and the end code in four.
    const Decoded decoded =
        decodeBytes(fromHex("8c2d05"), {.kind = Lzw, .gifLzw = true, .gifCodeSize = 2});
    // The first 6 is used before the table holds it, so it stands for the previous string plus
    // that string's first byte: 1 1. The second 6 repeats it, and the entry it adds, 7, fills
    // three bits, which is why the last two codes have four.
    EXPECT_THAT(decoded.data, ElementsAre(1, 1, 1, 1, 1, 2));
    EXPECT_TRUE(decoded.ok());
}

TEST(Flate, ACutStreamGivesAllItHolds) {
    const std::string data(100000, 'x');
    const std::string whole = encoded(Flate, data);
    // The last four bytes of a zlib stream are its checksum. Without them the data is still whole,
    // so the result is Ok with truncated set.
    const Decoded cut = decodeBytes(asBytes(whole).first(whole.size() - 4), {.kind = Flate});
    EXPECT_TRUE(cut.ok() && cut.truncated);
    EXPECT_EQ(cut.data.size(), data.size());
}

TEST(Filters, StopAtTheSizeLimit) {
    for (const FilterKind kind : {Flate, AsciiHex, Ascii85, RunLength}) {
        const std::string input = encoded(kind, std::string(20000, 'x'));
        // The limit is inclusive: output of exactly maxDecodedSize bytes passes, and one byte more
        // is TooLarge.
        EXPECT_TRUE(decodeBytes(asBytes(input), {.kind = kind, .maxDecodedSize = 20000}).ok());
        const Decoded cut = decodeBytes(asBytes(input), {.kind = kind, .maxDecodedSize = 19999});
        EXPECT_EQ(cut.result, FilterResult::TooLarge);
        EXPECT_LE(cut.data.size(), 19999U);
    }
}

std::string predictedFile(std::string_view parameters, std::string_view rows) {
    return fileWithStream(fmt::format("/Filter/FlateDecode/DecodeParms<<{}>>", parameters),
                          encoded(Flate, rows));
}

TEST(Predictors, AgreeWithMutoolAtEveryDepth) {
    for (const int predictor : {2, 15}) {
        for (const auto& [colors, bits] :
             {std::pair{1, 1}, {3, 2}, {3, 4}, {1, 8}, {4, 8}, {2, 16}}) {
            // Sixteen columns take colors * bits * 2 bytes a row, with no padding at these depths.
            std::string rows;
            for (unsigned row = 0; row < 10; ++row) {
                // The tags run 4, 0, 1, 2, 3 and repeat, so ten rows use each filter twice. The
                // first row gets filter 4, which must cope with having no row above. Predictor 2
                // has no tag bytes.
                if (predictor != 2) rows += static_cast<char>((row + 4) % 5);
                rows += noise(colors * bits * 2, row);
            }
            const std::string parameters = fmt::format(
                "/Predictor {}/Columns 16/Colors {}/BitsPerComponent {}", predictor, colors, bits);
            const std::string file = predictedFile(parameters, rows);
            EXPECT_EQ(textOf(decodedByUs(file).data), decodedByMutool(file)) << parameters;
        }
    }
}

TEST(Predictors, HaveDefaultsAndReportDamage) {
    // The defaults are one column, one colour and 8 bits, so each row is a tag and one byte.
    // Filter 2 adds the byte above: 1, then 1 + 1 = 2.
    EXPECT_THAT(decodedByUs(predictedFile("/Predictor 12", "\2\1\2\1")).data, ElementsAre(1, 2));
    // The second row lacks its last byte. It comes out as 0, not as the 3 that filter 2 would copy
    // from above for a zero.
    EXPECT_THAT(decodedByUs(predictedFile("/Predictor 12/Columns 2", "\1\1\2\2\1")).data,
                ElementsAre(1, 3, 2, 0));
    // Zero or negative colours and depths fall back to the defaults, unlike a column count of 0,
    // which fails below.
    EXPECT_THAT(
        decodedByUs(predictedFile("/Predictor 12/Colors 0/BitsPerComponent -8", "\2\1\2\1")).data,
        ElementsAre(1, 2));

    // 5 is no filter tag. The row before it is kept, and the bad row adds nothing.
    const Decoded badTag = decodedByUs(predictedFile("/Predictor 12", "\2\1\5\1"));
    EXPECT_EQ(badTag.result, FilterResult::PredictorFailed);
    EXPECT_THAT(badTag.data, ElementsAre(1));
    EXPECT_EQ(decodedByUs(predictedFile("/Predictor 12/Columns 0", "\2\1")).result,
              FilterResult::PredictorFailed);
    // The row size, 2000000000 * 9 * 8 bits, is beyond 32 bits, so it must be worked out in a
    // wider type before it is compared with a limit.
    EXPECT_EQ(decodedByUs(predictedFile("/Predictor 2/Columns 2000000000/Colors 9", "\1")).result,
              FilterResult::TooLarge);
}

TEST(FilterChain, HandsOnWhatADamagedStageHasAndCanStopEarly) {
    // The hexadecimal stage yields FE 41 before it fails at the exclamation mark. The next stage
    // still expands that to three times A, and the chain's result names the failure of the first
    // stage.
    const Decoded damaged = decodedByUs(fileWithStream("/Filter[/AHx/RL]", "FE41 !"));
    EXPECT_EQ(textOf(damaged.data), "AAA");
    EXPECT_EQ(damaged.result, FilterResult::AsciiHexFailed);

    const std::string jpeg = fileWithStream("/Filter[/ASCIIHexDecode/DCTDecode]", "FFD8>");
    // Stopping before the DCT stage returns the JPEG bytes themselves, after the earlier stages
    // have run.
    EXPECT_EQ(hexText(decodedByUs(jpeg, {.stopBefore = Dct}).data), "ffd8");
    EXPECT_EQ(decodedByUs(fileWithStream("/Filter/Novel", "x")).result, FilterResult::Unsupported);
}

TEST(FilterLayer, WorksBetweenBuffersAndTracksTheColourCode) {
    // Eight by eight pixels of four components, all 200. A flat block at quality 100 survives JPEG
    // coding exactly, so the bytes can be compared.
    const tabulon::ByteBuffer pixels(Bytes(4 * 64, 200));
    // Old content in the output buffer must be replaced. If it were kept, the data would not start
    // as a JPEG and decodeFilter would fail.
    tabulon::ByteBuffer jpeg(toBytes("stale"));
    tabulon::ByteBuffer decoded;
    FilterParams params{.kind = Dct, .columns = 8, .rows = 8, .quality = 100, .colors = 4};
    ASSERT_EQ(encodeStream(pixels, jpeg, params, Finish::Last), FilterResult::Ok);
    // decodeFilter also writes to params: the colour code checked next comes from the decoded
    // data.
    ASSERT_EQ(decodeFilter(jpeg, decoded, params), FilterResult::Ok);
    EXPECT_EQ(params.colourCode, ColourCode::Cmyk);
    EXPECT_EQ(hexText(decoded.bytes()), hexText(pixels.bytes()));
    EXPECT_EQ(decodeStream(jpeg, decoded, {.kind = Unsupported}), FilterResult::Unsupported);
    // A refused filter must still clear the output, which held the pixels of the decoding above.
    EXPECT_TRUE(decoded.bytes().empty());
}

}  // namespace
}  // namespace VELLUM
