// The summary information of a workbook, and its two property sets.
#include <bookwright/book_properties.h>

#include "bookwright/compound/property_set.h"

namespace Ledgerloom {
namespace {

// Writes the descriptive texts of a workbook as two property sets and reads them back. Each save
// method builds a PropertySetWriter, adds the properties in stream order and emits the finished
// bytes; each load method asks readTextProperties for the texts the model keeps. The format id
// ties the two sides together, since a section is looked up by the id it was written under.
constexpr FormatId kSummaryFormat{0xE0, 0x85, 0x9F, 0xF2, 0xF9, 0x4F, 0x68, 0x10,
                                  0xAB, 0x91, 0x08, 0x00, 0x2B, 0x27, 0xB3, 0xD9};
enum SummaryProperty : PropertyId {
    Title = 2,
    Subject = 3,
    Author = 4,
    Keywords = 5,
    LastSavedBy = 8,
    CreationTime = 12,
    LastSaveTime = 13,
    ApplicationName = 18,
    Security = 19,
};

constexpr FormatId kDocumentSummaryFormat{0x02, 0xD5, 0xCD, 0xD5, 0x9C, 0x2E, 0x1B, 0x10,
                                          0x93, 0x97, 0x08, 0x00, 0x2B, 0x2C, 0xF9, 0xAE};
enum DocumentProperty : PropertyId {
    ScaleThumbnail = 11,
    HeadingPairs = 12,
    PartTitles = 13,
    Company = 15,
    LinksDirty = 16,
    SharedDocument = 19,
    HyperlinksChanged = 22,
    ApplicationVersion = 23,
};

constexpr std::uint32_t kApplicationVersion = 0xA19E2;

}  // namespace

std::unique_ptr<BookProperties> BookProperties::clone() const {
    return std::make_unique<BookProperties>(*this);
}

// The set is built in full even if only its size is wanted.
int BookProperties::saveSummaryInformation(LLOutputStream& out, bool sizeOnly) const {
    // The code page is chosen here for the whole set, so the writer needs all variable texts at
    // once. The fixed texts below are ASCII and need no say in it.
    PropertySetWriter set(kSummaryFormat, title_ + subject_ + author_ + keyword_);
    set.text(Title, title_);
    set.text(Subject, subject_);
    set.text(Author, author_);
    set.text(Keywords, keyword_);
    set.text(LastSavedBy, u"Quillmark Ledgerloom");
    set.text(ApplicationName, u"Microsoft Excel");
    set.unsetTime(CreationTime);
    set.unsetTime(LastSaveTime);
    set.integer(Security, 0);
    return emit(out, set.finish(), sizeOnly);
}

int BookProperties::saveDocumentSummaryInformation(LLOutputStream& out,
                                                   std::span<const std::u16string> sheetNames,
                                                   bool sizeOnly) const {
    // Sheet names are written as part titles, so they count for the code page as the company does.
    std::u16string allText = company_;
    for (const std::u16string& name : sheetNames) allText += name;

    PropertySetWriter set(kDocumentSummaryFormat, allText);
    set.text(Company, company_);
    set.integer(ApplicationVersion, kApplicationVersion);
    for (const PropertyId id : {ScaleThumbnail, LinksDirty, SharedDocument, HyperlinksChanged})
        set.flag(id, false);
    set.texts(PartTitles, sheetNames);
    // The count has to match the number of titles written just before, as it tells how many of
    // them stand under the heading.
    set.headingPair(HeadingPairs, u"Worksheets", sheetNames.size());
    return emit(out, set.finish(), sizeOnly);
}

void BookProperties::loadSummaryInformation(LLInputStream& in) {
    auto texts =
        readTextProperties(readToEnd(in), kSummaryFormat, {Title, Subject, Author, Keywords});
    // The test matters: texts[Title] on a missing entry would insert an empty string and wipe the
    // present title.
    if (texts.contains(Title)) title_ = texts[Title];
    if (texts.contains(Subject)) subject_ = texts[Subject];
    if (texts.contains(Author)) author_ = texts[Author];
    if (texts.contains(Keywords)) keyword_ = texts[Keywords];
}

// Of this set only the company is read back; the sheet names come from the workbook stream.
void BookProperties::loadDocumentSummaryInformation(LLInputStream& in) {
    auto texts = readTextProperties(readToEnd(in), kDocumentSummaryFormat, {Company});
    if (texts.contains(Company)) company_ = texts[Company];
}

}  // namespace Ledgerloom
