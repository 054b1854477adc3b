// The text region decoding procedure (ITU-T T.88, 6.4) and its segment (7.4.3).
#pragma once

#include "pagewalker/decoders/jbig2/entropy_source.h"
#include "pagewalker/decoders/jbig2/refinement_region.h"

namespace jbig2 {

// How the instances of a text region are placed.
struct TextLayout {
    std::int64_t instances = 0;
    bool refines = false;
    unsigned stripBits = 0;
    bool fromTop = true;  // the corner of a symbol that its coordinates give
    bool fromRight = false;
    bool transposed = false;
    Combination combination = Combination::Or;
    int spacing = 0;
    // An aggregate symbol's last strip is followed by more data, so its end mark must be read.
    bool isAggregate = false;
};

// Decodes symbol instances. A symbol dictionary keeps one for all its refined symbols.
class Jbig2TextRegion {
public:
    struct Fields {
        IntegerField firstS;
        IntegerField deltaS;
        IntegerField deltaT;
        IntegerField instanceT;
        IntegerField isRefined;
        IntegerField refinedWidth;
        IntegerField refinedHeight;
        IntegerField refinedX;
        IntegerField refinedY;
        IntegerField refinedSize;
    };

    // `symbols` may grow between calls, up to `symbolCount`. `statistics` are those of
    // `refinement`.
    Jbig2TextRegion(EntropySource& source, const Symbols& symbols, std::size_t symbolCount,
                    const Jbig2RefinementRegion& refinement, Statistics& statistics,
                    Budget& budget);

    // The tables that the Huffman flags of a text region segment select (7.4.3.1.2).
    void chooseTables(unsigned flags, TableChooser chooser);
    // Reads the codes of the symbols (7.4.3.1.7); without this they have a fixed length.
    void readSymbolCodes();

    void decode(Jbig2Bitmap& region, const TextLayout& layout);
    // A dictionary's symbol that refines a single other one (6.5.8.2.2).
    void decodeRefinedSymbol(Jbig2Bitmap& symbol);

private:
    const Jbig2Bitmap& readSymbol();
    Jbig2Bitmap readRefinedInstance(const Jbig2Bitmap& symbol);
    void refine(Jbig2Bitmap& result, const Reference& reference);
    void decodeInstance(Jbig2Bitmap& region, const TextLayout& layout, std::int64_t& s,
                        std::int64_t stripT);

    EntropySource& source_;
    const Symbols& symbols_;
    const Jbig2RefinementRegion& refinement_;
    Statistics& statistics_;
    Budget& budget_;
    unsigned codeLength_;
    Jbig2IaidDecoder symbolIds_;
    std::optional<Jbig2HuffmanTable> symbolCodes_;
    Fields fields_;
};

// Decodes the data after the region information into a bitmap of the region's size.
Jbig2Bitmap decodeTextRegionSegment(ByteCursor data, std::int64_t width, std::int64_t height,
                                    const Symbols& symbols, TableChooser tables, Budget& budget);

}  // namespace jbig2
