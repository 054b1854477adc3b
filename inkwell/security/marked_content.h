// The operators that begin an element's marked-content sequences.
#pragma once

#include "inkwell/core/content_writer.h"
#include "inkwell/security/struct_element.h"

namespace inkwell {

/// PL_ERR_INVALID_PARAMETER for an unknown structure type or artifact type.
void validate(const PL_MK_StdElemTD& description);

void beginIdentifiedSequence(ContentWriter& content, StructType type, int mcid);
void beginPseudoSequence(ContentWriter& content, const StructElement& element);

}  // namespace inkwell
