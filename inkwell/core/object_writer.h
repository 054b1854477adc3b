// Numbers, writes and locates indirect objects.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "inkwell/core/byte_sink.h"
#include "inkwell/core/document_options.h"
#include "inkwell/core/object_streams.h"
#include "inkwell/core/output_file.h"

namespace inkwell {

/// One row of the cross-reference section.
struct ObjectTableEntry {
    /// The values are those of a cross-reference stream.
    enum class Type : std::uint8_t { Free = 0, InFile = 1, InObjectStream = 2 };

    std::uint64_t location = 0;  ///< A byte offset, or the number of the object stream.
    std::uint16_t generationOrIndex = 0;
    Type type = Type::Free;
};

class ObjectWriter {
public:
    ObjectWriter(OutputFile& output, ByteSink& sink, const DocumentOptions& options);

    /// A number that stays free in the file unless an object is written under it.
    ObjectRef NewObjectNumber() { return ReserveObjectNumbers(1); }

    /// Reserves consecutive numbers and gives the first.
    ObjectRef ReserveObjectNumbers(int count);

    /// Also the number that will be reserved next.
    int GetObjectCount() const { return static_cast<int>(objectTable_.size()); }

    /// The object of the page with that index (from 0), whether or not the page exists yet.
    ObjectRef GetPageObjectNumber(int pageIndex);

    /// Writes an object whose body is what `writeBody` writes. This may happen at any time, even in
    /// the middle of another object or of a page's content; the inner object reaches the file
    /// first. If `writeBody` throws, nothing of the object is written.
    template <class WriteBody>
    void write(ObjectKind kind, ObjectRef object, WriteBody&& writeBody) {
        PendingPiece piece = BeginObject(kind, object);
        {
            const ScopedCapture capture(sink_, piece.text,
                                        piece.kind == ObjectKind::Direct ? object : ObjectRef());
            writeBody();
        }
        EndObject(std::move(piece));
    }

    /// The same under a new number.
    template <class WriteBody>
    ObjectRef add(ObjectKind kind, WriteBody&& writeBody) {
        const ObjectRef object = NewObjectNumber();
        write(kind, object, writeBody);
        return object;
    }

    // For the writers of the file's own structure.

    /// Records that the object starts at the present output position.
    void locateHere(ObjectRef object);
    void locateInStream(const ObjectBatch& members, ObjectRef stream);

    const std::vector<ObjectTableEntry>& ObjectTable() const { return objectTable_; }
    ObjectStreamManager& collector() { return collector_; }

    /// Whether the file needs a cross-reference stream, even if the option has since been turned
    /// off.
    bool usesObjectStreams() const { return options_.ObjectStreamOption || hasCollected_; }

private:
    struct PendingPiece {
        ObjectKind kind;
        ObjectRef object;
        std::string text;
    };

    PendingPiece BeginObject(ObjectKind kind, ObjectRef object) const;
    void EndObject(PendingPiece piece);
    ObjectTableEntry& entryOf(ObjectRef object) {
        return objectTable_.at(static_cast<std::size_t>(object.number));
    }

    OutputFile& output_;
    ByteSink& sink_;
    const DocumentOptions& options_;
    std::vector<ObjectTableEntry> objectTable_;
    std::unordered_map<int, ObjectRef> pageObjectMap_;
    ObjectStreamManager collector_;
    bool hasCollected_ = false;
};

}  // namespace inkwell
