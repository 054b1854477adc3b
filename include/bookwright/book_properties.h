// The summary information of a workbook.
#pragma once

#include <memory>
#include <span>
#include <string>

#include <bookwright/streams.h>
#include <tabulon/export.h>

namespace Ledgerloom {

class TABULON_API BookProperties {
public:
    [[nodiscard]] std::unique_ptr<BookProperties> clone() const;

    [[nodiscard]] const std::u16string& get_Title() const { return title_; }
    void set_Title(std::u16string title) { title_ = std::move(title); }
    [[nodiscard]] const std::u16string& get_Subject() const { return subject_; }
    void set_Subject(std::u16string subject) { subject_ = std::move(subject); }
    [[nodiscard]] const std::u16string& get_Author() const { return author_; }
    void set_Author(std::u16string author) { author_ = std::move(author); }
    [[nodiscard]] const std::u16string& get_Company() const { return company_; }
    void set_Company(std::u16string company) { company_ = std::move(company); }
    [[nodiscard]] const std::u16string& get_Keyword() const { return keyword_; }
    void set_Keyword(std::u16string keyword) { keyword_ = std::move(keyword); }

    /// Each writes one property set, unless `sizeOnly`, and returns its size. A set is in the
    /// locale's code page if that holds all its texts, and otherwise in UTF-8.
    int saveSummaryInformation(LLOutputStream& out, bool sizeOnly) const;
    int saveDocumentSummaryInformation(LLOutputStream& out,
                                       std::span<const std::u16string> sheetNames,
                                       bool sizeOnly) const;

    /// Each reads one property set. A stream of another kind changes nothing, and so does a
    /// property that the stream cuts short: a damaged set gives the texts that are whole in it.
    void loadSummaryInformation(LLInputStream& in);
    void loadDocumentSummaryInformation(LLInputStream& in);

private:
    std::u16string title_;
    std::u16string subject_;
    std::u16string author_;
    std::u16string company_;
    std::u16string keyword_;
};

}  // namespace Ledgerloom
