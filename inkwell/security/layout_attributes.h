// The entries of layout attribute objects (ISO 32000-1, 14.8.5.4).
#pragma once

#include <inkwell/tag_attributes.h>

#include "inkwell/core/token_writer.h"

namespace inkwell {

void WriteBlockLayoutAttr(Dictionary& dictionary, const PL_MK_StdLayoutAttr_BlseTD& block,
                          const DocumentOptions& options);
void WriteInlineLayoutAttr(Dictionary& dictionary, const PL_MK_StdLayoutAttr_IlseTD& inlined,
                           const DocumentOptions& options);

}  // namespace inkwell
