// Names for the sheets of one workbook.
#pragma once

#include <set>
#include <string>

namespace gridcast {

class SheetNames {
public:
    /// A legal name that no earlier sheet has, as near to `wanted` as possible; "Sheet1", "Sheet2"
    /// and so on when nothing is wanted.
    std::u16string next(std::u16string_view wanted);

private:
    std::set<std::u16string> taken_;  ///< case-folded
};

}  // namespace gridcast
