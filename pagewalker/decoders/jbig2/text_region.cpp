// The text region decoding procedure and its segment.
#include "pagewalker/decoders/jbig2/text_region.h"

#include <algorithm>
#include <bit>

namespace jbig2 {
namespace {

// Reads symbol instances and draws them into a bitmap. For a segment, the header is parsed first,
// then the source, statistics and decoder are built, and decoding walks the strips and the
// instances along each, carrying a running position. An instance names a symbol by its id and may
// be refined into a bitmap of its own before it is drawn. Symbol dictionaries use the same class
// without the segment part, for aggregates and for symbols that refine a single other one. With
// Huffman coding the tables must be chosen before any field is read.
constexpr std::uint64_t kInstanceCost = 256;
constexpr int kCustom = TableChooser::kCustom;
constexpr int kNone = TableChooser::kNone;

// Gives the fewest bits that tell the ids apart: 9 symbols need 4, 8 need 3 and a single one needs
// 0, which Huffman coding raises to 1. An empty list is handled apart because `symbolCount - 1`
// would wrap around.
unsigned symbolCodeLength(std::size_t symbolCount, bool huffman) {
    const auto length =
        static_cast<unsigned>(symbolCount > 0 ? std::bit_width(symbolCount - 1) : 0);
    return huffman ? std::max(length, 1U) : length;
}

// The lengths are themselves Huffman coded: 35 lengths of 4 bits each define the run codes, which
// then spell out one length per symbol.
std::vector<unsigned> readCodeLengths(BitCursor& bits, std::size_t symbolCount) {
    enum RunCode { RepeatPrevious = 32, FewZeros = 33, ManyZeros = 34, RunCodeCount };
    std::array<unsigned, RunCodeCount> runCodeLengths{};
    for (unsigned& length : runCodeLengths) length = bits.read(4);
    const auto runCodes = Jbig2HuffmanTable::fromCodeLengths(runCodeLengths);

    std::vector<unsigned> lengths;
    // Code 33 followed by the bits 101 gives 3 + 5 = 8 zeros.
    const auto repeat = [&](unsigned length, unsigned least, unsigned countBits) {
        lengths.insert(lengths.end(), least + bits.read(countBits), length);
    };
    while (lengths.size() < symbolCount) {
        switch (const auto code = static_cast<unsigned>(*runCodes.decode(bits))) {
        case RepeatPrevious:
            // A repeat at the very start has no length to copy.
            require(!lengths.empty());
            repeat(lengths.back(), 3, 2);
            break;
        case FewZeros: repeat(0, 3, 3); break;
        case ManyZeros: repeat(0, 11, 7); break;
        default: lengths.push_back(code);
        }
    }
    // The last run may go past the symbol count, and the surplus is dropped.
    lengths.resize(symbolCount);
    bits.alignToByte();
    return lengths;
}

// Draws an instance whose near edge is at `s` along the strip, and returns its far edge.
std::int64_t place(Jbig2Bitmap& region, const Jbig2Bitmap& symbol, const TextLayout& layout,
                   std::int64_t s, std::int64_t t) {
    // `s` is the near edge whichever corner is the reference, so the corner matters only across
    // the strip. Transposed, `s` runs down the page and `t` across it. A symbol 5 high at `s` 10
    // then ends at 14.
    if (layout.transposed) {
        region.combine(layout.fromRight ? t - symbol.width() + 1 : t, s, symbol,
                       layout.combination);
        return s + symbol.height() - 1;
    }
    region.combine(s, layout.fromTop ? t : t - symbol.height() + 1, symbol, layout.combination);
    return s + symbol.width() - 1;
}

// The flags of 7.4.3.1.1.
TextLayout layoutOf(unsigned flags) {
    // Five bits in two's complement: 15 stays 15, 16 becomes -16 and 31 becomes -1.
    const int spacing = static_cast<int>(flags >> 10 & 31);
    return {.refines = (flags & 2) != 0,
            .stripBits = flags >> 2 & 3,
            .fromTop = (flags >> 4 & 1) != 0,
            .fromRight = (flags >> 5 & 1) != 0,
            .transposed = (flags >> 6 & 1) != 0,
            .combination = toCombination(flags >> 7 & 3),
            .spacing = spacing < 16 ? spacing : spacing - 32};
}

}  // namespace

// Everything but the count is kept by reference and must outlive this object. `codeLength_` has to
// be declared before `symbolIds_`, which is built from it.
Jbig2TextRegion::Jbig2TextRegion(EntropySource& source, const Symbols& symbols,
                                 std::size_t symbolCount, const Jbig2RefinementRegion& refinement,
                                 Statistics& statistics, Budget& budget)
    : source_(source),
      symbols_(symbols),
      refinement_(refinement),
      statistics_(statistics),
      budget_(budget),
      codeLength_(symbolCodeLength(symbolCount, source.isHuffman())),
      symbolIds_(codeLength_, budget) {}

void Jbig2TextRegion::chooseTables(unsigned flags, TableChooser chooser) {
    fields_.firstS.table = chooser.choose(flags & 3, {6, 7, kNone, kCustom});
    fields_.deltaS.table = chooser.choose(flags >> 2 & 3, {8, 9, 10, kCustom});
    fields_.deltaT.table = chooser.choose(flags >> 4 & 3, {11, 12, 13, kCustom});
    // The four refinement fields take two bits each from bit 6 on, which leaves bit 14 for the
    // size table.
    flags >>= 6;
    for (IntegerField* field :
         {&fields_.refinedWidth, &fields_.refinedHeight, &fields_.refinedX, &fields_.refinedY}) {
        field->table = chooser.choose(flags & 3, {14, 15, kNone, kCustom});
        flags >>= 2;
    }
    fields_.refinedSize.table = chooser.choose(flags & 1, {1, kCustom});
}

// The codes stand at the front of the data, so this must run before decoding. It covers the
// symbols present now, hence the list must be complete.
void Jbig2TextRegion::readSymbolCodes() {
    budget_.spend(symbols_.size(), 8 * sizeof(Jbig2HuffmanTable::Line));
    symbolCodes_ =
        Jbig2HuffmanTable::fromCodeLengths(readCodeLengths(source_.bits(), symbols_.size()));
}

void Jbig2TextRegion::decode(Jbig2Bitmap& region, const TextLayout& layout) {
    budget_.spend(layout.instances, kInstanceCost);
    const std::int64_t stripHeight = 1 << layout.stripBits;
    // The first value read is negated, and the first strip then adds its own. With strips 8 high,
    // values of 2 and 5 give -16 and then 24.
    std::int64_t stripT = -source_.read(fields_.deltaT) * stripHeight;
    std::int64_t firstS = 0;
    for (std::int64_t left = layout.instances; left > 0;) {
        stripT += source_.read(fields_.deltaT) * stripHeight;
        // Each strip starts relative to the start of the strip before, not to where that one
        // ended.
        firstS += source_.read(fields_.firstS);
        for (std::int64_t s = firstS;;) {
            decodeInstance(region, layout, s, stripT);
            // A plain region stops right after its last instance, whereas an aggregate goes on to
            // read the end mark. Each strip holds at least one instance, so the outer loop always
            // advances.
            if (--left == 0 && !layout.isAggregate) break;
            const auto gap = source_.readUnlessEnded(fields_.deltaS);
            if (!gap || left == 0) break;
            // `s` is now the far edge of the instance just drawn: 14 with a gap of 3 and a spacing
            // of -1 puts the next one at 16.
            s += *gap + layout.spacing;
        }
    }
}

void Jbig2TextRegion::decodeInstance(Jbig2Bitmap& region, const TextLayout& layout, std::int64_t& s,
                                     std::int64_t stripT) {
    // Strips one row high store no offset. With 2 strip bits it ranges from 0 to 3.
    const std::int64_t t = layout.stripBits == 0
                               ? stripT
                               : stripT + source_.readPlain(fields_.instanceT, layout.stripBits);
    const Jbig2Bitmap& symbol = readSymbol();
    if (layout.refines && source_.readPlain(fields_.isRefined, 1) != 0) {
        s = place(region, readRefinedInstance(symbol), layout, s, t);
    } else {
        // A few bits can draw a large symbol again and again, so each drawing is paid for. A
        // refined instance is given the budget when its bitmap is made.
        budget_.spend(symbol.height(), symbol.stride());
        s = place(region, symbol, layout, s, t);
    }
}

const Jbig2Bitmap& Jbig2TextRegion::readSymbol() {
    std::size_t id = 0;
    if (!source_.isHuffman()) {
        id = symbolIds_.decode(source_.decoder());
    } else if (symbolCodes_) {
        id = static_cast<std::size_t>(*symbolCodes_->decode(source_.bits()));
    } else {
        // Dictionaries read no symbol codes, so their Huffman ids have the fixed length.
        id = source_.bits().read(codeLength_);
    }
    // An id can exceed the list: 4 bits reach 15 with 9 symbols, and a dictionary may name a
    // symbol not decoded yet.
    require(id < symbols_.size());
    return *symbols_[id];
}

Jbig2Bitmap Jbig2TextRegion::readRefinedInstance(const Jbig2Bitmap& symbol) {
    const std::int64_t wider = source_.read(fields_.refinedWidth);
    const std::int64_t taller = source_.read(fields_.refinedHeight);
    const std::int64_t x = source_.read(fields_.refinedX);
    const std::int64_t y = source_.read(fields_.refinedY);
    Jbig2Bitmap instance(symbol.width() + wider, symbol.height() + taller, budget_);
    // Half the growth in size moves the reference. The shift rounds down, so -3 gives -2, where a
    // division would give -1.
    refine(instance, {symbol, (wider >> 1) + x, (taller >> 1) + y});
    return instance;
}

// The caller has already given `symbol` its size, so only the id and the offset are read.
void Jbig2TextRegion::decodeRefinedSymbol(Jbig2Bitmap& symbol) {
    const Jbig2Bitmap& original = readSymbol();
    const std::int64_t x = source_.read(fields_.refinedX);
    const std::int64_t y = source_.read(fields_.refinedY);
    refine(symbol, {original, x, y});
}

// Within Huffman coding every refinement is an arithmetic code of its own, with its size in front.
void Jbig2TextRegion::refine(Jbig2Bitmap& result, const Reference& reference) {
    if (source_.isHuffman()) {
        Jbig2ArithDecoder decoder(source_.takeBytes(source_.read(fields_.refinedSize)));
        // The decoder is new for each refinement, but the statistics carry over from one to the
        // next.
        refinement_.decode(result, reference, decoder, statistics_);
    } else {
        refinement_.decode(result, reference, source_.decoder(), statistics_);
    }
}

Jbig2Bitmap decodeTextRegionSegment(ByteCursor data, std::int64_t width, std::int64_t height,
                                    const Symbols& symbols, TableChooser tables, Budget& budget) {
    const unsigned flags = data.big<std::uint16_t>();
    const bool huffman = (flags & 1) != 0;
    const bool startsBlack = (flags >> 9 & 1) != 0;
    // This field exists only with Huffman coding. Reading it otherwise would shift all that
    // follows.
    const unsigned huffmanFlags = huffman ? data.big<std::uint16_t>() : 0;
    TextLayout layout = layoutOf(flags);
    Jbig2RefinementRegion refinement{.templateNumber = flags >> 15};
    if (layout.refines) refinement.readAdaptivePixels(data);
    layout.instances = data.big<std::uint32_t>();

    EntropySource source(data.rest(), huffman);
    Statistics statistics = freshStatistics(refinement.contextBits(), budget);
    Jbig2TextRegion text(source, symbols, symbols.size(), refinement, statistics, budget);
    if (huffman) {
        text.chooseTables(huffmanFlags, tables);
        text.readSymbolCodes();
    }
    Jbig2Bitmap region(width, height, budget, startsBlack);
    text.decode(region, layout);
    return region;
}

}  // namespace jbig2
