// Cross-reference tables and streams (ISO 32000-1, 7.5.4 and 7.5.8).
#include "inkwell/core/trailer_writer.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <iterator>

#include <fmt/format.h>

#include "common/ascii.h"

namespace inkwell {
namespace {

// Closes the output once the document body is complete. WriteFileTrailer adds the last indirect
// objects, flushes the object streams and notes the output position; it then writes the
// cross-reference section as a table or a stream, and ends with a startxref that repeats that
// position. This order matters, because an object has to be numbered and located before the
// entries are formatted. Both forms of the section share writeTrailerEntries, so they carry the
// same trailer keys.
std::string hexString(std::string_view bytes) {
    return '<' + tabulon::hexText(tabulon::asBytes(bytes)) + '>';
}

/// The bytes that the largest location needs.
int locationWidth(const std::vector<ObjectTableEntry>& table) {
    // The maximum of an empty range is undefined, so the table must hold at least one entry.
    const std::uint64_t largest = std::ranges::max(table, {}, &ObjectTableEntry::location).location;
    // Rounds bits up to whole bytes: a location of 70000 needs 17 bits, and (17 + 7) / 8 gives 3.
    // A largest location of 0 has a bit width of 0, hence the minimum of 1.
    return std::max(1, (static_cast<int>(std::bit_width(largest)) + CHAR_BIT - 1) / CHAR_BIT);
}

// Each row takes width + 2 bytes, which is the layout that WriteXrefStream declares in /W.
std::string BuildXrefRows(const std::vector<ObjectTableEntry>& table, int width) {
    std::string rows;
    for (const ObjectTableEntry& entry : table) {
        rows += static_cast<char>(entry.type);
        // High-order byte first, as the format requires: 0x012345 with a width of 3 becomes 01 23
        // 45.
        for (int byte = width - 1; byte >= 0; --byte)
            rows += static_cast<char>(entry.location >> (byte * CHAR_BIT));
        rows += static_cast<char>(entry.generationOrIndex);
    }
    return rows;
}

}  // namespace

void TrailerWriter::WriteFileTrailer(ObjectRef catalog) {
    Roots roots{
        catalog,
        objects_.add(ObjectKind::Catalog, [&] { info_.WriteInfoDict(tokens_, options_.version); }),
        {}};
    // Without a cipher the reference stays unset, and writeTrailerEntries leaves /Encrypt out.
    if (const Cipher* cipher = sink_.cipher())
        roots.encryption = objects_.add(ObjectKind::Direct, [&] { cipher->WriteEncryptDict(); });
    // Has to come before the position is taken: the flushed streams belong to the body, and the
    // section must list them.
    streams_.FlushObjectStreams(/*final=*/true);

    const std::uint64_t start = output_.OutputPosition();
    // A classic table has no entry form for an object inside an object stream, so one such object
    // forces the stream form.
    if (objects_.usesObjectStreams()) {
        WriteXrefStream(roots);
    } else {
        WriteXrefTable(roots);
    }
    output_.WriteToOutput(fmt::format("startxref\n{}\n%%EOF\r\n", start));
}

void TrailerWriter::WriteXrefTable(const Roots& roots) {
    // The table stands where the cross-reference stream would, and its number stays free.
    objects_.NewObjectNumber();
    std::string text = fmt::format("xref\n0 {}\n", objects_.GetObjectCount());
    for (const ObjectTableEntry& entry : objects_.ObjectTable()) {
        const char use = entry.type == ObjectTableEntry::Type::InFile ? 'n' : 'f';
        // Readers seek by a fixed row length of 20 bytes: 10 digits, 5 digits, the letter, the
        // spaces between them and a two-byte line end of space and newline.
        fmt::format_to(std::back_inserter(text), "{:010} {:05} {} \n", entry.location,
                       entry.generationOrIndex, use);
    }
    {
        // Appends the trailer tokens to the table's text; the block ends the capture before the
        // text goes out.
        const ScopedCapture capture(sink_, text);
        tokens_.WriteLine("trailer");
        auto trailer = tokens_.dictionary();
        writeTrailerEntries(trailer, roots);
    }
    output_.WriteToOutput(text);
}

void TrailerWriter::WriteXrefStream(const Roots& roots) {
    const ObjectRef stream = objects_.NewObjectNumber();
    objects_.locateHere(stream);  // It lists itself.
    // Measured after the stream has located itself, since its own location is in the rows too.
    const int width = locationWidth(objects_.ObjectTable());
    std::string rows = BuildXrefRows(objects_.ObjectTable(), width);
    // Compressed before the dictionary is written, because /Length counts the encoded bytes.
    if (options_.StreamCompressionOption) rows = FlateEncodeData(rows);

    objects_.write(ObjectKind::Direct, stream, [&] {
        auto dictionary = tokens_.dictionary();
        dictionary.name("Type", "XRef");
        writeTrailerEntries(dictionary, roots);
        dictionary.key("Index").WriteRaw(fmt::format("[0 {}]", objects_.GetObjectCount()));
        dictionary.key("W").WriteRaw(fmt::format("[1 {} 1]", width));
        if (options_.StreamCompressionOption) WriteFilterNames(dictionary, {StreamFilter::Flate});
        dictionary.integer("Length", std::ssize(rows));
        writeStreamData(tokens_, dictionary, rows);  // Never encrypted.
    });
}

void TrailerWriter::writeTrailerEntries(Dictionary& trailer, const Roots& roots) {
    trailer.reference("Info", roots.info);
    trailer.key("ID").WriteToken(fmt::format("[{0}{0}]", hexString(info_.DocumentId)));
    trailer.referenceIfSet("Encrypt", roots.encryption);
    trailer.integer("Size", objects_.GetObjectCount());
    trailer.reference("Root", roots.catalog);
}

}  // namespace inkwell
