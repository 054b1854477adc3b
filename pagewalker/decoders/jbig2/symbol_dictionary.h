// The symbol dictionary decoding procedure (ITU-T T.88, 6.5) and its segment (7.4.2).
#pragma once

#include "pagewalker/decoders/jbig2/arith_decoder.h"
#include "pagewalker/decoders/jbig2/huffman_table.h"

namespace jbig2 {

struct Jbig2SymbolDictionary {
    Symbols exported;
    // Empty unless the segment asked to have them retained for a later dictionary.
    Statistics genericStatistics;
    Statistics refinementStatistics;
};

// `previous` is the last dictionary that the segment refers to, if any.
Jbig2SymbolDictionary decodeSymbolDictionary(ByteCursor data, Symbols inputSymbols,
                                             const Jbig2SymbolDictionary* previous,
                                             TableChooser tables, Budget& budget);

}  // namespace jbig2
