// The document behind the exported interface: the core and one store for each family.
#pragma once

#include <string>

#include "inkwell/core/document_core.h"

class C_Pdf : public inkwell::DocumentCore {
public:
    using DocumentCore::DocumentCore;

    /// Removes a file opened by name if the document has had a failure.
    ~C_Pdf();

    /// Starts the file, once `output` is open.
    void OpenOutput(PL_CoordTypeE coordinates, float width, float height);

    /// Ends the document, whether or not that succeeds.
    void Close();

    std::string HeaderComment;

    // The families. Each may use the core and the families above it.

    // Security, conformance and structure

private:
    void writeHeader();
    void writeRemainder();
};
