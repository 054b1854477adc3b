// The PDF of one call: opened, unlocked, and read over a range of pages.
#pragma once

#include <functional>

#include "common/file.h"
#include "platform/contentex/contentex.h"

namespace glyphpull {

using namespace tabulon;
using namespace tabulon::platform;

/// The caller's two numbers, which show how far the call came.
struct PageRange {
    int& first;
    int& last;

    bool isEmpty() const { return last < first; }
};

/// Its operations throw ExtractError, or std::system_error when the file cannot be opened.
class SourceDocument {
public:
    SourceDocument(const std::string& path, std::string password);

    PasswordKind passwordKind() const { return passwordKind_; }
    /// Whether copying is allowed, or the password is the owner's, who may do anything.
    bool mayCopy() const;
    /// Throws unless it may copy.
    void requireCopyRight() const;

    int pageCount() const { return pageCount_; }
    ContentDocInfo information() const;
    /// Begins and ends the first page: information is given only on a document that has one.
    void requireFirstPage() const;
    std::vector<std::u16string> bookmarkTitles() const;

    /// Calls `visit` with every record of every page, up to and including its end.
    void readPages(PageRange range, PageMode mode,
                   const std::function<void(const ContentRecord&)>& visit) const;

    /// Ends and closes the document; the interpreter's answer to the close is the call's result.
    void close();

private:
    MappedFile file_;
    std::string password_;
    ContentHandle handle_;
    PasswordKind passwordKind_ = PasswordKind::None;
    int openResult_ = kContentOk;
    int pageCount_ = 0;
};

}  // namespace glyphpull
