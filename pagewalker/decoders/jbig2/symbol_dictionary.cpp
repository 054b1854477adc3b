// The symbol dictionary decoding procedure and its segment.
#include "pagewalker/decoders/jbig2/symbol_dictionary.h"

#include <algorithm>
#include <numeric>

#include "pagewalker/decoders/jbig2/text_region.h"

namespace jbig2 {
namespace {

// Decodes a symbol dictionary segment: the header is parsed first, and the bytes after it form one
// coded source from which height classes, symbol bitmaps and export runs are read in turn. New
// symbols are appended to the list that begins with the input symbols, so a later symbol can
// refine an earlier one. That refinement goes through the text region decoder, which shares the
// list, the source and the refinement statistics. Tables must be chosen and old statistics taken
// over before decoding starts. The budget is charged along the way to bound the work that a small
// input can ask for.
constexpr int kCustom = TableChooser::kCustom;
constexpr int kNone = TableChooser::kNone;
constexpr std::uint64_t kSymbolCost = 256;
// Height classes and export runs may be empty, but not without end.
constexpr std::uint64_t kRunCost = 256;
// As text region flags, the tables of an aggregate symbol (table 17): B.6, B.8, B.11, four times
// B.15, and B.1.
constexpr unsigned kAggregateTableFlags = 0b0'01'01'01'01'00'00'00;

// 7.4.2.1.
struct DictionaryHeader {
    // Advances the caller's cursor, so that what remains afterwards is the coded data. `flags`
    // must stay the first member, because the other two initialisers read it.
    explicit DictionaryHeader(ByteCursor& data)
        : flags(data.big<std::uint16_t>()),
          generic(Jbig2GenericRegion::withTemplate(flags >> 10 & 3)),
          refinement{.templateNumber = flags >> 12 & 1} {
        // The adaptive pixels of the generic template are stored only with arithmetic coding,
        // those of the refinement with either coding.
        if (!huffman()) generic.readAdaptivePixels(data);
        if (refines()) refinement.readAdaptivePixels(data);
        exportedCount = data.big<std::uint32_t>();
        newCount = data.big<std::uint32_t>();
    }

    bool huffman() const { return (flags & 1) != 0; }
    bool refines() const { return (flags >> 1 & 1) != 0; }
    bool reusesStatistics() const { return (flags >> 8 & 1) != 0; }
    bool retainsStatistics() const { return (flags >> 9 & 1) != 0; }

    unsigned flags;
    Jbig2GenericRegion generic;
    Jbig2RefinementRegion refinement;
    std::size_t exportedCount = 0;
    std::size_t newCount = 0;
};

class DictionaryDecoder {
public:
    // Keeps references to the header and the budget, so both must outlive the decoder.
    // `finalCount_` relies on `symbols_` being declared before it, since `inputSymbols` has been
    // moved from by then.
    DictionaryDecoder(const DictionaryHeader& header, ByteView data, Symbols inputSymbols,
                      Budget& budget)
        : header_(header),
          budget_(budget),
          source_(data, header.huffman()),
          symbols_(std::move(inputSymbols)),
          finalCount_(symbols_.size() + header.newCount) {
        // The count comes straight from the file, so it is paid for before any symbol is decoded:
        // 1000 new symbols cost 256000 units.
        budget.spend(header.newCount, kSymbolCost);
        result_.genericStatistics = freshStatistics(header.generic.contextBits(), budget);
        result_.refinementStatistics = freshStatistics(header.refinement.contextBits(), budget);
        // The text decoder refers to members of this object, which must therefore stay where it
        // was built. It gets the final count because the length of symbol ids is fixed for the
        // whole dictionary: 3 input and 6 new symbols take 4 bits from the start.
        if (header.refines())
            text_.emplace(source_, symbols_, finalCount_, header.refinement,
                          result_.refinementStatistics, budget);
    }

    // The standard hands out custom tables in this order: height, width, bitmap size, instance
    // count. The aggregate flags select standard tables alone.
    void chooseTables(TableChooser chooser) {
        const unsigned flags = header_.flags;
        deltaHeight_.table = chooser.choose(flags >> 2 & 3, {4, 5, kNone, kCustom});
        deltaWidth_.table = chooser.choose(flags >> 4 & 3, {2, 3, kNone, kCustom});
        bitmapSize_.table = chooser.choose(flags >> 6 & 1, {1, kCustom});
        instanceCount_.table = chooser.choose(flags >> 7 & 1, {1, kCustom});
        exportRun_.table = &Jbig2HuffmanTable::standard(1);
        if (text_) text_->chooseTables(kAggregateTableFlags, chooser);
    }

    // The sizes depend on the templates, so a dictionary with other templates is refused, and so
    // is one that did not retain its statistics. Assigning in place keeps the reference held by
    // `text_` valid.
    void reuseStatisticsOf(const Jbig2SymbolDictionary* previous) {
        require(previous != nullptr, JBIG2_RESULT::WrongReference);
        require(previous->genericStatistics.size() == result_.genericStatistics.size() &&
                previous->refinementStatistics.size() == result_.refinementStatistics.size());
        result_.genericStatistics = previous->genericStatistics;
        result_.refinementStatistics = previous->refinementStatistics;
    }

