// The names and classes of the content operators.
#pragma once

#include <string_view>

#include <inkwell/types.h>

#include "inkwell/core/resource_set.h"

namespace inkwell {

/// In the order of PL_OperatorE's groups.
enum class OperatorClass {
    General,
    Text,
    Special,
    PathConstruction,
    PathPainting,
    Clipping,
    InlineImage
};

struct OperatorInfo {
    std::string_view name;
    OperatorClass operatorClass;
    ProcSet procSet;
};

/// `op` must be one of PL_OperatorE's enumerators.
OperatorInfo GetOperatorName(PL_OperatorE op);

}  // namespace inkwell
