// Glyphpull: the text, the images and the information of a PDF file. Usable from C and C++.
//
// Every call opens the file, works and closes it again. Nothing is kept between calls, so they may
// run side by side. Paths and passwords are UTF-8; a null password is an empty one.
//
// Pages count from 1. `*firstPage` and `*lastPage` both 0 mean all pages, and a last page beyond
// the document means its end. The call leaves the last page it began in `*firstPage` and the end
// of the range in `*lastPage`.
#pragma once

#include <tabulon/export.h>

#ifdef __cplusplus
extern "C" {
#endif

enum ExtractResult {
    /// Only from PDF_ExistImage: any failure but EXTRACT_CANNOT_OPEN.
    EXTRACT_FAILED = -1,
    EXTRACT_OK = 0,
    EXTRACT_CANNOT_WRITE_IMAGE = 1,
    /// Not a PDF, damaged, or of more than 65535 pages.
    EXTRACT_UNREADABLE = 11,
    EXTRACT_OUT_OF_MEMORY = 12,
    /// The PDF cannot be opened, or the text file cannot be written.
    EXTRACT_CANNOT_OPEN = 1005,
    /// Any other failure, such as a page that does not exist or a null argument.
    EXTRACT_ERROR = 3000,
    /// The password is wrong, the encryption is not supported, or copying is not allowed and the
    /// password is not the owner's.
    EXTRACT_DENIED = 3001,
    EXTRACT_UNKNOWN_ENCODING = 6000
};

enum ExtractFlag {
    /// The titles of the bookmarks come before the pages.
    EXTRACT_BOOKMARKS = 0x1,
    /// Text is ordered by its place on the page, not as the document stores it.
    EXTRACT_LAYOUT = 0x4,
    /// No line breaks between texts or after bookmark titles.
    EXTRACT_NO_BREAKS = 0x10000,
    /// An empty line ends each page in place of the numbered line, and the block of file
    /// information at the end is left out.
    EXTRACT_PLAIN_PAGE_END = 0x20000
};

enum ExtractByteOrder { EXTRACT_LITTLE_ENDIAN = 0, EXTRACT_BIG_ENDIAN = 1 };

enum { EXTRACT_TEXT_SIZE = 256 };

/// If either name is empty, the defaults hold for all but the flags.
typedef struct ExtractOptions {
    /// ExtractFlag values.
    int flags;
    /// "WINDOWS31J" (the default; code page 932), "UTF-8", "UTF-16" or the name of any other
    /// character encoding, such as "UTF-16LE", "EUC-JP" or "ISO-8859-1", but for SCSU and BOCU-1.
    /// A file in UTF-8, UTF-16 or UTF-32 begins with a byte-order mark; what an encoding lacks is
    /// replaced by its substitute.
    char encoding[EXTRACT_TEXT_SIZE];
    /// Any name, such as "English"; the default is "Japanese". Whether words are set apart by
    /// spaces is decided by each font.
    char language[EXTRACT_TEXT_SIZE];
    /// For UTF-16 and UTF-32 when the name does not say: EXTRACT_BIG_ENDIAN (the default), or
    /// anything else for little-endian.
    int byteOrder;
} ExtractOptions;

/// Every text is UTF-8, ends with a NUL, and is empty when the document does not have it.
typedef struct FileInfoRecord {
    /// Such as "1.4".
    char version[EXTRACT_TEXT_SIZE];
    char title[EXTRACT_TEXT_SIZE];
    char subject[EXTRACT_TEXT_SIZE];
    char author[EXTRACT_TEXT_SIZE];
    char keywords[EXTRACT_TEXT_SIZE];
    char creator[EXTRACT_TEXT_SIZE];
    char producer[EXTRACT_TEXT_SIZE];
    /// As stored, such as "D:20240131120000Z".
    char created[EXTRACT_TEXT_SIZE];
    char modified[EXTRACT_TEXT_SIZE];
    /// "NoPassword", "UserPassword" (one is needed) or "OwnerPassword" (encrypted, none needed).
    char passwordKind[EXTRACT_TEXT_SIZE];
    /// Of the first page, such as "595 x 842 pt".
    char paperSize[EXTRACT_TEXT_SIZE];
    int pageCount;
} FileInfoRecord;

/// Fills `info`. Works on documents that do not allow copying, too. `reserved` is ignored.
TABULON_API int PDF_GetFileInfo(const char* pdfPath, FileInfoRecord* info, int reserved,
                                const char* password);

/// Writes the text of a range of pages, with CR LF as the line break. The file appears whole or
/// not at all. Null `options` are the defaults. With `*lastPage < *firstPage` nothing is done and
/// the result is EXTRACT_OK.
TABULON_API int PDF_GetText(const char* pdfPath, const char* textPath,
                            const ExtractOptions* options, int* firstPage, int* lastPage,
                            const char* password);

/// Writes each image of a range of pages to a file of its own, with its pixels as stored. With the
/// base name "pic" they are pic.jpg, pic2.bmp, pic3.png and so on: JPEG images are coded again as
/// JPEG, images with transparency become PNG and all others BMP. Each file states `resolution`
/// dots per inch, or 72 if that is not above 0. Images that cannot be decoded are passed over.
/// An empty range is treated as by PDF_GetText. `reserved` is ignored.
TABULON_API int PDF_GetImage(const char* pdfPath, const char* baseName, int* firstPage,
                             int* lastPage, const char* password, int reserved, int resolution);

/// Counts how many of the files that PDF_GetImage would write exist already. Otherwise answers
/// EXTRACT_CANNOT_OPEN, or EXTRACT_FAILED for any other failure, an empty range, or a document
/// that does not allow copying when the password is not the owner's.
TABULON_API int PDF_ExistImage(const char* pdfPath, const char* baseName, int* firstPage,
                               int* lastPage, const char* password);

#ifdef __cplusplus
}
#endif
