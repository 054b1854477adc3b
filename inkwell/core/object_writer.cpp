// The object table, and the way of a finished object into the file.
#include "inkwell/core/object_writer.h"

#include <fmt/format.h>

#include "inkwell/core/error.h"

namespace inkwell {
namespace {

constexpr int kMostObjects = 0x7FFFFF;  // ISO 32000-1, annex C
constexpr std::uint16_t kFreeListHeadGeneration = 65535;

}  // namespace

ObjectWriter::ObjectWriter(OutputFile& output, ByteSink& sink, const DocumentOptions& options)
    : output_(output),
      sink_(sink),
      options_(options),
      objectTable_{{.generationOrIndex = kFreeListHeadGeneration}} {}

ObjectRef ObjectWriter::ReserveObjectNumbers(int count) {
    const int first = GetObjectCount();
    if (count < 0 || count > kMostObjects - first) throw WriteError(PL_ERR_OBJECT_LIMIT);
    objectTable_.resize(objectTable_.size() + static_cast<std::size_t>(count));
    return {first};
}

ObjectRef ObjectWriter::GetPageObjectNumber(int pageIndex) {
    ObjectRef& page = pageObjectMap_[pageIndex];
    if (!page) page = NewObjectNumber();
    return page;
}

ObjectWriter::PendingPiece ObjectWriter::BeginObject(ObjectKind kind, ObjectRef object) const {
    output_.requireOpen();
    return {options_.ObjectStreamOption ? kind : ObjectKind::Direct, object, {}};
}

void ObjectWriter::EndObject(PendingPiece piece) {
    if (piece.kind != ObjectKind::Direct) {
        collector_.AddObject(piece.kind, {piece.object, std::move(piece.text)});
        hasCollected_ = true;
        return;
    }
    locateHere(piece.object);
    output_.WriteToOutput(fmt::format("{} 0 obj\n", piece.object.number));
    output_.WriteToOutput(piece.text);
    output_.WriteToOutput(piece.text.ends_with('\n') ? "endobj\n" : "\nendobj\n");
}

void ObjectWriter::locateHere(ObjectRef object) {
    entryOf(object) = {output_.OutputPosition(), 0, ObjectTableEntry::Type::InFile};
}

void ObjectWriter::locateInStream(const ObjectBatch& members, ObjectRef stream) {
    std::uint16_t index = 0;
    for (const CollectedObject& member : members) {
        entryOf(member.object) = {static_cast<std::uint64_t>(stream.number), index++,
                                  ObjectTableEntry::Type::InObjectStream};
    }
}

}  // namespace inkwell
