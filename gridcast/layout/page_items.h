// The lines and rules of a page, in the form from which rows get their cells.
#pragma once

#include <cstddef>
#include <vector>

#include "gridcast/layout/rule_group.h"
#include "gridcast/layout/text_line.h"
#include "gridcast/layout/vertical_rules.h"

namespace gridcast {

struct PageItems {
    VerticalRules verticalRules;
    std::vector<RuleGroup> ruleGroups;  ///< From the top of the page down.
    std::vector<TextLine> textLines;    ///< The vertical lines first.

    /// The line or group with a number as a row holds it; null for 0.
    TextLine* textLine(int number) { return numbered(textLines, number); }
    const TextLine* textLine(int number) const { return numbered(textLines, number); }
    const RuleGroup* ruleGroup(int number) const { return numbered(ruleGroups, number); }

private:
    template <class Items>
    static auto numbered(Items& items, int number) -> decltype(items.data()) {
        return number > 0 ? &items.at(static_cast<std::size_t>(number) - 1) : nullptr;
    }
};

}  // namespace gridcast
