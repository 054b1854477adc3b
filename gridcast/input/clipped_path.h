// The clip paths of a page, and a path kept together with those that cut it.
#pragma once

#include <span>
#include <unordered_map>
#include <vector>

#include "gridcast/input/counted_ptr.h"
#include "gridcast/input/geometry.h"

namespace gridcast {

using ClipPath = platform::ClippingPathTD;
/// Outermost first; no entry is null.
using ClipList = std::vector<CountedPtr<const ClipPath>>;

class ImageClipMap {
public:
    /// Files the clip under its id, in place of an earlier one.
    void AddImageClip(const ClipPath& clip) { clips_[clip.id] = std::make_shared<ClipPath>(clip); }

    /// Null for a key without a clip.
    const ClipPath* Find(int key) const {
        const auto found = clips_.find(key);
        return found != clips_.end() ? found->second.get() : nullptr;
    }

    /// Keys without a clip are skipped.
    ClipList CopyClips(std::span<const int> keys) const {
        ClipList clips;
        for (const int key : keys) {
            if (const auto found = clips_.find(key); found != clips_.end())
                clips.push_back(found->second);
        }
        return clips;
    }

    void clear() { clips_.clear(); }

private:
    std::unordered_map<int, CountedPtr<const ClipPath>> clips_;
};

/// A path to be drawn into a picture.
struct ClippedPath {
    platform::GraphicGroupTD path;
    ClipList clips;
};

}  // namespace gridcast
