// The start and the end of a document.
#include "inkwell/api/c_pdf.h"

#include <fmt/format.h>

#include "inkwell/security/xmp_metadata.h"

using namespace inkwell;

C_Pdf::C_Pdf(int precisionLevel) : DocumentCore(precisionLevel) {
    outputIntents.setProfiles(profiles);
    content.setPendingText(text);
    catalog.addEntries([this](Dictionary& entries) { writeDocumentMetadata(*this, entries); });
}

C_Pdf::~C_Pdf() {
    if (errors.LastErrorCode() != PL_OK) output.discard();
}

void C_Pdf::OpenOutput(PL_CoordTypeE coordinates, float width, float height) {
    options.topLeftOrigin = coordinates == PL_COORD_TOP_LEFT;
    pages.openRoot(width, height);
    info.BuildDocumentId(environment);
    security.SetupEncryption();
    writeHeader();
}

void C_Pdf::writeHeader() {
    // The four high bytes tell file transfers that the file is binary.
    output.WriteToOutput(
        fmt::format("%PDF-1.{}\n%\xE2\xE3\xCF\xD3\r\n", options.version.VersionIndex));
    if (!HeaderComment.empty()) output.WriteToOutput(HeaderComment + "\r\n");
}

void C_Pdf::Close() {
    if (output.state() == DocumentState::Closed) return;
    if (output.state() == DocumentState::Constructed) throw WriteError(PL_ERR_EMPTY_POINTER);
    output.ReopenOutput();
    try {
        writeRemainder();
    } catch (const WriteError&) {
        output.close();
        throw;
    }
    output.close();
}

// Whatever writes content or marks resources as used comes before the step that writes those.
void C_Pdf::writeRemainder() {
    pages.closeDownToRoot();
    annotations.WriteAnnotations();
    annotations.WritePendingLinks();
    annotations.WriteAnnotArrays();
    forms.WriteAcroForm();
    fonts.WriteFonts();

    colorSpaces.WriteUsedColorSpaces();
    functions.WriteFunctions();
    shadings.WriteShadings();
    patterns.WritePatterns();

    const ObjectRef pagesRoot = pages.closeRoot();

    outlines.WriteOutlines();
    if (actions.OpenActionHandle)
        catalog.settings.openActionObject = actions.GetActionReference(actions.OpenActionHandle);
    actions.WriteActions();

    // Readers look into the catalog of an encrypted file before they can decrypt an object stream.
    const ObjectKind catalogKind = sink.cipher() ? ObjectKind::Direct : ObjectKind::Catalog;
    trailer.WriteFileTrailer(objects.add(catalogKind, [&] { catalog.WriteCatalog(pagesRoot); }));
}
