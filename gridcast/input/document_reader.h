// An open PDF document, read page by page into the page model.
#pragma once

#include <iosfwd>
#include <source_location>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <pagewalker/source_bytes.h>

#include "gridcast/input/font_table.h"
#include "gridcast/input/page_reader.h"
#include "platform/contentex/contentex.h"

namespace gridcast {

/// Holds all that belongs to one document: its fonts, its image cache and its picture files, which
/// are removed with this object. Every failure is a CErrException that says why.
class DocumentReader {
public:
    /// Opens the document, and makes it ready unless it needs a password.
    DocumentReader(std::istream& input, std::vector<FontSubstitution> installedFonts);
    /// The same for bytes that it keeps, such as a mapped file.
    DocumentReader(VELLUM::SourceBytes source, std::vector<FontSubstitution> installedFonts);
    DocumentReader(const DocumentReader&) = delete;
    DocumentReader& operator=(const DocumentReader&) = delete;

    platform::PasswordKind passwordKind() const { return passwordKind_; }
    bool isCopyProtected() const { return copyProtected_; }
    /// Makes the document ready with its user or owner password; may be tried again.
    void BeginFile(std::string_view password);
    bool IsOwnerPassword(std::string_view password) const;

    /// The pages that the document lists, those that cannot be read among them. All page numbers
    /// here are the document's.
    int GetPageCount() const;
    /// Whether the document lists the page but it cannot be read, as past the end of a file cut
    /// short. Such a page cannot be read with ReadPageContent.
    bool isLost(int pageNumber) const;
    /// Whether the pages were found one by one, without a list of them, so that those that the file
    /// lacks cannot be told.
    bool arePagesUnlisted() const { return unlisted_; }
    platform::ContentDocInfo GetInfoDic() const;

    /// Reads a page (1 is the first), turned clockwise by a multiple of 90 degrees. The result is
    /// valid until the next call.
    PageModel& ReadPageContent(int pageNumber, int userRotation = 0);
    /// Reads a page turned so that most of its text reads left to right or down, whatever way up
    /// the page is shown. A page that regions apply to is read as it is shown, as they are.
    PageModel& ReadPageUpright(int pageNumber);
    /// Why the page last read came only in part; empty when nothing was lost.
    std::span<const std::string> pageProblems() const {
        return platform::Pdf_GetPageProblems(handle_);
    }

    /// Releases the PDF file. The fonts and picture files stay.
    void CloseFile();

    /// For its options and the setting file.
    PageReader& pageReader() { return pageReader_; }
    const FontTable& fonts() const { return fonts_; }
    TempFileList& tempFiles() { return tempFiles_; }
    /// False when the file was cut short while it was being read.
    bool isWhole() const { return source_.isWhole(); }
    /// False when another program wrote to the file while it was being read.
    bool isUnchanged() const { return source_.isUnchanged(); }

private:
    void open(int result, std::vector<FontSubstitution> installedFonts);
    void check(int result, std::source_location place = std::source_location::current()) const;
    void MakeFontTable();
    /// The number that the content interpreter gives the page, which counts only those it can read.
    int readableNumber(int pageNumber) const;

    VELLUM::SourceBytes source_ = VELLUM::SourceBytes::borrowing({});  ///< outlives the handle
    platform::ContentHandle handle_;
    platform::ContentRecord record_;
    /// In order, each with the number of lost pages before it.
    std::vector<std::pair<VELLUM::LostPages, int>> lost_;
    int lostCount_ = 0;
    bool unlisted_ = false;
    platform::PasswordKind passwordKind_ = platform::PasswordKind::None;
    bool copyProtected_ = false;
    FontTable fonts_;
    TempFileList tempFiles_;
    PageReader pageReader_{tempFiles_};
};

}  // namespace gridcast
