// The whole interface of the PDF writer. Start reading at document.h.
#pragma once

#include <inkwell/actions.h>
#include <inkwell/annotation_kinds.h>
#include <inkwell/annotations.h>
#include <inkwell/color.h>
#include <inkwell/conformance.h>
#include <inkwell/document.h>
#include <inkwell/drawing.h>
#include <inkwell/encryption.h>
#include <inkwell/fonts.h>
#include <inkwell/form_xobjects.h>
#include <inkwell/forms.h>
#include <inkwell/images.h>
#include <inkwell/outlines.h>
#include <inkwell/page_import.h>
#include <inkwell/pages.h>
#include <inkwell/patterns.h>
#include <inkwell/tag_attributes.h>
#include <inkwell/tagged.h>
#include <inkwell/text.h>
#include <inkwell/viewer.h>
