// Pages of existing PDF files, drawn on the pages and forms of the document being written.
//
// The order of calls:
//   1. pl_ImpPdf_Initial or pl_ImpPdf_Initial_Stream, once the document is open.
//   2. pl_ImpPdf_Check, to learn whether the file may be imported into this document.
//   3. For each page: pl_ImpPdf_SetPgNo, the queries, then pl_ImpPdf_Do or pl_ImpPdf_DoEx as often
//      as wanted, on any page or form.
//   4. pl_ImpPdf_Finish.
// A page is written once per document for each area of it that is placed, with the objects that
// it needs; objects that several pages or areas of one file share are written once, even through
// separate handles on that file.
//
// A handle whose file failed to open, or failed once to pass the check, to select or measure a
// page, to give an output intent or to write a page, answers every later call with that failure,
// under the same code and message. Only pl_ImpPdf_GetOutputIntentCount and pl_ImpPdf_Finish answer
// regardless. A wrong call, such as a placement before any page is selected, is not kept.
#pragma once

#include <iosfwd>

#include <inkwell/types.h>
#include <pagewalker/pdf_version.h>

/// A PDF file opened for import: made by pl_ImpPdf_Initial, destroyed by pl_ImpPdf_Finish.
class C_ImpPdf;

/// The box of the selected page that is placed.
enum PL_ImpPdf_BoxModeE : int {
    PL_IMPPDF_BOX_DEFAULT = 0,  ///< The crop box, or the media box if that has no area, cut to it.
    PL_IMPPDF_BOX_MEDIA = 1,
    PL_IMPPDF_BOX_CROP = 2,
    PL_IMPPDF_BOX_BLEED = 3,
    PL_IMPPDF_BOX_TRIM = 4,
    PL_IMPPDF_BOX_ART = 5,
};

/// What the empty password allows of the file. Either flag stops it being imported.
struct PL_ImpPdf_EncryptInfoTD {
    bool needsPassword;   ///< The file does not open without a password.
    bool userRightsOnly;  ///< It opens, but with restrictions that only its owner may lift.
    int permissions;      ///< Its /P, or -4 if it is not encrypted.
    int reserved;         ///< Always 0.
};

/// Opens a PDF file by its UTF-8 path. A file that cannot be read gives PL_ERR_FILE_OPEN and no
/// handle. Once it is read, `*handle` is set even if it is no PDF file that can be imported; the
/// handle then carries the failure (PL_ERR_IMPORT_FILE, or a conformance or tagging code) and must
/// still be finished. In PDF/X and PDF/A documents the file's output intents are taken over.
TABULON_API PL_ERROR pl_ImpPdf_Initial(C_Pdf* pdf, const char* path, C_ImpPdf** handle);

/// The same on the caller's stream, which is read whole now and stays the caller's. `name`, which
/// may be null, is only for messages.
TABULON_API PL_ERROR pl_ImpPdf_Initial_Stream(C_Pdf* pdf, std::istream& source, C_ImpPdf** handle,
                                              const char* name);

/// PL_OK if the file's pages may be drawn here and now: PL_ERR_TAG_IMPORT in a tagged document
/// that does not allow imports, a conformance code if its PDF/X or PDF/A flavour does not fit the
/// document's, PL_ERR_IMPORT_VERSION if it is newer than the document, PL_ERR_IMPORT_RESTRICTED if
/// it needs a password or has restrictions, PL_ERR_IMPORT_IN_PATTERN inside a tiling pattern. A
/// refusal stays with the file, whose later calls give it again, but is not the document's error.
TABULON_API PL_ERROR pl_ImpPdf_Check(C_Pdf* pdf, C_ImpPdf* handle);

TABULON_API PL_ERROR pl_ImpPdf_GetPgCount(C_Pdf* pdf, C_ImpPdf* handle, int& count);

/// Its PDF/X or PDF/A flavour if it claims one, else the version of its header.
TABULON_API PL_ERROR pl_ImpPdf_GetVer(C_Pdf* pdf, C_ImpPdf* handle, PL_Version& version);