    Jbig2SymbolDictionary decode() && {
        // Heights are coded as differences between classes: 12 and then 3 give classes of height
        // 12 and 15. Without new symbols the export runs follow at once.
        for (std::int64_t height = 0; symbols_.size() < finalCount_;) {
            budget_.spend(1, kRunCost);
            height += source_.read(deltaHeight_);
            decodeHeightClass(height);
        }
        exportSymbols();
        if (header_.retainsStatistics()) return std::move(result_);
        return {std::move(result_.exported)};
    }

private:
    void decodeHeightClass(std::int64_t height) {
        // Huffman coding without refinement stores a whole class as one bitmap, which can be read
        // only once all its widths are known.
        const bool collective = header_.huffman() && !header_.refines();
        std::vector<std::int64_t> pendingWidths;
        std::int64_t width = 0;
        while (const auto delta = source_.readUnlessEnded(deltaWidth_)) {
            // Pending widths count too, as their symbols join the list only after the class has
            // ended.
            require(symbols_.size() + pendingWidths.size() < finalCount_);
            // Widths add up within a class: 10, 2 and -1 give 10, 12 and 11. Checking each sum
            // also keeps it from overflowing.
            width += *delta;
            require(width >= 0 && width <= Jbig2Bitmap::kMaxSide);
            if (collective) {
                pendingWidths.push_back(width);
            } else {
                add(decodeSymbol(width, height));
            }
        }
        if (collective) cutCollectiveBitmap(pendingWidths, height);
    }

    void add(Jbig2Bitmap symbol) {
        // Shared ownership lets the exported list hold the same bitmaps as `symbols_` without
        // copying pixels.
        symbols_.push_back(std::make_shared<const Jbig2Bitmap>(std::move(symbol)));
    }

    Jbig2Bitmap decodeSymbol(std::int64_t width, std::int64_t height) {
        Jbig2Bitmap symbol(width, height, budget_);
        if (!text_) {
            // Huffman classes without refinement are collective, so this point is reached with
            // arithmetic coding alone.
            header_.generic.decode(symbol, source_.decoder(), result_.genericStatistics);
            return symbol;
        }
        const std::int64_t instances = source_.read(instanceCount_);
        require(instances > 0);
        // A single instance has a shorter form, an id and an offset without strip positions.
        if (instances == 1) {
            text_->decodeRefinedSymbol(symbol);
        } else {
            text_->decode(symbol, {.instances = instances, .refines = true, .isAggregate = true});
        }
        return symbol;
    }

    // 6.5.9.
    void cutCollectiveBitmap(const std::vector<std::int64_t>& widths, std::int64_t height) {
        Jbig2Bitmap collective(std::reduce(widths.begin(), widths.end()), height, budget_);
        // A size of zero marks rows stored uncompressed.
        if (const std::int64_t size = source_.read(bitmapSize_); size != 0) {
            ByteCursor coded(source_.takeBytes(size));
            decodeMmr(collective, coded);
        } else {
            const auto stride = static_cast<std::int64_t>(collective.stride());
            ByteCursor plain(source_.takeBytes(stride * height));
            for (int y = 0; y < collective.height(); ++y)
                std::ranges::copy(plain.take(collective.stride()), collective.row(y).begin());
        }
        std::int64_t x = 0;
        for (const std::int64_t width : widths) {
            // Symbols lie side by side in the order of their widths: 10, 12 and 11 start at x 0,
            // 10 and 22.
            add(collective.cut(x, 0, width, height, budget_));
            x += width;
        }
    }

    // 6.5.10.
    void exportSymbols() {
        auto next = symbols_.begin();
        // Runs alternate between skipping and exporting, skipping first. With five symbols, runs
        // of 2 and 3 export the last three, and a first run of 0 exports from the start.
        for (bool exports = false; result_.exported.size() < header_.exportedCount;
             exports = !exports) {
            budget_.spend(1, kRunCost);
            const std::int64_t run = source_.read(exportRun_);
            // Fails once the list is used up while exports are still owed.
            require(next != symbols_.end() && run >= 0 && run <= symbols_.end() - next);
            if (exports) result_.exported.insert(result_.exported.end(), next, next + run);
            next += run;
        }
    }

    const DictionaryHeader& header_;
    Budget& budget_;
    EntropySource source_;
    Symbols symbols_;  // the input symbols, then the new ones
    std::size_t finalCount_;
    Jbig2SymbolDictionary result_;
    std::optional<Jbig2TextRegion> text_;
    IntegerField deltaHeight_;
    IntegerField deltaWidth_;
    IntegerField bitmapSize_;
    IntegerField instanceCount_;
    IntegerField exportRun_;
};

}  // namespace

Jbig2SymbolDictionary decodeSymbolDictionary(ByteCursor data, Symbols inputSymbols,
                                             const Jbig2SymbolDictionary* previous,
                                             TableChooser tables, Budget& budget) {
    const DictionaryHeader header(data);
    DictionaryDecoder decoder(header, data.rest(), std::move(inputSymbols), budget);
    if (header.huffman()) decoder.chooseTables(tables);
    // Comes after construction, since it replaces the fresh statistics made there.
    if (header.reusesStatistics()) decoder.reuseStatisticsOf(previous);
    return std::move(decoder).decode();
}

}  // namespace jbig2
