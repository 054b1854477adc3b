// The work behind the exported converter. Failures are exceptions here.
#pragma once

#include <gridcast/converter.h>

#include <optional>

#include "gridcast/input/document_reader.h"

namespace gridcast {

class CPFXLConverterImp {
public:
    PWDTYPE OpenFromStream(std::istream& input, std::span<const LOGFONT_EX> fonts);
    PWDTYPE OpenFromBytes(VELLUM::SourceBytes input, std::span<const LOGFONT_EX> fonts);
    void close();
    bool isCopyProtected() const { return document_ && document_->isCopyProtected(); }
    /// Throws when none is open.
    DocumentReader& document();

    void selectPages(OPTMODE mode, int first, int last);
    /// Answers Ok or TooManyColumns.
    PFXLErr ConvertToExcel(std::uint32_t options, const std::string& outputPath,
                           const std::string& settingPath);
    std::vector<int> columnEdges(int page, int angle);

    ConvertProgressCallback progress;
    std::string errorText;
    std::vector<std::string> warnings;

private:
    struct PageRange {
        int first = 1;
        int last = 0;
        int asked = 0;  ///< The last page asked for, which may lie past the last one.
    };

    PageRange checkedRange(int first, int last);

    std::optional<DocumentReader> document_;
    std::optional<PageRange> selection_;
};

}  // namespace gridcast
