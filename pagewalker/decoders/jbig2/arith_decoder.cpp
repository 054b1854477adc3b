// The probability table and the integer decoders.
#include "pagewalker/decoders/jbig2/arith_decoder.h"

namespace jbig2 {
namespace {

// Expands the probability table into one state per row and likelier bit, and reads whole integers
// and symbol numbers through an arithmetic decoder that yields one bit at a time. The bits already
// read within a value choose the context for the next bit. The contexts outlive each call and
// adapt with every bit, so values must be read in the order in which they were coded.
struct TableRow {
    std::uint16_t qe;
    int nextLikely;
    int nextUnlikely;
    int switches;
};

// T.88, table E.1.
constexpr TableRow kTable[] = {
    {0x5601, 1, 1, 1},   {0x3401, 2, 6, 0},   {0x1801, 3, 9, 0},   {0x0AC1, 4, 12, 0},
    {0x0521, 5, 29, 0},  {0x0221, 38, 33, 0}, {0x5601, 7, 6, 1},   {0x5401, 8, 14, 0},
    {0x4801, 9, 14, 0},  {0x3801, 10, 14, 0}, {0x3001, 11, 17, 0}, {0x2401, 12, 18, 0},
    {0x1C01, 13, 20, 0}, {0x1601, 29, 21, 0}, {0x5601, 15, 14, 1}, {0x5401, 16, 14, 0},
    {0x5101, 17, 15, 0}, {0x4801, 18, 16, 0}, {0x3801, 19, 17, 0}, {0x3401, 20, 18, 0},
    {0x3001, 21, 19, 0}, {0x2801, 22, 19, 0}, {0x2401, 23, 20, 0}, {0x2201, 24, 21, 0},
    {0x1C01, 25, 22, 0}, {0x1801, 26, 23, 0}, {0x1601, 27, 24, 0}, {0x1401, 28, 25, 0},
    {0x1201, 29, 26, 0}, {0x1101, 30, 27, 0}, {0x0AC1, 31, 28, 0}, {0x09C1, 32, 29, 0},
    {0x08A1, 33, 30, 0}, {0x0521, 34, 31, 0}, {0x0441, 35, 32, 0}, {0x02A1, 36, 33, 0},
    {0x0221, 37, 34, 0}, {0x0141, 38, 35, 0}, {0x0111, 39, 36, 0}, {0x0085, 40, 37, 0},
    {0x0049, 41, 38, 0}, {0x0025, 42, 39, 0}, {0x0015, 43, 40, 0}, {0x0009, 44, 41, 0},
    {0x0005, 45, 42, 0}, {0x0001, 45, 43, 0}, {0x5601, 46, 46, 0},
};

// The ranges adjoin: 2 bits from 0 cover 0 to 3, 4 bits from 4 cover 4 to 19, 6 bits from 20 cover
// 20 to 83.
struct MagnitudeClass {
    unsigned bits;
    std::int64_t lowest;
};

// T.88, table A.1.
constexpr std::array<MagnitudeClass, 6> kMagnitudeClasses{
    {{2, 0}, {4, 4}, {6, 20}, {8, 84}, {12, 340}, {32, 4436}}};

}  // namespace

constexpr std::array<ProbabilityState, 94> kProbabilityStates = [] {
    std::array<ProbabilityState, 94> states{};
    for (std::size_t i = 0; i < states.size(); ++i) {
        const TableRow& row = kTable[i / 2];
        const int likely = static_cast<int>(i % 2);
        // State 0 is row 0 with 0 likelier. A likely bit leads to 2 * 1 + 0 = 2, an unlikely one
        // to 2 * 1 + (0 ^ 1) = 3, which is row 1 with 1 likelier.
        states[i] = {row.qe, static_cast<ContextState>(2 * row.nextLikely + likely),
                     static_cast<ContextState>(2 * row.nextUnlikely + (likely ^ row.switches))};
    }
    return states;
}();

Statistics freshStatistics(unsigned contextBits, Budget& budget) {
    const std::size_t contexts = std::size_t{1} << contextBits;
    // Charged before the allocation. The new contexts are all zero, which is row 0 with 0 as the
    // likelier bit.
    budget.spend(contexts, 1);
    return Statistics(contexts);
}

std::optional<std::int64_t> Jbig2IntDecoder::decode(Jbig2ArithDecoder& decoder) {
    unsigned history = 1;
    const auto nextBit = [&] {
        const unsigned bit = decoder.decode(contexts_[history]);
        // Once nine bits long, the history keeps its last eight bits under a fixed leading 1, so
        // it stays within the 512 contexts: 300 followed by a 1 gives 601, then 89, then 345.
        history = history < 256 ? history << 1 | bit : ((history << 1 | bit) & 511) | 256;
        return bit;
    };
    const bool negative = nextBit() == 1;
    // Each 1 moves on to the next class. The last class needs no closing 0, so at most five bits
    // are read here.
    std::size_t index = 0;
    while (index + 1 < kMagnitudeClasses.size() && nextBit() == 1) ++index;
    std::int64_t magnitude = 0;
    for (unsigned i = 0; i < kMagnitudeClasses[index].bits; ++i)
        magnitude = magnitude << 1 | nextBit();
    magnitude += kMagnitudeClasses[index].lowest;
    // Minus zero is the code for the out-of-band value.
    if (negative && magnitude == 0) return std::nullopt;
    return negative ? -magnitude : magnitude;
}

std::size_t Jbig2IaidDecoder::decode(Jbig2ArithDecoder& decoder) {
    std::size_t history = 1;
    for (unsigned i = 0; i < codeLength_; ++i)
        history = history << 1 | decoder.decode(contexts_[history]);
    // The leading 1 has become 2^codeLength_, the number of contexts, and is taken off. With three
    // bits 1, 0, 1 the history runs 1, 3, 6, 13, and the result is 13 - 8 = 5.
    return history - contexts_.size();
}

}  // namespace jbig2
