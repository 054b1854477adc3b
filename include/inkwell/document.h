// Creating, configuring, opening and closing a PDF document.
//
// The order of calls:
//   1. pl_Initial.
//   2. pl_SetPdfVersion first, then any other options.
//   3. pl_OpenPdf or pl_OpenPdf_Stream.
//   4. For each page: pl_CreatePage, drawing calls, pl_ClosePage (pages.h).
//   5. pl_ClosePdf.
//   6. pl_Finish; or pl_Abort at any point.
// A call that cannot work at the point where it is made gives PL_ERR_CALL_ORDER, and a null
// document PL_ERR_EMPTY_POINTER.
//
// Throughout the interface, records and texts are copied during the call and stay the caller's.
// `char16_t` texts are zero-terminated UTF-16, `char` paths UTF-8, and lengths are points (1/72
// inch). A document belongs to one thread at a time; separate documents may be written side by
// side. The only exception that a call lets out is std::bad_alloc.
#pragma once

#include <iosfwd>

#include <inkwell/types.h>
#include <pagewalker/pdf_version.h>
#include <unicode/unistr.h>

/// Where the caller's coordinates have their origin.
enum PL_CoordTypeE : int {
    PL_COORD_BOTTOM_LEFT = 0,  ///< As in PDF itself: y grows upward.
    PL_COORD_TOP_LEFT = 1,  ///< y grows downward. Forms and patterns still use PDF's coordinates.
};

/// The document information. Null and empty texts leave an entry as it is.
struct PL_InfoTD {
    const char16_t* author;
    const char16_t* creator;
    const char16_t* title;
    const char16_t* subject;
    const char16_t* keywords;
};

/// How colour and gray images are compressed.
enum PL_CompressMethodE : int {
    PL_COMPRESS_NONE = -1,
    PL_COMPRESS_AUTO = 0,  ///< The smaller of JPEG and Flate.
    PL_COMPRESS_JPEG = 1,
    PL_COMPRESS_FLATE = 2,
    PL_COMPRESS_AUTO_JPEG2000 =
        3,  ///< The smaller of JPEG 2000 and Flate; PL_COMPRESS_AUTO before PDF 1.5.
    PL_COMPRESS_JPEG2000 = 4,  ///< PL_COMPRESS_JPEG before PDF 1.5.
};

/// How bilevel images are compressed.
enum PL_MonoCompressMethodE : int {
    PL_MONO_CCITT_G4 = 0,
    PL_MONO_CCITT_G3 = 1,
    PL_MONO_RUN_LENGTH = 2,
    PL_MONO_FLATE = 3,
    PL_MONO_NONE = 4,
};

struct PL_CompressOptionTD {
    PL_CompressMethodE method;  ///< For colour and gray images alike.
    int compressStreams;  ///< Not 0: page contents, fonts and other streams are Flate-compressed.
    int quality;          ///< 0 to 100, for the lossy methods.
};

struct PL_CompressOption2TD {
    PL_CompressMethodE colorMethod;
    int colorQuality;
    PL_CompressMethodE grayMethod;
    int grayQuality;
    PL_MonoCompressMethodE monoMethod;
    int compressStreams;  ///< As in PL_CompressOptionTD.
};

// Life of a document

/// Makes a document and stores it in `*pdf`. Reals are written with `precisionLevel` decimals, 1 to
/// 5, and a setting within one unit of the last decimal counts as unchanged. Level 0 means six
/// decimals and exact comparison. Other levels are clamped.
TABULON_API PL_ERROR pl_Initial(C_Pdf** pdf, int precisionLevel);

/// Destroys the document; `*pdf` must not be used again. A temporarily closed document is completed
/// first, and the result is that of its close; an open one is left unfinished.
///
/// If *any* call on the document has failed, even one that the caller recovered from, a file opened
/// by name is removed, and the result is the code of the last failure. A caller's stream is never
/// touched.
TABULON_API PL_ERROR pl_Finish(C_Pdf** pdf);

