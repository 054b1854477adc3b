// The end of the file: information, encryption dictionary, cross-reference section and trailer.
#pragma once

#include "inkwell/core/document_info.h"
#include "inkwell/core/object_writer.h"
#include "inkwell/core/stream_writer.h"

namespace inkwell {

// Writes everything that follows the last body object. WriteFileTrailer is the one public step: it
// fills a Roots and passes it to either WriteXrefTable or WriteXrefStream, which both end up in
// writeTrailerEntries. The collaborators are held by reference, so they have to outlive the
// writer.
class TrailerWriter {
public:
    TrailerWriter(OutputFile& output, ByteSink& sink, TokenWriter& tokens, ObjectWriter& objects,
                  StreamWriter& streams, const DocumentInfo& info, const DocumentOptions& options)
        : output_(output),
          sink_(sink),
          tokens_(tokens),
          objects_(objects),
          streams_(streams),
          info_(info),
          options_(options) {}

    void WriteFileTrailer(ObjectRef catalog);

private:
    struct Roots {
        // An unset encryption reference means that the file has no /Encrypt entry.
        ObjectRef catalog, info, encryption;
    };

    void WriteXrefTable(const Roots& roots);
    void WriteXrefStream(const Roots& roots);
    void writeTrailerEntries(Dictionary& trailer, const Roots& roots);

    OutputFile& output_;
    ByteSink& sink_;
    TokenWriter& tokens_;
    ObjectWriter& objects_;
    StreamWriter& streams_;
    const DocumentInfo& info_;
    const DocumentOptions& options_;
};

}  // namespace inkwell