TABULON_API PL_ERROR pl_ImpPdf_GetSecurity(C_Pdf* pdf, C_ImpPdf* handle,
                                           PL_ImpPdf_EncryptInfoTD& security);

/// Whether the file says that it is tagged. Its tags are not imported.
TABULON_API PL_ERROR pl_ImpPdf_IsTaggedPDF(C_Pdf* pdf, C_ImpPdf* handle, bool& tagged);

/// Selects a page, from 1, and makes the area to be placed the box of the current box mode.
/// PL_ERR_IMPORT_PAGE for a page that does not exist or has no area.
TABULON_API PL_ERROR pl_ImpPdf_SetPgNo(C_Pdf* pdf, C_ImpPdf* handle, int page);

/// A box of the selected page, in its own coordinates. The area to be placed moves to the box's
/// lower left corner, keeping its size.
TABULON_API PL_ERROR pl_ImpPdf_GetPgBox(C_Pdf* pdf, C_ImpPdf* handle, PL_ImpPdf_BoxModeE mode,
                                        PL_RectangleTD& box);

/// Chooses the box that the next pl_ImpPdf_SetPgNo or pl_ImpPdf_GetPgSize makes the area to be
/// placed; the area stays as it is until then. Modes 6 and 7 also mean the default box; others give
/// PL_ERR_INVALID_PARAMETER.
TABULON_API PL_ERROR pl_ImpPdf_SetBoxMode(C_Pdf* pdf, C_ImpPdf* handle, PL_ImpPdf_BoxModeE mode);

/// Makes the area to be placed the box of the current mode, and gives its size before rotation.
TABULON_API PL_ERROR pl_ImpPdf_GetPgSize(C_Pdf* pdf, C_ImpPdf* handle, float& width, float& height);

/// The area to be placed: its lower left corner and its size, before rotation.
TABULON_API PL_ERROR pl_ImpPdf_GetPgSizeEx(C_Pdf* pdf, C_ImpPdf* handle, PL_PointTD& origin,
                                           float& width, float& height);

/// The page's /Rotate, in degrees clockwise, as the file has it.
TABULON_API PL_ERROR pl_ImpPdf_GetPgRotate(C_Pdf* pdf, C_ImpPdf* handle, int& rotation);

/// Draws the area of the selected page, turned by its rotation, so that it fills the rectangle that
/// extends up and right from (x, y) of the current page or form. The page starts from the initial
/// graphics state of a page, and leaves the caller's as it was. PL_ERR_IMPORT_RESTRICTED for a file
/// that needs a password or has restrictions.
TABULON_API PL_ERROR pl_ImpPdf_Do(C_Pdf* pdf, C_ImpPdf* handle, float x, float y, float width,
                                  float height);

/// The same, but first makes the area to be placed the rectangle at (sourceX, sourceY) of
/// sourceWidth by sourceHeight, in the page's own coordinates. The area stays for later calls. With
/// PL_COORD_TOP_LEFT, sourceY is turned over within the current page, just as y is.
TABULON_API PL_ERROR pl_ImpPdf_DoEx(C_Pdf* pdf, C_ImpPdf* handle, float x, float y, float width,
                                    float height, float sourceX, float sourceY, float sourceWidth,
                                    float sourceHeight);

/// The file's output intents that were taken over when it was opened.
TABULON_API void pl_ImpPdf_GetOutputIntentCount(C_Pdf* pdf, C_ImpPdf* handle, int& count);

/// The handle of one of those, from 1 (0 means 1), for the calls of conformance.h.
/// PL_ERR_PDFX_IMPORT for an index beyond them.
TABULON_API PL_ERROR pl_ImpPdf_GetOutputIntent(C_Pdf* pdf, C_ImpPdf* handle, unsigned& intent,
                                               int index);

/// Releases the handle and sets `*handle` to null. What was drawn from it stays in the document.
TABULON_API void pl_ImpPdf_Finish(C_Pdf* pdf, C_ImpPdf** handle);