/// Destroys the document and removes a file opened by name; `*pdf` must not be used again.
TABULON_API void pl_Abort(C_Pdf** pdf);

/// The message of the last failure, empty if there was none. A later success does not clear it.
/// The text stays valid until the next failure or the end of the document.
TABULON_API const char16_t* pl_GetErrorMessage(C_Pdf* pdf);

// Options

/// Chooses PDF 1.3 to 1.7 (the default is 1.4) or a PDF/X or PDF/A flavour. Resets the encryption
/// permissions and key length, and turns object streams off below PDF 1.5.
TABULON_API PL_ERROR pl_SetPdfVersion(C_Pdf* pdf, PL_Version version);

TABULON_API bool pl_IsPDFX(PL_Version version);
TABULON_API bool pl_IsPDFA(PL_Version version);

/// Appends bytes to the comment that follows the file header. They are written as they are, so
/// each line must start with its own "%".
TABULON_API void pl_SetHeaderComment(C_Pdf* pdf, const char* bytes, int length);

/// The same with the rest of a stream, whose read position is kept.
TABULON_API PL_ERROR pl_SetHeaderComment(C_Pdf* pdf, std::istream& bytes);

/// Packs small objects into object streams and writes a cross-reference stream. Ignored below
/// PDF 1.5.
TABULON_API void pl_SetObjOpt(C_Pdf* pdf, bool objectStreams);

/// Chooses the compression of images and of all other streams. By default streams are not
/// compressed.
TABULON_API void pl_PutCompressOpt(C_Pdf* pdf, const PL_CompressOptionTD* options);
TABULON_API void pl_PutCompressOpt2(C_Pdf* pdf, const PL_CompressOption2TD& options);

/// Wraps compressed streams in ASCII85 and writes Unicode strings in hexadecimal.
TABULON_API void pl_PutASCIIFilter(C_Pdf* pdf, bool ascii);

/// PDF/X needs a creator and a title: without them the texts are stored, but PL_ERR_PDFX_DOC_INFO
/// results.
TABULON_API PL_ERROR pl_SetDocInfo(C_Pdf* pdf, const PL_InfoTD* info);

/// The document's language as a tag such as "en-US". Empty clears it; null changes nothing.
TABULON_API PL_ERROR pl_SetDocumentLang(C_Pdf* pdf, const char* language);

/// The base of relative URIs in links. An empty text changes nothing.
TABULON_API PL_ERROR pl_SetBaseUri(C_Pdf* pdf, const icu::UnicodeString& uri);

// The output

/// Creates or empties the file and writes the header. `width` and `height` are the size of pages
/// that set none of their own; a negative one is refused with PL_ERR_INVALID_PARAMETER. A document
/// is opened once.
TABULON_API PL_ERROR pl_OpenPdf(C_Pdf* pdf, const char* path, PL_CoordTypeE coordinates,
                                float width, float height);
TABULON_API PL_ERROR pl_OpenPdf(C_Pdf* pdf, const icu::UnicodeString& path,
                                PL_CoordTypeE coordinates, float width, float height);

/// The same on the caller's stream, which need not be seekable and must live until pl_ClosePdf.
/// The document starts where the stream stands: what it already holds is no part of the file.
TABULON_API PL_ERROR pl_OpenPdf_Stream(C_Pdf* pdf, std::ostream& stream, PL_CoordTypeE coordinates,
                                       float width, float height);

/// Closes any open page and page-tree nodes, writes the rest of the document and closes the file.
/// Only when this returns PL_OK is the output a whole PDF file. A second call does nothing.
TABULON_API PL_ERROR pl_ClosePdf(C_Pdf* pdf);

/// Between pages, closes a file opened by name while the document stays in memory.
TABULON_API PL_ERROR pl_ClosePdf_Temp(C_Pdf* pdf);

/// Resumes after pl_ClosePdf_Temp. In any other state it does nothing.
TABULON_API PL_ERROR pl_ReOpenPdf(C_Pdf* pdf);
