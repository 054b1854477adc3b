// The document behind the exported interface: the core and one store for each family.
#pragma once

#include <string>

#include "inkwell/core/document_core.h"
#include "inkwell/forms/form_fields.h"
#include "inkwell/graphics/ext_gstates.h"
#include "inkwell/graphics/form_xobjects.h"
#include "inkwell/graphics/images.h"
#include "inkwell/graphics/patterns.h"
#include "inkwell/import/imported_pages.h"
#include "inkwell/interactive/acro_form.h"
#include "inkwell/interactive/action_tree.h"
#include "inkwell/interactive/annotations.h"
#include "inkwell/interactive/outlines.h"
#include "inkwell/security/output_intents.h"
#include "inkwell/security/struct_tree.h"
#include "inkwell/text/text_writer.h"

class C_Pdf : public inkwell::DocumentCore {
public:
    explicit C_Pdf(int precisionLevel);

    /// Removes a file opened by name if the document has had a failure.
    ~C_Pdf();

    /// Starts the file, once `output` is open.
    void OpenOutput(PL_CoordTypeE coordinates, float width, float height);

    /// Ends the document, whether or not that succeeds.
    void Close();

    std::string HeaderComment;

    // The families. Each may use the core and the families above it.

    inkwell::SecurityHandler security{*this};
    inkwell::Conformance conformance{*this};
    inkwell::StructTree structure{*this};
    inkwell::OutputIntents outputIntents{*this, conformance};

    inkwell::ColorProfiles profiles{*this};
    inkwell::Functions functions{*this};
    inkwell::ColorSpaces colorSpaces{*this, conformance, profiles, functions};
    inkwell::ExtGStates extGStates{*this, conformance};
    inkwell::Shadings shadings{*this, colorSpaces, functions};
    inkwell::Patterns patterns{*this, colorSpaces, shadings};
    inkwell::FormXObjects formXObjects{*this};
    inkwell::ImportedPages importedPages{*this,     security,      conformance,
                                         structure, outputIntents, profiles};

    inkwell::ActionTree actions{*this};
    inkwell::Outlines outlines{*this};

    inkwell::FontStore fonts{*this, conformance};
    inkwell::TextWriter text{*this, fonts};
    inkwell::Images images{*this, conformance, profiles, colorSpaces};

    inkwell::AcroFormState acroForm{*this, fonts};
    inkwell::Annotations annotations{*this, conformance, structure, actions,
                                     fonts, text,        acroForm,  formXObjects};
    inkwell::FormFieldSet forms{*this, conformance,  structure,   actions, fonts,
                                text,  formXObjects, annotations, acroForm};

private:
    void writeHeader();
    void writeRemainder();
};
