// Decoding a stream through all the filters that its dictionary lists.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include <pagewalker/filters.h>
#include <pagewalker/object.h>
#include <tabulon/export.h>

namespace VELLUM {

struct DecodeOptions {
    /// Ends the chain before this filter: FilterKind::Dct leaves a JPEG file.
    std::optional<FilterKind> stopBefore;
    /// The limit for the output of every stage.
    std::size_t maxDecodedSize = kDefaultMaxDecodedSize;
};

/// The filter of a name such as "FlateDecode" or its abbreviation "Fl".
TABULON_API FilterKind filterKindOf(std::string_view name);
/// The full name of a filter; empty for None and Unsupported.
TABULON_API std::string_view filterNameOf(FilterKind kind);

/// The filters of a stream or inline image, with their parameters.
class TABULON_API CFilter {
public:
    /// A longer chain is unsupported.
    static constexpr std::size_t kMaxStages = 16;

    /// Reads /Filter and /DecodeParms, or an inline image's /F and /DP.
    explicit CFilter(const CObj& dictionary);

    bool empty() const { return stages_.empty(); }
    /// The filter that is undone last, which tells an image's format; None without filters.
    FilterKind last() const { return empty() ? FilterKind::None : stages_.back().params.kind; }

    /// Decodes bytes that are not encrypted. A failed stage hands on what it has, and the result
    /// is the first failure. `consumed` counts the first stage's input, so `data` may run on past
    /// the end; if no stage runs, all of it is taken.
    Decoded decode(ByteView data, const DecodeOptions& options = {}) const;

private:
    struct Stage {
        FilterParams params;
        CObj jbig2Globals;
    };

    static Decoded runStage(const Stage& stage, ByteView data, std::size_t maxDecodedSize);

    std::vector<Stage> stages_;
};

/// The data of a stream object, decrypted and decoded. Nothing is cached.
TABULON_API Decoded streamData(const CObj& stream, const DecodeOptions& options = {});

}  // namespace VELLUM
