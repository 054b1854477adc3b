// Writes stream objects: compressed, wrapped in ASCII85 and encrypted as the document asks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <pagewalker/filters.h>

#include "inkwell/core/object_writer.h"
#include "inkwell/core/token_writer.h"

namespace inkwell {

enum class StreamFilter { LZW, RunLength, CCITTFax, DCT, Flate, ASCII85, JPX };

/// In the order in which the encodings were applied.
using FilterList = std::vector<StreamFilter>;

/// The one encoding step of every stream: the data encoded as `params` says (not at all for
/// FilterKind::None or FilterKind::Ascii85), then wrapped in ASCII85 if `ascii85` is set. A codec's
/// failure is PL_ERR_FLATE, a lack of memory PL_ERR_MEMORY.
std::string EncodeStreamData(std::string_view data, const VELLUM::FilterParams& params,
                             bool ascii85);

std::string FlateEncodeData(std::string_view data);

/// Writes the /Filter entry, if there are filters.
void WriteFilterNames(Dictionary& dictionary, const FilterList& filters);

class StreamWriter {
public:
    StreamWriter(ByteSink& sink, TokenWriter& tokens, ObjectWriter& objects,
                 const DocumentOptions& options)
        : sink_(sink), tokens_(tokens), objects_(objects), options_(options) {}

    // Each of these completes the body of an ObjectKind::Direct object, whose dictionary the caller
    // has begun: it adds /Length and /Filter, closes the dictionary and writes the data.

    /// Encodes the data as the document's options say.
    void WriteStream(Dictionary& dictionary, std::string_view data);

    /// Flate-encodes the data, and wraps it in ASCII85 if the document asks for that.
    void writeFlateStream(Dictionary& dictionary, std::string_view data);

    /// For data that already has the encodings in `filters`, or is to have none.
    void writeEncodedStream(Dictionary& dictionary, std::string_view data,
                            const FilterList& filters);

    /// Unfiltered and with a direct /Length, so that it can be found without parsing the file.
    void writeScannableStream(Dictionary& dictionary, std::string_view data);

    /// Writes the collected objects as object streams; unless `final`, one or two may go on
    /// waiting.
    void FlushObjectStreams(bool final);

private:
    /// Gives the data as the file holds it, in `storage` if that differs from `data`.
    std::string_view asStored(std::string_view data, std::string& storage) const;

    ByteSink& sink_;
    TokenWriter& tokens_;
    ObjectWriter& objects_;
    const DocumentOptions& options_;
};

/// Closes the dictionary and writes the data between its keywords, just as it is.
void writeStreamData(TokenWriter& tokens, Dictionary& dictionary, std::string_view data);

}  // namespace inkwell
