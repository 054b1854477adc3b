// The whole interface of the PDF writer. Start reading at document.h.
#pragma once

#include <inkwell/document.h>
#include <inkwell/drawing.h>
#include <inkwell/pages.h>
#include <inkwell/viewer.h>
