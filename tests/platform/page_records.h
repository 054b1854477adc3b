// The records of a page of a small PDF, gathered for inspection.
#pragma once

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/unicode.h"
#include "platform/contentex/contentex.h"
#include "tests/support/pdf_builder.h"

namespace tabulon::platform {

using namespace tabulon::test;
using testing::Contains;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;

struct PageRecords {
    RectTD box;
    std::vector<TxtTD> texts;
    std::vector<GraphicGroupTD> paths;
    std::vector<ImgTD> images;
    std::vector<ClippingPathTD> clips;
    std::vector<FontTableEntry> fonts;
    std::vector<std::string> problems;

    /// The texts in UTF-8.
    std::vector<std::string> strings() const;
};

/// `pdf` must outlive the handle. Throws when it does not open without a password.
ContentHandle openPdf(const std::string& pdf, const ContentOpenOptions& options = {});

PageRecords readPage(const ContentHandle& handle, int page, PageMode mode = PageMode::Everything);
PageRecords readPage(const std::string& pdf);
PageRecords readContent(std::string_view content, const PageSetup& setup = {});

/// The entries of a form XObject that covers an A4 page.
inline constexpr std::string_view kFormEntries = "/Subtype/Form/BBox[0 0 595 842]";

inline void PrintTo(const RectTD& box, std::ostream* out) {
    *out << fmt::format("({}, {}, {}, {})", box.left, box.top, box.right, box.bottom);
}

}  // namespace tabulon::platform
