// The JBIG2 decoder: each segment goes to its procedure, and the result to the page or to later
// segments.
#include "pagewalker/decoders/jbig2/decoder.h"

#include <algorithm>
#include <map>
#include <variant>

#include "pagewalker/decoders/jbig2/halftone_region.h"
#include "pagewalker/decoders/jbig2/page.h"
#include "pagewalker/decoders/jbig2/segment.h"
#include "pagewalker/decoders/jbig2/symbol_dictionary.h"
#include "pagewalker/decoders/jbig2/text_region.h"

namespace jbig2 {
namespace {

using Retained =
    std::variant<Jbig2SymbolDictionary, Jbig2PatternDictionary, Jbig2HuffmanTable, Jbig2Bitmap>;

// Runs segments in stream order and keeps their results by segment number, so that later segments
// can refer to them. Immediate regions go straight to the page, the others are retained. One
// interpreter serves both the shared and the image's own stream, which therefore draw on the same
// budget, results and page.
class SegmentInterpreter {
public:
    explicit SegmentInterpreter(Budget budget) : budget_(budget) {}

    // Goes on to the end of the stream, of the file or of the first page: what follows cannot
    // change the page.
    void run(ByteCursor& stream) {
        while (const auto segment = readSegment(stream)) {
            // The first page information passes through to `interpret`, which creates the page;
            // only another one ends the run.
            const bool secondPage = segment->type == SegmentType::PageInformation && page_;
            if (secondPage || segment->type == SegmentType::EndOfPage ||
                segment->type == SegmentType::EndOfFile)
                return;
            interpret(*segment);
        }
    }

    std::optional<Jbig2Bitmap> takePage() {
        // Moves the page out, so this is to be called once, after the last run.
        return page_ ? std::optional(std::move(*page_).finish()) : std::nullopt;
    }

private:
    void interpret(const Segment& segment) {
        ByteCursor data(segment.data);
        switch (segment.type) {
        case SegmentType::SymbolDictionary: return retain(segment, symbolDictionary(segment));
        case SegmentType::PatternDictionary:
            return retain(segment, decodePatternDictionary(data, budget_));
        case SegmentType::Table:
            return retain(segment, Jbig2HuffmanTable::fromSegment(data, budget_));
        case SegmentType::TextRegion:
        case SegmentType::HalftoneRegion:
        case SegmentType::GenericRegion:
        case SegmentType::RefinementRegion: return interpretRegion(segment);
        case SegmentType::PageInformation: page_.emplace(data, budget_); return;
        case SegmentType::EndOfStripe: return page().endStripe(data.big<std::uint32_t>());
        // Segments of other types are skipped without failing.
        default: return;
        }
    }

    void interpretRegion(const Segment& segment) {
        ByteCursor data(segment.data);
        RegionInformation place(data);
        // A row count in the segment can only lower the height. The lowered height then holds for
        // decoding and drawing alike.
        if (segment.rowCount)
            place.height = std::min<std::int64_t>(place.height, *segment.rowCount);
        Jbig2Bitmap region = decodeRegion(segment, place, data);
        if (segment.immediate) {
            page().draw(region, place);
        } else {
            // Waits under its segment number until a refinement region refers to it.
            retain(segment, std::move(region));
        }
    }

    Jbig2Bitmap decodeRegion(const Segment& segment, const RegionInformation& place,
                             ByteCursor data) {
        switch (segment.type) {
        case SegmentType::TextRegion:
            return decodeTextRegionSegment(data, place.width, place.height, symbolsOf(segment),
                                           TableChooser(allOf<Jbig2HuffmanTable>(segment)),
                                           budget_);
        case SegmentType::HalftoneRegion:
            return decodeHalftoneRegionSegment(data, place.width, place.height,
                                               onlyReference<Jbig2PatternDictionary>(segment),
                                               budget_);
        case SegmentType::GenericRegion: return genericRegion(place, data);
        default:
            // Without a reference, the region refines what the page already shows at its place;
            // otherwise it refines the one retained bitmap it refers to.
            if (segment.references.empty()) return refinementRegion(place, data, pageUnder(place));
            return refinementRegion(place, data, onlyReference<Jbig2Bitmap>(segment));
        }
    }

    Jbig2SymbolDictionary symbolDictionary(const Segment& segment) {
        const auto dictionaries = allOf<Jbig2SymbolDictionary>(segment);
        // Symbols come from all the dictionaries referred to, but only the last dictionary is
        // handed over as a whole, or null if there is none.
        return decodeSymbolDictionary(ByteCursor(segment.data), symbolsOf(segment),
                                      dictionaries.empty() ? nullptr : dictionaries.back(),
                                      TableChooser(allOf<Jbig2HuffmanTable>(segment)), budget_);
    }

