// The exports of inkwell/page_import.h.
#include <inkwell/page_import.h>

#include "common/unicode.h"
#include "inkwell/api/exported.h"
#include "inkwell/core/file_streams.h"

using namespace inkwell;

namespace {

/// Runs the body on a handle that has not failed; one that has fails again in the same way.
template <class Body>
PL_ERROR onHandle(C_Pdf* pdf, C_ImpPdf* handle, Body&& body) {
    // The null check has to come before the reference is used, and requireNoImportError before the
    // body, so no body below ever works on a file that has already failed. A body that is not
    // reached leaves the caller's output arguments as they were.
    return exported(pdf, [&] {
        C_ImpPdf& file = required(handle);
        file.requireNoImportError();
        body(file);
    });
}

}  // namespace

// Opens the named file and hands both the stream and its ownership to ImpPdfInitial. The caller's
// handle is cleared before the name is looked at, so a refused name or a failed open leaves null
// there and not a stale pointer.
PL_ERROR pl_ImpPdf_Initial(C_Pdf* pdf, const char* path, C_ImpPdf** handle) {
    return exported(pdf, [&] {
        C_ImpPdf*& out = required(handle);
        out = nullptr;
        const std::string name = bytesFrom(path);
        if (name.empty()) throw WriteError(PL_ERR_EMPTY_FILE_NAME);
        std::unique_ptr<std::istream> stream = OpenInputFile(name);
        // The reference is taken before the call because the order in which arguments are
        // initialised is not fixed: dereferencing the pointer beside std::move(stream) could find
        // it already empty. Moving the pointer does not move the stream itself, so the reference
        // stays valid.
        std::istream& source = *stream;
        pdf->importedPages.ImpPdfInitial(source, &out, tabulon::toUtf16(name), std::move(stream));
    });
}

PL_ERROR pl_ImpPdf_Initial_Stream(C_Pdf* pdf, std::istream& source, C_ImpPdf** handle,
                                  const char* name) {
    return exported(pdf, [&] {
        C_ImpPdf*& out = required(handle);
        out = nullptr;
        // The empty last argument passes no ownership, so the stream remains the caller's to
        // destroy, unlike the one opened in pl_ImpPdf_Initial.
        pdf->importedPages.ImpPdfInitial(source, &out, tabulon::toUtf16(bytesFrom(name)), {});
    });
}

// This does not go through onHandle, so Check is reached without a requireNoImportError before it.
PL_ERROR pl_ImpPdf_Check(C_Pdf* pdf, C_ImpPdf* handle) {
    // The file keeps a refusal, which it then gives to every use; the document does not.
    return answered(
        pdf, [&]() -> C_ImpPdf& { return required(handle); },
        [&](C_ImpPdf& file) { pdf->importedPages.Check(file); });
}

PL_ERROR pl_ImpPdf_GetPgCount(C_Pdf* pdf, C_ImpPdf* handle, int& count) {
    return onHandle(pdf, handle, [&](const C_ImpPdf& file) { count = file.pageCount; });
}

PL_ERROR pl_ImpPdf_GetVer(C_Pdf* pdf, C_ImpPdf* handle, PL_Version& version) {
    return onHandle(pdf, handle, [&](const C_ImpPdf& file) { version = file.version; });
}

PL_ERROR pl_ImpPdf_GetSecurity(C_Pdf* pdf, C_ImpPdf* handle, PL_ImpPdf_EncryptInfoTD& security) {
    return onHandle(pdf, handle, [&](const C_ImpPdf& file) { security = file.security; });
}

PL_ERROR pl_ImpPdf_IsTaggedPDF(C_Pdf* pdf, C_ImpPdf* handle, bool& tagged) {
    return onHandle(pdf, handle, [&](const C_ImpPdf& file) { tagged = file.tagged; });
}

PL_ERROR pl_ImpPdf_SetPgNo(C_Pdf* pdf, C_ImpPdf* handle, int page) {
    return onHandle(pdf, handle, [&](C_ImpPdf& file) { pdf->importedPages.SetPgNo(file, page); });
}

// Besides returning the box, this stores its x1 and y1 corner in the file's placement, where
// pl_ImpPdf_GetPgSizeEx picks it up as the origin. The width and height of the placement are not
// touched here.
PL_ERROR pl_ImpPdf_GetPgBox(C_Pdf* pdf, C_ImpPdf* handle, PL_ImpPdf_BoxModeE mode,
                            PL_RectangleTD& box) {
    return onHandle(pdf, handle, [&](C_ImpPdf& file) {
        const PF_RectangleTD& found = file.GetBox(mode);
        box = {found.x1, found.y1, found.x2, found.y2};
        file.placement.x = found.x1;
        file.placement.y = found.y1;
    });
}

