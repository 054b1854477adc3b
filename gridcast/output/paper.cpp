// The paper that a page is printed on.
#include "gridcast/output/paper.h"

#include <cmath>

namespace gridcast {
namespace {

using ILLCpp::CLLOrientation;
using ILLCpp::CLLPaper;

// `upright` is never wider than tall; paperFor compares on that footing, and setMargins swaps the
// sides for landscape.
struct Paper {
    CLLPaper code;
    PageSize upright;
};

/// The B sizes of a workbook are the Japanese ones.
constexpr Paper kPapers[] = {
    {CLLPaper::A5, {420, 595}},  {CLLPaper::B5, {516, 729}},  {CLLPaper::A4, {595, 842}},
    {CLLPaper::B4, {729, 1032}}, {CLLPaper::A3, {842, 1191}},
};

/// What printers cannot reach.
constexpr double kLeastMargin = 10;

// An offset of 40 with 50 to spare becomes 25, which centres the content. Content larger than the
// paper makes spareRoom negative and gets the least margin.
double leadingMargin(double offset, double spareRoom) {
    return std::max(kLeastMargin, std::min(offset, spareRoom / 2));
}

}  // namespace

ILLCpp::CLLPageSetup paperFor(PageSize page) {
    // Sorting the sides lets a landscape page of 842 by 595 match the upright A4 exactly.
    const auto [narrow, tall] = std::minmax(page.width, page.height);
    const Paper* nearest = std::ranges::min_element(
        kPapers, {}, [&, narrow = narrow, tall = tall](const Paper& paper) {
            return std::abs(paper.upright.width - narrow) + std::abs(paper.upright.height - tall);
        });
    // A square page counts as portrait.
    return {.paper = nearest->code,
            .orientation =
                page.width > page.height ? CLLOrientation::Landscape : CLLOrientation::Portrait};
}

void setMargins(ILLCpp::CLLPageSetup& setup, FloatPoint offset, PageSize content) {
    // The result is dereferenced unchecked, so setup.paper must be a code from kPapers, as
    // paperFor gives it.
    PageSize paper = std::ranges::find(kPapers, setup.paper, &Paper::code)->upright;
    if (setup.orientation == CLLOrientation::Landscape) std::swap(paper.width, paper.height);
    setup.leftMargin = leadingMargin(offset.x, paper.width - content.width);
    setup.topMargin = leadingMargin(offset.y, paper.height - content.height);
    setup.rightMargin = setup.bottomMargin = kLeastMargin;
}

}  // namespace gridcast