    // 7.4.6.
    Jbig2Bitmap genericRegion(const RegionInformation& place, ByteCursor data) {
        // Bit 0 selects MMR, bits 1 and 2 the template, bit 3 typical prediction. Flags of 0x0A
        // mean arithmetic coding with template 1 and typical prediction.
        const unsigned flags = data.u8();
        Jbig2Bitmap region(place.width, place.height, budget_);
        if (const bool mmr = (flags & 1) != 0; mmr) {
            // MMR data follows the flags directly: it has neither adaptive pixels nor contexts.
            decodeMmr(region, data);
            return region;
        }
        auto coding = Jbig2GenericRegion::withTemplate(flags >> 1 & 3);
        coding.typicalPrediction = (flags & 8) != 0;
        // The adaptive offsets stand before the coded data, so they must be read before
        // `data.rest()` is taken. `contextBits` depends on the template alone: 16 bits for
        // template 0, 10 for template 3.
        coding.readAdaptivePixels(data);
        Jbig2ArithDecoder decoder(data.rest());
        Statistics statistics = freshStatistics(coding.contextBits(), budget_);
        coding.decode(region, decoder, statistics);
        return region;
    }

    // 7.4.7.
    Jbig2Bitmap refinementRegion(const RegionInformation& place, ByteCursor data,
                                 const Jbig2Bitmap& reference) {
        // Bit 0 is the template number, bit 1 typical prediction.
        const unsigned flags = data.u8();
        Jbig2RefinementRegion coding{.templateNumber = flags & 1,
                                     .typicalPrediction = (flags & 2) != 0};
        coding.readAdaptivePixels(data);
        Jbig2Bitmap region(place.width, place.height, budget_);
        Jbig2ArithDecoder decoder(data.rest());
        // Each region segment learns its statistics afresh; nothing carries over from an earlier
        // one.
        Statistics statistics = freshStatistics(coding.contextBits(), budget_);
        coding.decode(region, {reference}, decoder, statistics);
        return region;
    }

    Page& page() {
        // Drawing, ending a stripe or refining the page before any page information fails here.
        require(page_.has_value(), JBIG2_RESULT::NoPage);
        return *page_;
    }

    Jbig2Bitmap pageUnder(const RegionInformation& place) {
        page().cover(place);
        // A copy, so the refinement reads the page as it was while it builds its own bitmap. Parts
        // outside the page come out white.
        return page().bitmap().cut(place.x, place.y, place.width, place.height, budget_);
    }

    void retain(const Segment& segment, Retained&& result) {
        budget_.spend(sizeof result, 8);
        // If the number is already taken, the earlier result stays and this one is dropped.
        // Pointers handed out by `allOf` therefore stay valid.
        retained_.try_emplace(segment.number, std::move(result));
    }

    // The segments of one kind among those referred to, in their order.
    template <class Kind>
    std::vector<const Kind*> allOf(const Segment& segment) const {
        std::vector<const Kind*> found;
        for (const std::uint32_t number : segment.references) {
            const auto entry = retained_.find(number);
            // A number with no retained result fails, while a result of another kind is only
            // passed over. That lets a text region refer to dictionaries and tables together and
            // collect each kind with its own call.
            require(entry != retained_.end(), JBIG2_RESULT::WrongReference);
            if (const auto* match = std::get_if<Kind>(&entry->second)) found.push_back(match);
        }
        return found;
    }

    template <class Kind>
    const Kind& onlyReference(const Segment& segment) const {
        // Counts references of every kind, before any is looked up. No reference, or one of
        // another kind, fails further down as a wrong reference.
        require(segment.references.size() <= 1, JBIG2_RESULT::TooManyReferences);
        const auto found = allOf<Kind>(segment);
        require(!found.empty(), JBIG2_RESULT::WrongReference);
        return *found.front();
    }

    Symbols symbolsOf(const Segment& segment) {
        Symbols symbols;
        for (const auto* dictionary : allOf<Jbig2SymbolDictionary>(segment)) {
            // Charged for each mention, so a dictionary referred to twice is paid for twice. Only
            // the pointers are copied; the bitmaps stay shared.
            budget_.spend(dictionary->exported.size(), 8 * sizeof(Symbols::value_type));
            // The order of references sets the symbol numbers: after a dictionary exporting 3
            // symbols, the next one's first symbol is number 3.
            symbols.insert(symbols.end(), dictionary->exported.begin(), dictionary->exported.end());
        }
        return symbols;
    }

    Budget budget_;
    // Map entries do not move when others are added, so pointers to them last as long as the
    // interpreter.
    std::map<std::uint32_t, Retained> retained_;
    std::optional<Page> page_;
};

}  // namespace

DecodedPage Jbig2Decoder(ByteView globals, ByteView data, Budget budget) {
    SegmentInterpreter interpreter(budget);
    ByteCursor shared(globals);
    ByteCursor own(data);
    DecodedPage decoded;
    try {
        // The shared segments must come first, since the image's own refer back to them. If they
        // fail, the image's own data is not run at all.
        interpreter.run(shared);
        interpreter.run(own);
    } catch (const Failure& failure) {
        decoded.result = failure.result;
    } catch (const tabulon::TruncatedInput&) {
        decoded.result = JBIG2_RESULT::Corrupt;
    }
    // The interpreter lives outside the try block, so a page begun before a failure is still
    // returned along with the error.
    decoded.bitmap = interpreter.takePage();
    decoded.consumed = own.position();
    // An earlier failure keeps its own result; a missing page is reported only when nothing else
    // went wrong.
    if (!decoded.bitmap && decoded.result == JBIG2_RESULT::Ok)
        decoded.result = JBIG2_RESULT::NoPage;
    return decoded;
}

}  // namespace jbig2
