// The list of output intents and the table of registered printing conditions.
#include "inkwell/security/output_intent_list.h"

#include <algorithm>

#include "inkwell/core/error.h"
#include "inkwell/core/text_value.h"

namespace inkwell {
namespace {

// Holds the output intents of a document under handles that start at 1, together with a table of
// registered printing conditions. FindStdOutputIntent turns text into a condition, and
// OutputIntent::standard turns a condition into a full record. Adding an intent first looks for an
// entry with the same condition, so loading one twice yields the same handle. Uses are marked
// later, on the entry that GetOutputIntent returns.
constexpr std::string_view kIccRegistry = "http://www.color.org";

// Only the identifier is copied into an intent; the name serves for lookup.
struct StandardCondition {
    std::string_view identifier;
    std::string_view name;
};

// In the order of PL_OutIntentStdE.
constexpr StandardCondition kStandardConditions[] = {
    {"CGATS TR 001", "SWOP (Publication) printing in USA."},
    {"FOGRA1", "OFCOM_PO_P1_F60_95"},
    {"FOGRA2", "OFCOM_PO_P1_F60_95"},
    {"FOGRA3", "OFCOM_PO_P3_F60_95"},
    {"FOGRA4", "OFCOM_PO_P4_F60_95"},
    {"FOGRA5", "OFCOM_NE_P1_F60_95"},
    {"FOGRA6", "OFCOM_NE_P2_F60_95"},
    {"FOGRA7", "OFCOM_NE_P3_F60_95"},
    {"FOGRA8", "OFCOM_NE_P4_F60_95"},
    {"FOGRA9", "SC_PO_GC2CO_F30_95"},
    {"FOGRA11", "OFCOM_PO_P1,2_F60_03"},
    {"FOGRA12", "OFCOM_PO_P3_F60_03"},
    {"FOGRA13", "OFCOM_PO_P4_F60_03"},
    {"FOGRA14", "OFCOM_PO_P5_F60_03"},
    {"FOGRA15", "OFCOM_PO_(P1,2)_F60_03"},
    {"FOGRA16", "OFCOM_PO_(P3)_F60_03"},
    {"FOGRA17", "OFCOM_PO_(P4)_F60_03"},
    {"FOGRA18", "OFCOM_PO_(P5)_F60_03"},
    {"FOGRA19", "OFCOM_PO_P1,2_F70_03"},
    {"FOGRA20", "OFCOM_PO_P3_F70_03"},
    {"FOGRA21", "OFCOM_PO_P4_F70_03"},
    {"FOGRA22", "OFCOM_PO_P5_F70_03"},
    {"FOGRA23", "OFCOM_PO_(P1,2)_F70_03"},
    {"FOGRA24", "OFCOM_PO_(P1,2)_F70_03"},
    {"FOGRA25", "OFCOM_PO_(P4)_F70_03"},
    {"FOGRA26", "OFCOM_PO_P(5)_F70_03"},
    {"FOGRA27", "OFCOM_PO_P1_F60_04"},
    {"FOGRA28", "OFCOM_PO_P3_F60_04"},
    {"FOGRA29", "OFCOM_PO_P4_F60_04"},
    {"FOGRA30", "OFCOM_PO_P5_F60_04"},
    {"FOGRA31", "OFCOF_PO_P2_F60_04"},
    {"FOGRA32", "OFCOF_PO_P4_F54_04"},
    {"FOGRA33", "OFCOF_PO_P2_F54_04"},
    {"FOGRA34", "OFCOF_PO_P4_F60_04"},
    {"FOGRA35", "OFCOF_NE_P2_F54_04"},
    {"FOGRA36", "OFCOF_NE_P4_F54_04"},
    {"FOGRA37", "OFCOF_NE_P2_F60_04"},
    {"FOGRA38", "OFCOF_NE_P4_F60_04"},
    {"FOGRA39", "OFCOM"},
    {"FOGRA40", "OFCOM"},
    {"IFRA22", "IFRA22"},
    {"IFRA26", "IFRA26"},
    {"IFRA28", "IFRA28"},
    {"IFRA30", "IFRA30"},
    {"JC200103", "Japan Color 2001 Coated"},
    {"JC200104", "Japan Color 2001 Coated"},
    {"JCN2002", "Japan Color 2002 for Newspaper Printing"},
    {"JCW2003", "Japan Color 2003 for Web Offset"},
    {"EUROSB104", "Eurostandard 15% Coated"},
    {"EUROSB204", "Eurostandard 15% Webcoated"},
};
// This catches a missing or extra row but not a swapped one, and a row's position is its
// enumeration value.
static_assert(std::size(kStandardConditions) == PL_OI_EUROSB204 + 1);

}  // namespace

// The match is exact, including case. "OFCOM_PO_P1_F60_95" is the name of rows 1 and 2 and finds
// row 1, FOGRA1; FOGRA2 can be found only by its identifier.
std::optional<PL_OutIntentStdE> FindStdOutputIntent(std::string_view text) {
    const auto* found = std::ranges::find_if(
        kStandardConditions,
        [&](const StandardCondition& row) { return row.identifier == text || row.name == text; });
    if (found == std::end(kStandardConditions)) return std::nullopt;
    // The row number is the value. It need not agree with the number in the identifier: FOGRA11 is
    // in row 10, since there is no FOGRA10.
    return static_cast<PL_OutIntentStdE>(found - kStandardConditions);
}

// The profile, colour space and use bits keep their defaults, for the loading code to fill in.
OutputIntent OutputIntent::fromApiRecord(const PL_OI_PropTD& properties) {
    return {UnicodeFromWide(properties.outputCondition),
            bytesFrom(properties.outputConditionIdentifier), bytesFrom(properties.registryName),
            UnicodeFromWide(properties.info)};
}

// Takes only two texts from `texts`; its identifier, registry name and profile are not carried
// over. The colour space is CMYK for each registered condition.
OutputIntent OutputIntent::standard(PL_OutIntentStdE condition, const OutputIntent& texts) {
    // The value comes from the caller and indexes the table, so both ends of the range are tested.
    if (condition < 0 || condition >= std::ssize(kStandardConditions))
        throw WriteError(PL_ERR_INVALID_PARAMETER);
    return {.outputCondition = texts.outputCondition,
            .identifier = std::string(kStandardConditions[condition].identifier),
            .registryName = std::string(kIccRegistry),
            .info = texts.info,
            .colorSpace = IccSignature::Cmyk};
}

// The profiles must match first. Then a registered condition is compared by its row, so the
// identifier "FOGRA39" equals the name "OFCOM", while unregistered identifiers are compared as
// text. The other texts play no part.
bool OutputIntent::SameCondition(const OutputIntent& other) const {
    if (profile != other.profile) return false;
    const auto registered = FindStdOutputIntent(identifier);
    return registered ? registered == FindStdOutputIntent(other.identifier)
                      : identifier == other.identifier;
}

// When an entry for the condition exists, it stays as it is and the texts of the new intent are
// dropped.
unsigned OutputIntentList::Add(const OutputIntent& intent) {
    const auto same = std::ranges::find_if(
        entries_, [&](const OutputIntent& entry) { return entry.SameCondition(intent); });
    // Computed before push_back, which may invalidate the iterator. For a new entry it is the old
    // size, so the first intent gets handle 1.
    const auto index = static_cast<unsigned>(same - entries_.begin());
    if (same == entries_.end()) entries_.push_back(intent);
    return index + 1;
}

// Handle 0 means no intent. The reference points into a vector, so a later Add may invalidate it.
OutputIntent& OutputIntentList::GetOutputIntent(unsigned handle) {
    if (handle == 0 || handle > entries_.size()) throw WriteError(PL_ERR_EMPTY_OUTPUT_INTENT);
    return entries_[handle - 1];
}

// One entry has to meet both conditions; a CMYK intent for one use and an RGB intent for another
// do not combine.
bool OutputIntentList::HasColorSpace(IccSignature colorSpace, PL_OutputIntent_OptionE use) const {
    return std::ranges::any_of(entries_, [&](const OutputIntent& entry) {
        return entry.colorSpace == colorSpace && entry.serves(use);
    });
}

}  // namespace inkwell
