// Where the pictures of a page lie, to find the fills that the page lays over them.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "gridcast/input/geometry.h"

namespace gridcast {

class PictureCover {
public:
    void add(const RectTD& box);
    /// Whether one picture added so far lies under most of `box`.
    bool liesUnderMostOf(const RectTD& box);
    /// The parts of `box` that pictures added so far lie under, one for each such picture.
    std::vector<RectTD> partsUnder(const RectTD& box);
    void clear();

private:
    /// Squares of the page, by row and column, and the pictures that reach into each.
    using Square = std::int64_t;
    template <class Visit>
    static void forSquaresOf(const RectTD& box, Visit visit);
    /// Calls `visit` with the part of `box` under each picture, once a picture, until it says
    /// to stop.
    template <class Visit>
    void forPartsUnder(const RectTD& box, Visit visit);

    std::vector<RectTD> boxes_;
    std::unordered_map<Square, std::vector<std::uint32_t>> squares_;
    /// Of each picture, the query that last looked at it, so that each is tested once a query.
    std::vector<std::uint32_t> lastQuery_;
    std::uint32_t query_ = 0;
};

}  // namespace gridcast
