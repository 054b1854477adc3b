// The core components of a document, wired together. Each knows only those above it.
#pragma once

#include "inkwell/core/catalog.h"
#include "inkwell/core/color_writer.h"
#include "inkwell/core/document_info.h"
#include "inkwell/core/error.h"
#include "inkwell/core/path_painter.h"
#include "inkwell/core/trailer_writer.h"

namespace inkwell {

struct DocumentCore {
    explicit DocumentCore(int precisionLevel) : options(precisionLevel) {}
    DocumentCore(const DocumentCore&) = delete;
    DocumentCore& operator=(const DocumentCore&) = delete;

    ErrorState errors;
    DocumentOptions options;
    Environment environment;
    DocumentInfo info;
    OutputFile output;
    ByteSink sink;
    TokenWriter tokens{sink, options};
    ObjectWriter objects{output, sink, options};
    StreamWriter streams{sink, tokens, objects, options};
    ContentWriter content{sink, tokens, options};
    ColorWriter colors{content, options};
    PathPainter paths{content, tokens, options};
    PageTree pages{output, tokens, objects, streams, content, options};
    Destinations destinations{tokens, objects, pages, options};
    Catalog catalog{tokens, objects, pages, destinations, options};
    TrailerWriter trailer{output, sink, tokens, objects, streams, info, options};
};

}  // namespace inkwell
