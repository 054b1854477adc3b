// JBIG2 decoding. Any bytes are valid arithmetic code for a bitmap, so noise that mutool decodes
// too checks every context of a template.
#include "pagewalker/decoders/jbig2/decoder.h"
#include "pagewalker/decoders/jbig2/huffman_table.h"
#include "tests/pagewalker/fixtures.h"
#include "tests/pagewalker/jbig2_writer.h"

namespace jbig2::test {
namespace {

using namespace VELLUM;

constexpr int kSymbols = 0, kText = 6, kPatterns = 16, kHalftone = 22, kIntermediateGeneric = 36,
              kGeneric = 38, kRefinement = 42, kEndOfStripe = 50, kEndOfFile = 51, kTable = 53;
// Stands for an unknown page height or segment length. As a plain number it also serves as an
// absurdly large symbol count. It does not fit an int, hence the wider type.
constexpr std::int64_t kUnknown = 0xFFFFFFFF;
// The combination operators are numbered OR, AND, XOR, XNOR and replace, from 0.
constexpr int kReplace = 4;

// These pictures are all three rows high, so they can share the one height class that dictionary()
// writes.
const Picture kHook{"##.", ".#.", ".##"};
const Picture kBar{"##", "##", "#."};
const Picture kRing{"###", "#.#", "###"};

std::string noiseCode(unsigned seed) {
    std::string code = noise(2000, seed);
    // In arithmetic code an FF followed by a high byte is a marker, at which the decoder stops
    // taking in data. Replacing each FF keeps the noise from ending early, and the closing FF AC
    // is the marker that ends it on purpose.
    std::ranges::replace(code, '\xFF', '\x7F');
    return code + "\xFF\xAC";
}

std::string fileOf(const std::string& stream) {
    return fileWithStream("/Filter/JBIG2Decode", stream);
}

Picture pictureOf(const Decoded& decoded) {
    EXPECT_TRUE(decoded.ok());
    // Without an image the picture is empty, so a failed decoding fails the test's comparison
    // instead of reading a missing value.
    const ImageInfo image = decoded.image.value_or(ImageInfo{});
    Picture picture(image.height);
    // The decoded data has 1 for white, while # stands for black. Rows start on whole bytes: in a
    // row ten pixels wide, pixel 9 is the second-highest bit of the second byte.
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            picture[y] +=
                decoded.data[y * ((image.width + 7) / 8) + x / 8] << x % 8 & 0x80 ? '.' : '#';
    return picture;
}

Picture decodePicture(const std::string& stream) {
    return pictureOf(decodedByUs(fileOf(stream)));
}

// The page's width must be a multiple of 8.
void expectAsMutool(const std::string& stream) {
    const Decoded decoded = decodedByUs(fileOf(stream));
    // Checked apart from the data, because equal bytes would not reveal a failure that our decoder
    // reported.
    EXPECT_TRUE(decoded.ok());
    EXPECT_EQ(hexText(decoded.data), hexText(asBytes(decodedByMutool(fileOf(stream)))));
}

// A negative K chooses Group 4, whose code closes with an end marker. The picture must have at
// least one row, and its first row sets the width.
std::string mmrCode(const Picture& picture) {
    return textOf(
        encodeBytes(asBytes(faxRows(picture)), {.kind = FilterKind::CcittFax,
                                                .columns = static_cast<int>(picture[0].size()),
                                                .rows = static_cast<int>(picture.size()),
                                                .K = -1})
            .data);
}

// A dictionary of one height class, in template 0, that exports all it has.
std::string dictionary(ArithEncoder& encoder, const std::vector<Picture>& symbols, int flags = 0,
                       int inputCount = 0) {
    // Heights are coded as differences from the previous class, so the first class codes its
    // height itself. The encoder belongs to the caller, which lets a second dictionary go on with
    // the same statistics.
    encoder.integer("height", 3);
    int width = 0;
    for (const Picture& symbol : symbols) {
        // Widths are differences too: the hook and the bar, 3 and 2 wide, are coded as 3 and -1.
        encoder.integer("width", std::ssize(symbol[0]) - width);
        width = static_cast<int>(symbol[0].size());
        encoder.bitmap(symbol);
    }
    // The out-of-band value ends the height class.
    encoder.integer("width", std::nullopt);
    const auto total = inputCount + std::ssize(symbols);
    // Export flags are run lengths that alternate between left out and exported, starting with
    // left out. A run of 0 and then one of the total exports the input symbols as well as the new
    // ones.
    encoder.integer("export", 0);
    encoder.integer("export", total);
    return bigEndian(flags, 2) + kNominalPixels + bigEndian(total, 4) +
           bigEndian(std::ssize(symbols), 4) + encoder.finish();
}

// The hook becomes symbol 0 and the bar symbol 1 of segment 1, which later segments refer to by
// that number.
std::string hookAndBar() {
    ArithEncoder encoder;
    return segment(1, kSymbols, dictionary(encoder, {kHook, kBar}));
}

// One strip at `t` with the symbols `ids` (of `idBits` bits), from s = 0 with a gap of 2.
std::string textRegion(int width, int height, int flags, int t, const std::vector<int>& ids,
                       int idBits = 1) {
    ArithEncoder encoder;
    // Two strip values are needed: the first sets the starting position, and the second is the
    // step from there to the first strip.
    encoder.integer("strip", 0);
    encoder.integer("strip", t);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // A gap counts from the last column of the symbol before. After the hook in columns 0 to
        // 2, a gap of 2 puts the bar at column 4, as kHookThenBar shows.
        encoder.integer(i == 0 ? "first" : "gap", i == 0 ? 0 : 2);
        // The number of bits must match what the decoder derives from its symbol count: 1 for two
        // symbols, 0 for a single one.
        encoder.bits("id", ids[i], idBits);
    }
    encoder.integer("gap", std::nullopt);
    return regionField(width, height) + bigEndian(flags, 2) + bigEndian(std::ssize(ids), 4) +
           encoder.finish();
}

// Bits 4 and 5 of the region's flags choose the corner by which symbols are placed, and 1 there is
// the top left.
constexpr int kTopLeft = 0x10;
const Picture kHookThenBar{"##..##..", ".#..##..", ".##.#..."};

TEST(Jbig2, GenericRegionsAgreeWithMutool) {
    // Four pairs of signed bytes, x before y: (-5, 0), (5, -3), (0, -4) and (-9, -1).
    const std::string moved = "\xFB\x00\x05\xFD\x00\xFC\xF7\xFF"s;
    // Bit 0 would choose MMR coding, so the step of 2 leaves it clear. Bits 1 and 2 hold the
    // template and bit 3 turns on typical prediction: 14 is template 3 with prediction.
    for (int flags = 0; flags < 16; flags += 2) {
        const int number = flags >> 1 & 3;
        // The first adaptive pixel nominally lies at (3, -1) in templates 0 and 1, but at (2, -1)
        // in templates 2 and 3.
        const std::string nominal = number < 2 ? kNominalPixels : "\x02\xFF";
        for (const std::string& pixels : {nominal, moved}) {
            SCOPED_TRACE(flags);
            // Template 0 has four adaptive pixels and the others one, hence 8 or 2 bytes. The
            // region is 59 wide and starts at column 3, so neither of its sides falls on a byte
            // boundary of the page.
            expectAsMutool(pageSegment(64, 40) +
                           segment(1, kGeneric,
                                   regionField(59, 40, 3, 0) + bigEndian(flags, 1) +
                                       pixels.substr(0, number == 0 ? 8 : 2) + noiseCode(flags)));
        }
    }
}

// A picture, rather than noise, gives the contexts the frequencies of real pages.
TEST(Jbig2, AdaptivePixelsAnywhereDecodeWhatWasCoded) {
    Picture picture;
    for (int y = 0; y < 40; ++y) {
        picture.emplace_back();
        for (int x = 0; x < 64; ++x) picture.back() += (x * x + 3 * y * y) % 7 < 3 ? '#' : '.';
    }
    // The second set lies one column outside the nominal one. The third reaches the ends of the
    // signed byte range, so three of its pixels fall outside this 64 by 40 picture and must read
    // as white.
    for (const AdaptivePixels& adaptive :
         {kNominalOffsets, AdaptivePixels{{{4, -1}, {-4, -1}, {3, -2}, {-3, -2}}},
          AdaptivePixels{{{-128, 0}, {127, -128}, {-128, -1}, {-5, 0}}}}) {
        const std::string stream =
            pageSegment(64, 40) + segment(1, kGeneric, genericRegion(picture, 0, 0, 0, adaptive));
        EXPECT_EQ(decodePicture(stream), picture);
        expectAsMutool(stream);
    }
}

TEST(Jbig2, RefinementOfThePageAgreesWithMutool) {
    // The edge at column 20 lies inside a byte, and the refinement's contexts read the pixels on
    // both sides of it.
    const Picture blocks(30, std::string(20, '#') + std::string(28, '.'));
    for (int flags = 0; flags < 4; ++flags) {
        SCOPED_TRACE(flags);
        // Bit 0 of the flags chooses the template and bit 1 typical prediction. Template 0 alone
        // has adaptive pixels, two of them, which take the four extra bytes. Replacing keeps the
        // old page out of the result.
        const std::string refinement = regionField(48, 30, 0, 0, kReplace) + bigEndian(flags, 1) +
                                       (flags % 2 == 0 ? "\xFE\xFF\x01\x02" : "") +
                                       noiseCode(flags);
        const std::string ofPage = pageSegment(48, 30) +
                                   segment(1, kGeneric, genericRegion(blocks)) +
                                   segment(2, kRefinement, refinement);
        expectAsMutool(ofPage);
        // With a reference the refinement starts from the intermediate region, and without one
        // from the page. Both hold the same blocks here, so the results must be equal.
        EXPECT_EQ(decodePicture(pageSegment(48, 30) +
                                segment(1, kIntermediateGeneric, genericRegion(blocks)) +
                                segment(2, kRefinement, refinement, {1})),
                  decodePicture(ofPage));
    }
}

TEST(Jbig2, HalftonesAgreeWithMutool) {
    // A grid of 14 by 12 cells. Offsets and steps are in 1/256 pixel: it starts near (-3.5, 2.7)
    // and each step is about (3.9, 0.8), so the grid is slanted and some cells lie partly or
    // wholly outside the region.
    const std::string grid = bigEndian(14, 4) + bigEndian(12, 4) + bigEndian(-900, 4) +
                             bigEndian(700, 4) + bigEndian(1000, 2) + bigEndian(200, 2);
    // A pattern's width is an offset of the first adaptive pixel of the patterns' bitmap.
    for (const auto& [grayMax, patternWidth] : {std::pair{15, 4}, {1023, 4}, {15, 40}}) {
        // Bits 1 and 2 hold the template and bits 4 to 6 the operator. The four values use
        // templates 0 to 3 with OR, XOR, XNOR and replace.
        for (const int flags : {0x00, 0x22, 0x34, 0x46}) {
            SCOPED_TRACE(flags);
            // There is one pattern more than grayMax, and the number of bit planes follows from
            // that: 16 patterns take 4 planes and 1024 take 10.
            const std::string patterns =
                "\0"s + bigEndian(patternWidth, 1) + "\3" + bigEndian(grayMax, 4) + noiseCode(1);
            expectAsMutool(pageSegment(48, 40) + segment(1, kPatterns, patterns) +
                           segment(2, kHalftone,
                                   regionField(48, 40) + bigEndian(flags, 1) + grid + noiseCode(2),
                                   {1}));
        }
    }
}

TEST(Jbig2, EachMmrPlaneStartsAfterTheEndMarkerOfTheLast) {
    // MMR coding, patterns 2 wide and 1 high, and a highest gray value of 3. The bitmap holds them
    // side by side: "..", ".#", "#." and "##".
    const std::string patterns = "\1\2\1"s + bigEndian(3, 4) + mmrCode({"...##.##"});
    // Four cells in one row from the origin, with a step of 0x200, which is two pixels.
    const std::string grid = bigEndian(4, 4) + bigEndian(1, 4) + bigEndian(0, 8) + "\2\0\0\0"s;
    // Gray codes of 3, 2, 1 and 0.
    const std::string planes = mmrCode({"##.."}) + mmrCode({".##."});
    // Bit 7 makes the region black at first, 4 in bits 4 to 6 is replace, and bit 0 is MMR.
    const std::string mmrReplacingOnBlack = "\xC1";
    // The high plane comes first, and the low one is XORed with it: 1100 and 0110 give 3, 2, 1, 0.
    // The patterns fill eight columns, and the ninth keeps the black background.
    EXPECT_THAT(
        decodePicture(
            pageSegment(9, 1) + segment(1, kPatterns, patterns) +
            segment(2, kHalftone, regionField(9, 1) + mmrReplacingOnBlack + grid + planes, {1})),
        ElementsAre("###..#..#"));
}

TEST(Jbig2, RegionsCombineAndClip) {
    // One result for each operator, from OR to replace. At (-1, -1) the region loses its first row
    // and column, leaving "..##.." over columns 0 to 5. Columns 6 and 7 keep the base under each
    // operator.
    const char* results[] = {"..#####.", "...#..#.", "..#.###.", "##.#..#.", "..##..#."};
    const char* base = "...####.";
    for (int combination = 0; combination < 5; ++combination) {
        Picture expected{results[combination]};
        const Picture actual = decodePicture(
            pageSegment(8, 1) + segment(1, kGeneric, genericRegion({base})) +
            segment(2, kGeneric, genericRegion({"#######", "#..##.."}, -1, -1, combination)));
        EXPECT_EQ(actual, expected) << combination;
    }
}

TEST(Jbig2, TextIsPlacedByEveryCornerAndDirection) {
    EXPECT_EQ(decodePicture(pageSegment(8, 3) + hookAndBar() +
                            segment(2, kText, textRegion(8, 3, kTopLeft, 0, {0, 1}), {1})),
              kHookThenBar);
    // Bits 10 to 14 hold a signed spacing that is added to each gap. 31 in five bits is -1, so the
    // gaps of 2 act as 1.
    constexpr int kNegativeSpacing = 31 << 10;
    for (int cornerAndDirection = 0; cornerAndDirection < 8; ++cornerAndDirection) {
        SCOPED_TRACE(cornerAndDirection);
        // The low two bits of the counter choose the corner, and the third swaps the directions of
        // s and t.
        const int flags = cornerAndDirection << 4 | kNegativeSpacing;
        expectAsMutool(pageSegment(16, 16) + hookAndBar() +
                       segment(2, kText, textRegion(16, 16, flags, 5, {0, 1, 1, 0}), {1}));
    }
}

TEST(Jbig2, GlobalsComeFirstAndTheirEndOfFileEndsOnlyThem) {
    PdfBuilder pdf;
    // The globals are named as object 4, so their stream has to be added second. The text region
    // refers to segment 1, which is found in the globals alone.
    pdf.addStream("/Filter/JBIG2Decode/DecodeParms<</JBIG2Globals 4 0 R>>",
                  pageSegment(8, 3) + segment(3, 52, "") +
                      segment(4, kText, textRegion(8, 3, kTopLeft, 0, {0, 1}), {1}));
    pdf.addStream("", hookAndBar() + segment(2, kEndOfFile, ""));
    pdf.addPage("");
    EXPECT_EQ(pictureOf(decodedByUs(pdf.build())), kHookThenBar);
}

TEST(Jbig2, ADictionaryCanContinueTheStatisticsOfAnother) {
    // One flag keeps the arithmetic statistics at the end of a dictionary, and the other starts
    // from those of the dictionary referred to.
    constexpr int kRetains = 0x200, kReuses = 0x100;
    ArithEncoder encoder;
    const std::string first = dictionary(encoder, {kHook}, kRetains);
    // Sharing the encoder carries its statistics over. The input count of 1 makes this dictionary
    // export the hook before its own bar, so the text needs no reference to segment 1.
    const std::string second = dictionary(encoder, {kBar}, kReuses, 1);
    EXPECT_EQ(decodePicture(pageSegment(8, 3) + segment(1, kSymbols, first) +
                            segment(2, kSymbols, second, {1}) +
                            segment(3, kText, textRegion(8, 3, kTopLeft, 0, {0, 1}), {2})),
              kHookThenBar);
}

TEST(Jbig2, ADictionaryRefinesAndAggregatesSymbols) {
    ArithEncoder encoder;
    const auto integers = [&](std::initializer_list<std::pair<const char*, int>> values) {
        for (const auto& [kind, value] : values) encoder.integer(kind, value);
    };
    // The first new symbol has a single instance: symbol 0, the hook, refined into a ring at
    // offset (0, 0).
    integers({{"height", 3}, {"width", 3}, {"instances", 1}});
    // Identifiers take two bits, since the two input and two new symbols make four.
    encoder.bits("id", 0, 2);
    integers({{"x", 0}, {"y", 0}});
    encoder.refinement(kRing, kHook);

    // The width is again a difference: 3 + 3 = 6. This symbol is built like a small text region
    // from two instances, and the first is symbol 2, the ring just made.
    integers({{"width", 3}, {"instances", 2}, {"strip", 0}, {"strip", 0}, {"first", 0}});
    encoder.bits("id", 2, 2);
    // The ring is used as it is. A gap of 1 from its last column, 2, puts the next symbol at
    // column 3.
    integers({{"refined", 0}, {"gap", 1}});
    encoder.bits("id", 1, 2);
    // The bar is refined here and becomes one column wider, so its 2 by 3 pixels turn into the 3
    // by 3 hook.
    integers({{"refined", 1}, {"wider", 1}, {"taller", 0}, {"x", 0}, {"y", 0}});
    encoder.refinement(kHook, kBar);
    encoder.integer("gap", std::nullopt);
    encoder.integer("width", std::nullopt);
    // The hook, the bar and the ring are left out, and the fourth symbol alone is exported. The
    // text region can then name it as 0 with no identifier bits.
    integers({{"export", 3}, {"export", 1}});

    // The flags 0x1002 turn on refinement and choose its template 1, which has no adaptive pixels
    // to list. The counts are one symbol exported and two new.
    const std::string refined =
        "\x10\x02" + kNominalPixels + bigEndian(1, 4) + bigEndian(2, 4) + encoder.finish();
    EXPECT_THAT(
        decodePicture(pageSegment(8, 3) + hookAndBar() + segment(2, kSymbols, refined, {1}) +
                      segment(3, kText, textRegion(8, 3, kTopLeft, 0, {0}, 0), {2})),
        ElementsAre("#####...", "#.#.#...", "###.##.."));
}

TEST(Jbig2, HuffmanCodedSymbolsComeFromPlainOrMmrBitmaps) {
    // The whole height class is one bitmap, with the bar in its first two columns and the hook in
    // the next three. That makes the bar symbol 0 and the hook symbol 1, the reverse of
    // hookAndBar.
    const std::string mmr = mmrCode({"####.", "##.#.", "#..##"});
    const std::string plain = packBits("11110000 11010000 10011000");
    // Run code 1 has the only code; so each of the two symbols has a code of one bit.
    const std::string symbolCodes = packBits("0000 0001" + std::string(33 * 4, '0') + "0 0");
    // Strip 1 and 1 (B.11), first 0 (B.6), symbol 1, gap 2 (B.8), symbol 0, end.
    const std::string instances = packBits("0 0  00 0000000  1  11010  0  01");
    // In the flags 0x0011, bit 0 chooses Huffman coding and 0x10 the top left corner. The zeros
    // after them choose the first standard table for each kind of value.
    const std::string text = regionField(8, 3) + "\0\x11\0\0"s + bigEndian(2, 4);

    // A size of 0 says that the bitmap is stored plain, with each row padded to a byte. The size
    // is written in four bits, so the MMR code must stay under 16 bytes.
    for (const auto& [size, bitmap] : {std::pair{std::size_t{0}, plain}, {mmr.size(), mmr}}) {
        // Height 3 (B.4), widths 2 and 1 more (B.2), end, size (B.1); then the export runs 0 and 2.
        const std::string symbols = "\0\1"s + bigEndian(2, 4) + bigEndian(2, 4) +
                                    packBits(fmt::format("110 110 10 111111 0{:04b}", size)) +
                                    bitmap + packBits("00000 00010");
        EXPECT_EQ(decodePicture(pageSegment(8, 3) + segment(1, kSymbols, symbols) +
                                segment(2, kText, text + symbolCodes + instances, {1})),
                  kHookThenBar);
    }
}

TEST(Jbig2, StandardTablesAreCompleteAndTheirRangesAdjoin) {
    // The first value of each table's upper range, whose code is the last, or last but one.
    const std::int64_t highs[] = {65808, 75,   75,  76, 76,  2048, 2048, 1670,
                                  3339,  4166, 141, 73, 141, 2,    25};
    for (int number = 1; number <= 15; ++number) {
        std::int64_t highest = 0;
        // Nine bits are enough for the longest prefix in these tables, so the loop meets each
        // code. The zero bytes behind them supply the range bits.
        for (unsigned code = 0; code < 512; ++code) {
            const std::string data = packBits(fmt::format("{:09b}", code)) + std::string(5, '\0');
            BitCursor bits(asBytes(data));
            const auto value = Jbig2HuffmanTable::standard(number).decode(bits);
            // An open-ended range reads 32 more bits, so using over four bytes gives it away, and
            // a positive value tells the upper one from the lower. Bits of `code` after the prefix
            // raise the value, so the smallest one seen is the start of the range.
            if (bits.bytesUsed() > 4 && value > 0) {
                highest = highest == 0 ? *value : std::min(highest, *value);
            } else if (number == 14) {
                // Table 14 has no open-ended range, so its largest value is checked instead.
                highest = std::max(highest, *value);
            }
        }
        EXPECT_EQ(highest, highs[number - 1]) << number;
    }
}

TEST(Jbig2, CustomTablesMayHaveLongCodes) {
    // 5 bits of prefix length and 2 of range length; one range of 10..13 with a code of 20 bits.
    const std::string data =
        "\x19" + bigEndian(10, 4) + bigEndian(14, 4) + packBits("10100 10  00001 00010 00011");
    Budget budget(1 << 20);
    const auto table = Jbig2HuffmanTable::fromSegment(ByteCursor(asBytes(data)), budget);
    const std::string one = std::string(31, '0') + "1";
    // Shorter prefixes get the lower codes: 0 for the lower range, 10 for the upper, 110 for
    // out-of-band and 111 with 17 zeros for 10..13. The values are 10 + 3 = 13, 9 - 1 = 8 and 14 +
    // 1 = 15, then none. The final 1111 starts no code, so decoding it throws.
    const std::string code =
        packBits("111" + std::string(17, '0') + "11  0" + one + "10" + one + "110  1111");
    BitCursor bits(asBytes(code));
    for (const auto value : {std::optional(13), {8}, {15}, {}})
        EXPECT_EQ(table.decode(bits), value);
    EXPECT_THROW(table.decode(bits), Failure);
}

TEST(Jbig2, OnlyAPageOfUnknownHeightGrows) {
    // 0x04 makes the page black at first, and 0x40 lets a region use its own operator. In the
    // stripe field, the top bit says that the page is striped and the rest gives the largest
    // stripe height.
    constexpr int kStartsBlack = 0x44, kStripesOfTwo = 0x8002;
    // The region covers rows 1 and 2. The end-of-stripe segment names row 3 as the last, so a page
    // of unknown height becomes four rows high.
    const std::string stripes = segment(1, kGeneric, genericRegion({"#.", ".#"}, 0, 1, kReplace)) +
                                segment(2, kEndOfStripe, bigEndian(3, 4));
    EXPECT_THAT(decodePicture(pageSegment(2, kUnknown, kStartsBlack, kStripesOfTwo) + stripes),
                ElementsAre("##", "#.", ".#", "##"));
    // With a known height the same stripes are clipped to two rows.
    EXPECT_THAT(decodePicture(pageSegment(2, 2, kStartsBlack, kStripesOfTwo) + stripes),
                ElementsAre("##", "#."));
}

TEST(Jbig2, TheEndOfThePageEndsTheStream) {
    constexpr int kEndOfPage = 49;
    const std::string page =
        pageSegment(3, 3) + segment(1, kGeneric, genericRegion(kHook)) + segment(2, kEndOfPage, "");
    // What follows the end of the page may be a broken segment, a sound one that would change the
    // picture, or a stray byte. None of them may alter the result or make it fail.
    for (const std::string& after :
         {segment(3, kGeneric, "xx"), segment(3, kGeneric, genericRegion(kRing)), "\xFF"s})
        EXPECT_THAT(decodePicture(page + after), ElementsAre("##.", ".#.", ".##"))
            << hexText(asBytes(after));
}

TEST(Jbig2, ARegionOfUnknownLengthEndsAtItsMarkerAndRowCount) {
    // The region claims 99 rows, but its data holds three. The row count written after the data
    // must override the claim.
    const std::string data = replaced(genericRegion(kHook), regionField(3, 3), regionField(3, 99));
    // The first seven bytes of the header come before its length field, so that field can be
    // replaced by the unknown value.
    const std::string header = segment(1, kGeneric, "").substr(0, 7) + bigEndian(kUnknown, 4);
    // The second region shows that parsing went on at the right byte: its row 4 appears only if
    // the end marker and the row count were both passed correctly.
    EXPECT_THAT(decodePicture(pageSegment(3, 5) + header + data + bigEndian(3, 4) +
                              segment(2, kGeneric, genericRegion({"#.#"}, 0, 4))),
                ElementsAre("##.", ".#.", ".##", "...", "#.#"));
}

TEST(Jbig2, BadStreamsFailWithTheirReason) {
    using enum JBIG2_RESULT;
    const std::string page = pageSegment(8, 3);
    const std::string region = segment(1, kGeneric, genericRegion(kHook));
    const std::string text = textRegion(8, 3, kTopLeft, 0, {0, 1});
    // A symbol dictionary header without its last field. The caller appends the count of new
    // symbols.
    const std::string noCode = bigEndian(0, 2) + kNominalPixels + bigEndian(1, 4);
    // A reference to an absent segment or to one of the wrong type is WrongReference, while a text
    // region that refers to nothing is Corrupt. The TooLarge cases must be refused from the
    // declared sizes: 2^20 by 2^20 pixels are 2^37 bytes, far beyond the budget of 2^24.
    const std::pair<std::string, JBIG2_RESULT> cases[] = {
        {"", NoPage},
        {region, NoPage},
        {page + region.substr(0, region.size() - 1), Corrupt},
        {page + segment(2, kText, text, {1}), WrongReference},
        {page + segment(2, kText, text), Corrupt},
        {page + segment(1, kTable, "\0"s + bigEndian(0, 4) + bigEndian(1 << 30, 4)), Corrupt},
        {page + hookAndBar() + segment(2, kHalftone, text, {1}), WrongReference},
        {page + hookAndBar() + segment(2, kRefinement, text, {1, 1}), TooManyReferences},
        {pageSegment(1 << 20, 1 << 20), TooLarge},
        {page + segment(1, kSymbols, noCode + bigEndian(kUnknown, 4)), TooLarge},
    };
    for (const auto& [stream, result] : cases)
        EXPECT_EQ(Jbig2Decoder({}, asBytes(stream), Budget(1 << 24)).result, result)
            << hexText(asBytes(stream));

    // The first region is complete and the second is cut off. The failure is reported, but the
    // hook already drawn is kept: its first row "##......" is 00111111 with white as 1, or 3f.
    const Decoded partial = decodedByUs(fileOf(page + region + region.substr(0, 20)));
    EXPECT_EQ(partial.result, FilterResult::Jbig2Failed);
    EXPECT_EQ(hexText(partial.data), "3fbf9f");
}

}  // namespace
}  // namespace jbig2::test