PL_ERROR pl_ImpPdf_SetBoxMode(C_Pdf* pdf, C_ImpPdf* handle, PL_ImpPdf_BoxModeE mode) {
    return onHandle(pdf, handle, [&](C_ImpPdf& file) { file.SetBoxMode(mode); });
}

PL_ERROR pl_ImpPdf_GetPgSize(C_Pdf* pdf, C_ImpPdf* handle, float& width, float& height) {
    return onHandle(pdf, handle, [&](C_ImpPdf& file) {
        // Called for its effect on the placement, from which the next two lines read; the
        // precision is that of the document being written.
        file.GetPgSize(pdf->options.precision);
        width = file.placement.width;
        height = file.placement.height;
    });
}

// Computes nothing: it returns the placement as earlier calls have left it. Call
// pl_ImpPdf_GetPgSize first where the width and height have to be current.
PL_ERROR pl_ImpPdf_GetPgSizeEx(C_Pdf* pdf, C_ImpPdf* handle, PL_PointTD& origin, float& width,
                               float& height) {
    return onHandle(pdf, handle, [&](const C_ImpPdf& file) {
        origin = {file.placement.x, file.placement.y};
        width = file.placement.width;
        height = file.placement.height;
    });
}

PL_ERROR pl_ImpPdf_GetPgRotate(C_Pdf* pdf, C_ImpPdf* handle, int& rotation) {
    return onHandle(pdf, handle, [&](const C_ImpPdf& file) { rotation = file.rotation; });
}

PL_ERROR pl_ImpPdf_Do(C_Pdf* pdf, C_ImpPdf* handle, float x, float y, float width, float height) {
    return onHandle(pdf, handle, [&](C_ImpPdf& file) {
        // Only y is converted by FlipY; x and the two lengths go through unchanged.
        pdf->importedPages.Do(file, x, pdf->pages.FlipY(y), width, height);
    });
}

PL_ERROR pl_ImpPdf_DoEx(C_Pdf* pdf, C_ImpPdf* handle, float x, float y, float width, float height,
                        float sourceX, float sourceY, float sourceWidth, float sourceHeight) {
    return onHandle(pdf, handle, [&](C_ImpPdf& file) {
        // Do takes no source rectangle, so it has to be put into the file beforehand. Its y goes
        // through the same FlipY as the target's.
        file.SetDoExParams({sourceX, pdf->pages.FlipY(sourceY), sourceWidth, sourceHeight});
        pdf->importedPages.Do(file, x, pdf->pages.FlipY(y), width, height);
    });
}

// Has no way to report an error, so a null handle counts as zero intents, and a file that has
// failed is still asked for its count.
void pl_ImpPdf_GetOutputIntentCount(C_Pdf* /*pdf*/, C_ImpPdf* handle, int& count) {
    count = handle ? static_cast<int>(handle->outputIntents.size()) : 0;
}

PL_ERROR pl_ImpPdf_GetOutputIntent(C_Pdf* pdf, C_ImpPdf* handle, unsigned& intent, int index) {
    return onHandle(pdf, handle, [&](C_ImpPdf& file) {
        // Indices count from 1, and 0 is taken as 1: 0 and 1 give position 0, 2 gives 1. Negative
        // values also map to 0 here, which keeps them out of the unsigned conversion; the next
        // condition catches them by their sign.
        const std::size_t position = index <= 1 ? 0 : static_cast<std::size_t>(index - 1);
        // With two intents, index 2 is the last one accepted, as 3 gives position 2. With none,
        // even index 0 is refused.
        if (index < 0 || position >= file.outputIntents.size())
            file.SetImportError(PL_ERR_PDFX_IMPORT);
        intent = file.outputIntents[position];
    });
}

// Works on failed files too, as they also have to be released. The caller's pointer is set to null
// before the file is destroyed at the end of the scope, so a second call with the same variable
// finds nothing to delete.
void pl_ImpPdf_Finish(C_Pdf* /*pdf*/, C_ImpPdf** handle) {
    if (!handle) return;
    const std::unique_ptr<C_ImpPdf> released(std::exchange(*handle, nullptr));
}
