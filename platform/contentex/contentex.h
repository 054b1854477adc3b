// The content interpreter: opens a PDF and hands out its pages as text, path and image records.
//
//     ContentHandle file;
//     PasswordKind kind;
//     Pdf_FileOpen(input, file, {}, kind);
//     Pdf_FileBegin(file, password);
//     Pdf_PageBegin(file, 1, PageMode::Everything);
//     ContentRecord record;
//     for (int cursor = 0; Pdf_GetContent(file, record, cursor) == kContentOk &&
//                          record.kind != ContentKind::PageEnd;) { ... }
//     Pdf_PageEnd(file);
//
// No call throws. Each accepts an empty handle and any order of calls, and answers with a code.
// A document belongs to one thread at a time; separate documents are independent.
#pragma once

#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include <pagewalker/page_tree.h>

#include "platform/contentex/records.h"

namespace tabulon::platform {

// Result codes.
inline constexpr int kContentOk = 0;
inline constexpr int kContentNotPdf = 1000;
inline constexpr int kContentDamaged = 1001;
inline constexpr int kContentWrongPassword = 3001;
inline constexpr int kContentUnsupportedSecurity = 3002;
inline constexpr int kContentOutOfMemory = 5000;
/// No such page or outline entry.
inline constexpr int kContentBadPage = 8000;
/// The document is not open or not begun, or no page is begun.
inline constexpr int kContentNotReady = 8001;

/// `Pdf_FileOpen` answers this plus the denied rights (4 print, 8 change, 16 copy, 32 annotate)
/// for a document that opened but withholds some.
inline constexpr int kContentRestricted = 3100;

constexpr bool isRestrictedResult(int result) {
    return result >= kContentRestricted && result < kContentRestricted + 100;
}

constexpr bool deniesCopying(int result) {
    constexpr int kCopyRight = 16;
    return isRestrictedResult(result) && ((result - kContentRestricted) & kCopyRight) != 0;
}

enum class PasswordKind {
    None = 0,   ///< not encrypted
    User = 1,   ///< cannot be read without a password
    Owner = 2,  ///< encrypted, but the empty password opens it
};

/// What a password is to a document.
enum class PasswordRole {
    Wrong = 0,
    User = 1,
    Owner = 2,         ///< also any password of a document that is not encrypted
    UserAndOwner = 3,  ///< the two passwords are the same
};

constexpr bool isOwner(PasswordRole role) {
    return role == PasswordRole::Owner || role == PasswordRole::UserAndOwner;
}

enum class ImageForm {
    AsSeen,    ///< turned as on the page, with clips; images that cannot be seen are left out
    Original,  ///< every image, with its pixels as stored
};

struct ContentOpenOptions {
    ImageForm imageForm = ImageForm::AsSeen;
};

enum class PageMode {
    Everything = 0,  ///< texts, paths, clips and images, in painting order
    /// As `Everything`, but an image record tells only where its image lies: no picture is decoded
    WithoutPictures = 1,
    Text = 8,            ///< texts only, in painting order
    TextByPosition = 12  ///< texts only, by line from the top and then from the left
};

class ContentDocument;
struct ContentDocumentDeleter {
    void operator()(ContentDocument* document) const noexcept;
};
/// An open document. Dropping the handle closes it.
using ContentHandle = std::unique_ptr<ContentDocument, ContentDocumentDeleter>;

/// Reads `input` to its end and opens it; no password is needed for that. Answers `kContentOk`
/// or a restricted result when it is open. After a failure `handle` serves `Pdf_GetErrorText`.
int Pdf_FileOpen(std::istream& input, ContentHandle& handle, const ContentOpenOptions& options,
                 PasswordKind& passwordKind);

/// The same for a file in memory, which is not copied and must outlive the handle.
int Pdf_FileOpen(ByteView file, ContentHandle& handle, const ContentOpenOptions& options,
                 PasswordKind& passwordKind);

/// Tests a UTF-8 password, at any time. A wrong one leaves an unlocked document unlocked.
PasswordRole Pdf_SetSourcePassword(const ContentHandle& handle, std::string_view password);

/// Makes the document ready with its user or owner password (UTF-8; ignored when none is needed).
/// Rights are the caller's to enforce. May be called again after `kContentWrongPassword`.
int Pdf_FileBegin(const ContentHandle& handle, std::string_view password);

/// The pages that can be read; `Pdf_PageBegin` numbers them from 1 in order.
int Pdf_GetPageCount(const ContentHandle& handle, int& count);
/// The pages that the document lists but that cannot be read, numbered as the document does:
/// those before the first run are the first pages that can be read.
int Pdf_GetLostPages(const ContentHandle& handle, std::vector<VELLUM::LostPages>& lost);
/// Whether the pages were found without a page tree that counts them, so that any lost are unknown.
int Pdf_ArePagesUnlisted(const ContentHandle& handle, bool& unlisted);
int Pdf_GetInfoDic(const ContentHandle& handle, ContentDocInfo& info);
int Pdf_MakeFontTblData(const ContentHandle& handle, FontTableData& table);

/// The outline as a flat list, depth first; `index` counts from 0.
int Pdf_GetOutlineCount(const ContentHandle& handle, int& count);
int Pdf_GetOutline(const ContentHandle& handle, OutlineRecord& record, int index);

/// Interprets page `pageNumber` (1 is the first), with its visible annotations and form fields.
/// Broken content is no failure: it costs only itself and shows in `Pdf_GetPageProblems`.
int Pdf_PageBegin(const ContentHandle& handle, int pageNumber, PageMode mode);

/// The next record of the page. Start `cursor` at 0; it counts the records passed.
int Pdf_GetContent(const ContentHandle& handle, ContentRecord& record, int& cursor);

/// Why the page last begun was read only in part, one phrase per cause, such as "an image cannot
/// be decoded"; empty when nothing was lost. Complete once the page's last record has been read,
/// and valid until the next `Pdf_PageBegin`.
std::span<const std::string> Pdf_GetPageProblems(const ContentHandle& handle);

int Pdf_PageEnd(const ContentHandle& handle);

/// Ends reading and releases what `record` holds.
int Pdf_FileEnd(const ContentHandle& handle, ContentRecord& record);

/// Closes the document and empties `handle`.
int Pdf_FileClose(ContentHandle& handle);

/// Why the last failing call failed, as a phrase for the user.
std::string Pdf_GetErrorText(const ContentHandle& handle);

}  // namespace tabulon::platform
