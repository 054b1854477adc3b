// Where the pictures of a page lie, to find the fills that the page lays over them.
#include "gridcast/input/picture_cover.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace gridcast {
namespace {

constexpr float kSquareSide = 64;
/// A box beyond this many squares a side is too large to have been meant for one picture.
constexpr float kMaxSquaresASide = 256;
/// A fill lies over a picture when the picture is under this share of it.
constexpr float kCoveredShare = 0.5F;

std::int64_t squareOf(float position) {
    return static_cast<std::int64_t>(std::floor(position / kSquareSide));
}

}  // namespace

template <class Visit>
void PictureCover::forSquaresOf(const RectTD& box, Visit visit) {
    const auto clampedSquare = [](float position) {
        return std::clamp<std::int64_t>(squareOf(position), 0,
                                        static_cast<std::int64_t>(kMaxSquaresASide));
    };
    for (std::int64_t row = clampedSquare(box.top); row <= clampedSquare(box.bottom); ++row)
        for (std::int64_t column = clampedSquare(box.left); column <= clampedSquare(box.right);
             ++column)
            visit(row * (static_cast<std::int64_t>(kMaxSquaresASide) + 1) + column);
}

void PictureCover::add(const RectTD& box) {
    if (!(box.width() > 0 && box.height() > 0)) return;
    const auto index = static_cast<std::uint32_t>(boxes_.size());
    boxes_.push_back(box);
    lastQuery_.push_back(0);
    forSquaresOf(box, [&](Square square) { squares_[square].push_back(index); });
}

template <class Visit>
void PictureCover::forPartsUnder(const RectTD& box, Visit visit) {
    if (boxes_.empty() || !(box.width() * box.height() > 0)) return;
    ++query_;
    bool stopped = false;
    forSquaresOf(box, [&](Square square) {
        const auto pictures = squares_.find(square);
        if (stopped || pictures == squares_.end()) return;
        for (const std::uint32_t index : pictures->second) {
            if (std::exchange(lastQuery_[index], query_) == query_) continue;
            const RectTD common = boxes_[index].intersection(box);
            if (!common.isEmpty() && !visit(common)) {
                stopped = true;
                return;
            }
        }
    });
}

bool PictureCover::liesUnderMostOf(const RectTD& box) {
    const float area = box.width() * box.height();
    bool found = false;
    forPartsUnder(box, [&](const RectTD& common) {
        found = common.width() * common.height() >= kCoveredShare * area;
        return !found;
    });
    return found;
}

std::vector<RectTD> PictureCover::partsUnder(const RectTD& box) {
    std::vector<RectTD> parts;
    forPartsUnder(box, [&](const RectTD& common) {
        parts.push_back(common);
        return true;
    });
    return parts;
}

void PictureCover::clear() {
    boxes_.clear();
    squares_.clear();
    lastQuery_.clear();
    query_ = 0;
}

}  // namespace gridcast
