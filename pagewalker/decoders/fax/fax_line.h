// A row of a bilevel image, held as the positions at which its colour changes.
#pragma once

#include <pagewalker/bytes.h>

#include <utility>

#include "pagewalker/decoders/fax/fax_codes.h"

namespace VELLUM::fax {

// Rows wider than this are refused, which keeps all positions far from overflow.
inline constexpr int kMaxWidth = 1 << 24;

// Starts white. A new line is the imaginary white one above the first row.
class Line {
public:
    explicit Line(int width) : width_(width) {}

    int width() const { return width_; }
    // The colour after the last change.
    Colour colour() const { return changes_.size() % 2 == 0 ? White : Black; }
    // The width for an index past the last change.
    int change(std::size_t index) const {
        return index < changes_.size() ? changes_[index] : width_;
    }

    void clear() { changes_.clear(); }

    // `position` is not before the last change. Two changes at one position cancel out.
    void addChange(int position) {
        if (!changes_.empty() && changes_.back() == position) {
            changes_.pop_back();
        } else {
            changes_.push_back(position);
        }
    }

    // Takes the changes of a packed row in which 1 is white.
    void scan(ByteView row);
    // Sets the bits of one colour's pixels in a packed row.
    void paint(std::span<std::uint8_t> row, Colour colour) const;

private:
    int width_;
    std::vector<int> changes_;
};

// Walks a reference line from left to right for the two-dimensional modes.
class ReferenceCursor {
public:
    explicit ReferenceCursor(const Line& line) : line_(line) {}

    // b1 and b2 of T.4, 4.2.1.3.1. `a0` is below the width and never moves left between calls.
    std::pair<int, int> changesAfter(int a0, Colour colour) {
        while (line_.change(next_) <= a0) ++next_;
        const std::size_t b1 = next_ + ((next_ ^ colour) & 1);
        return {line_.change(b1), line_.change(b1 + 1)};
    }

private:
    const Line& line_;
    std::size_t next_ = 0;
};

}  // namespace VELLUM::fax
