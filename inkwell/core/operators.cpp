// The table of content operators.
#include "inkwell/core/operators.h"

#include <array>
#include <span>

namespace inkwell {
namespace {

// Turns an operator's enumerator into its name, its class and its procedure set. The enumerator's
// value is the key: divided by kIdsPerGroup it gives a row of kGroups, and the remainder gives a
// place in that row's names. The order of the names and rows must therefore follow PL_OperatorE.
constexpr std::size_t kIdsPerGroup = 100;

constexpr std::string_view kGeneral[] = {"d",  "gs", "i",   "j",   "J",   "M",  "ri", "w",   "g",
                                         "G",  "k",  "K",   "rg",  "RG",  "sc", "SC", "scn", "SCN",
                                         "cs", "CS", "BMC", "BDC", "EMC", "MP", "DP"};
constexpr std::string_view kText[] = {"Tc", "Tf", "TL", "Tr", "Ts", "Tw", "Tz", "Tj",
                                      "TJ", "'",  "\"", "Td", "TD", "Tm", "T*"};
constexpr std::string_view kSpecial[] = {"q", "Q", "cm", "sh", "Do", "PS"};
constexpr std::string_view kPathConstruction[] = {"c", "h", "l", "m", "re", "v", "y"};
constexpr std::string_view kPathPainting[] = {"f", "F", "f*", "n", "s", "S", "b", "b*", "B", "B*"};
constexpr std::string_view kClipping[] = {"W", "W*"};
constexpr std::string_view kInlineImage[] = {"ID"};

struct OperatorGroup {
    std::span<const std::string_view> names;
    ProcSet procSet;
};

// The row's index is also cast to OperatorClass, so rows follow that enum too.
constexpr std::array<OperatorGroup, 7> kGroups = {{
    {kGeneral, kProcSetText},
    {kText, kProcSetText},
    {kSpecial, kProcSetImageC},
    {kPathConstruction, kProcSetPdf},
    {kPathPainting, kProcSetPdf},
    {kClipping, kProcSetPdf},
    {kInlineImage, kProcSetImageC},
}};

}  // namespace

OperatorInfo GetOperatorName(PL_OperatorE op) {
    const auto id = static_cast<std::size_t>(op);
    // With id 203, the quotient 2 picks kSpecial and the remainder 3 picks "sh", of class Special.
    const OperatorGroup& group = kGroups.at(id / kIdsPerGroup);
    return {group.names[id % kIdsPerGroup], static_cast<OperatorClass>(id / kIdsPerGroup),
            group.procSet};
}

}  // namespace inkwell
