// Stream objects and object streams.
#include "inkwell/core/stream_writer.h"

#include <array>
#include <cassert>

#include <pagewalker/filters.h>

#include "common/bytes.h"
#include "inkwell/core/error.h"

namespace inkwell {
namespace {

// Turns data into complete stream objects: first encoded, then encrypted if the sink encrypts,
// then written behind the dictionary. WriteStream chooses between Flate and plain data, and both
// ways meet in writeEncodedStream, which adds the length and the filters. The length is taken
// after encryption, so it counts the bytes that the file holds. FlushObjectStreams sends batches
// of collected objects down the same path, then records which stream holds them.
std::string_view decoderName(StreamFilter filter) {
    // Indexed by the value of StreamFilter, so the names must keep the order of its enumerators.
    constexpr std::array<std::string_view, 7> kNames = {
        "LZWDecode",   "RunLengthDecode", "CCITTFaxDecode", "DCTDecode",
        "FlateDecode", "ASCII85Decode",   "JPXDecode"};
    return kNames.at(static_cast<std::size_t>(filter));
}

}  // namespace

std::string EncodeStreamData(std::string_view data, const VELLUM::FilterParams& params,
                             bool ascii85) {
    std::string result;
    std::string_view current = data;
    // Each run encodes what `current` shows and leaves the outcome there, so the ASCII85 step
    // takes the output of the codec, or the plain data if no codec ran.
    const auto run = [&](const VELLUM::FilterParams& with) {
        const VELLUM::Encoded encoded = VELLUM::encodeBytes(tabulon::asBytes(current), with);
        if (!encoded.ok())
            throw WriteError(encoded.result == VELLUM::FilterResult::OutOfMemory ? PL_ERR_MEMORY
                                                                                 : PL_ERR_FLATE);
        // On a second run `current` is a view of `result`, so the encoder must have finished
        // before `result` is overwritten.
        result.assign(tabulon::asText(encoded.data));
        // The assignment may have moved or resized the buffer, so the view is taken anew.
        current = result;
    };
    if (params.kind != VELLUM::FilterKind::None && params.kind != VELLUM::FilterKind::Ascii85)
        run(params);
    if (ascii85) run({.kind = VELLUM::FilterKind::Ascii85});
    // Still pointing at the input means that no step ran, and the data is returned as a copy.
    if (current.data() == data.data()) result.assign(data);
    return result;
}

std::string FlateEncodeData(std::string_view data) {
    return EncodeStreamData(data, {.kind = VELLUM::FilterKind::Flate}, false);
}

void WriteFilterNames(Dictionary& dictionary, const FilterList& filters) {
    if (filters.empty()) return;
    TokenWriter& tokens = dictionary.key("Filter");
    if (filters.size() == 1) {
        tokens.WriteName(decoderName(filters.front()));
        return;
    }
    const auto names = tokens.array();
    // Readers undo the last encoding first, so the list is written backwards: Flate then ASCII85
    // becomes [ /ASCII85Decode /FlateDecode ].
    for (auto filter = filters.rbegin(); filter != filters.rend(); ++filter)
        tokens.WriteName(decoderName(*filter));
}

void writeStreamData(TokenWriter& tokens, Dictionary& dictionary, std::string_view data) {
    // The dictionary must end before the keyword. Its destructor then finds nothing left to close.
    dictionary.close();
    tokens.WriteLine("stream");
    // Raw, because a separator here would become part of the data.
    tokens.WriteRaw(data);
    // This line end is not counted in /Length.
    tokens.WriteNewline();
    tokens.WriteLine("endstream");
}

void StreamWriter::WriteStream(Dictionary& dictionary, std::string_view data) {
    if (options_.StreamCompressionOption)
        writeFlateStream(dictionary, data);
    else
        writeEncodedStream(dictionary, data, {});
}

void StreamWriter::writeFlateStream(Dictionary& dictionary, std::string_view data) {
    const bool ascii85 = options_.AsciiFilterOption;
    FilterList filters{StreamFilter::Flate};
    if (ascii85) filters.push_back(StreamFilter::ASCII85);
    writeEncodedStream(
        dictionary, EncodeStreamData(data, {.kind = VELLUM::FilterKind::Flate}, ascii85), filters);
}

void StreamWriter::writeEncodedStream(Dictionary& dictionary, std::string_view data,
                                      const FilterList& filters) {
    // Owns the encrypted bytes that `stored` may point to, so it has to live until the data is
    // written.
    std::string storage;
    const std::string_view stored = asStored(data, storage);
    // The length is an object of its own, and is added before the key is written because arguments
    // are evaluated first.
    dictionary.reference("Length", objects_.add(ObjectKind::Direct,
                                                [&] { tokens_.WriteInteger(std::ssize(stored)); }));
    WriteFilterNames(dictionary, filters);
    writeStreamData(tokens_, dictionary, stored);
}

void StreamWriter::writeScannableStream(Dictionary& dictionary, std::string_view data) {
    std::string storage;
    const std::string_view stored = asStored(data, storage);
    // The number stands in the dictionary itself, and no /Filter is written.
    dictionary.integer("Length", std::ssize(stored));
    writeStreamData(tokens_, dictionary, stored);
}

std::string_view StreamWriter::asStored(std::string_view data, std::string& storage) const {
    assert(sink_.owner() && "a stream must be an ObjectKind::Direct object");
    if (!sink_.encrypts()) return data;
    storage = sink_.encrypt(data);
    return storage;
}

void StreamWriter::FlushObjectStreams(bool final) {
    for (const ObjectBatch& members : objects_.collector().takeBatches(final)) {
        // Built before the object begins, since /First needs the header's length ahead of the
        // data.
        const ObjectStreamBody body = ObjectStreamManager::BuildBody(members);
        const ObjectRef stream = objects_.add(ObjectKind::Direct, [&] {
            auto dictionary = tokens_.dictionary();
            dictionary.name("Type", "ObjStm");
            dictionary.integer("N", std::ssize(members));
            dictionary.integer("First", static_cast<std::int64_t>(body.headerLength));
            WriteStream(dictionary, body.data);
        });
        // The members can be located only now that the stream has its object number.
        objects_.locateInStream(members, stream);
    }
}

}  // namespace inkwell
