// The path that has been built but not yet painted.
#pragma once

#include <array>
#include <vector>

#include <inkwell/types.h>

namespace inkwell {

struct PathSegment {
    PL_OperatorE op;
    std::array<float, 6> operands;
};

/// The pending path is part of the graphics state: a save keeps it, and a restore brings it back.
/// All saved states share one list of segments, so saving copies none.
class PendingPath {
public:
    void append(const PathSegment& segment) { segments_.push_back(segment); }

    /// Gives the segments and leaves the path empty.
    std::vector<PathSegment> take() {
        std::vector<PathSegment> taken(segments_.begin() + start_, segments_.end());
        start_ = saved_.empty() ? 0 : saved_.back().end;
        segments_.resize(static_cast<std::size_t>(start_));
        return taken;
    }

    void save() { saved_.push_back({start_, std::ssize(segments_)}); }

    void restore() {
        start_ = saved_.back().start;
        segments_.resize(static_cast<std::size_t>(saved_.back().end));
        saved_.pop_back();
    }

private:
    struct Range {
        std::ptrdiff_t start, end;
    };

    std::vector<PathSegment> segments_;
    std::ptrdiff_t start_ = 0;
    std::vector<Range> saved_;
};

}  // namespace inkwell
