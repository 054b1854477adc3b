// Collects small objects and groups them into object streams (ISO 32000-1, 7.5.7).
#pragma once

#include <map>
#include <span>
#include <string>
#include <vector>

#include "inkwell/core/records.h"

namespace inkwell {

/// What an object is. With object streams on, objects of one kind are packed together.
enum class ObjectKind {
    Direct,      ///< Always stands in the file by itself. Every stream must be of this kind.
    Annotation,  ///< Also form fields, file specifications and what else belongs to annotations.
    ColorSpace,  ///< Also function and shading dictionaries.
    Destination,
    Catalog,  ///< Also the information dictionary, the structure tree and output intents.
    Font,
    GraphicsState,  ///< Also shading patterns.
    Imported,
    Page,
};

struct CollectedObject {
    ObjectRef object;
    std::string text;
};

/// The members of one object stream.
using ObjectBatch = std::vector<CollectedObject>;

struct ObjectStreamBody {
    std::string data;
    std::size_t headerLength;
};

class ObjectStreamManager {
public:
    void AddObject(ObjectKind kind, CollectedObject object) {
        groups_[kind].push_back(std::move(object));
    }

    /// Removes batches of three to eight objects. One or two may be left over, unless this is
    /// `final`.
    std::vector<ObjectBatch> takeBatches(bool final);

    static ObjectStreamBody BuildBody(std::span<const CollectedObject> members);

private:
    void takeLargeGroups(std::vector<ObjectBatch>& batches);
    void mergeSmallGroups(std::vector<ObjectBatch>& batches, bool final);

    std::map<ObjectKind, ObjectBatch> groups_;
};

}  // namespace inkwell
