// What the rules of a page mean for the cells of one band: walls between them, lines along them.
#pragma once

#include <optional>
#include <vector>

#include "gridcast/layout/page_items.h"
#include "gridcast/output/boundary.h"

namespace gridcast {

/// A boundary with the colour of its rule, if it has one.
struct Cut {
    Boundary boundary;
    std::optional<ContentColor> colour;

    float x() const { return boundary.x; }
};

/// The vertical rules at height `y`, from left to right. A double rule or a thick bar is one wall.
std::vector<Cut> wallsAt(const VerticalRules& rules, float y);

/// Whether a rule just under a text runs along most of it and no further: its underline.
bool underlinesAlong(Span rule, Span ink);

/// The unbroken stretches of one horizontal ruling line.
class RulingLine {
public:
    struct Stretch {
        Span extent;
        ContentColor colour;
    };

    explicit RulingLine(const RuleGroup& group);

    float y() const { return y_; }
    const std::vector<Stretch>& stretches() const { return stretches_; }
    /// Forgets the stretches that lie within `span`.
    void dropWithin(Span span);
    /// The stretch that passes or touches `x`; null when there is none.
    const Stretch* at(float x) const;
    /// The colour of the line when it runs along at least `length` points of `span`.
    std::optional<ContentColor> colourAlong(Span span, float length) const;

private:
    std::vector<Stretch> stretches_;
    float y_;
};

}  // namespace gridcast
