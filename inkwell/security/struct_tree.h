// Builds the structure tree of a tagged document while its pages are drawn.
#pragma once

#include <deque>
#include <optional>
#include <span>

#include "inkwell/core/document_core.h"
#include "inkwell/security/struct_attributes.h"
#include "inkwell/security/struct_element.h"

namespace inkwell {

class StructTree : public PageExtension {
public:
    explicit StructTree(DocumentCore& core);

    PL_InvalidTaggedPDFActionE TaggedPdfOption = PL_TAGGED_REFUSE;
    StructAttributes attributes;

    /// Whether a tagging call is to be carried out. With tagged mode off it throws, unless the
    /// option says to ignore such calls.
    bool acceptsTags() const;

    /// Pages of other files bring no tags with them.
    bool forbidsImport() const {
        return core_.options.TaggedPdfMode && !(TaggedPdfOption & PL_TAGGED_ALLOW_IMPORT);
    }

    unsigned BgnMKContent(const PL_MK_StdElemTD& description,
                          std::span<const unsigned> attributeHandles);
    void EndMKContent(unsigned handle);
    void BgnMKContentLeaf(unsigned handle);
    void EndMKContentLeaf(unsigned handle);
    void ActivateMKElement(unsigned handle);

    /// Makes an annotation or widget the next kid of an element, or of the active one for handle 0.
    /// Gives the key for its /StructParent; nothing if tagged mode is off or there is no such
    /// element.
    std::optional<int> AddKid(unsigned handle, ObjectRef object, int pageIndex);

    /// Takes back a kid whose object will not be written after all.
    void withdrawKid(int key) { parentTree_.at(static_cast<std::size_t>(key)) = ObjectRef(); }

    void pageBegan(const PageId& page) override;
    void writePageEntries(const PageId& page, Dictionary& dictionary) override;

private:
    StructElement* find(unsigned handle);
    StructElement& require(unsigned handle);
    unsigned nearestRealElement(unsigned handle);
    unsigned parentFor(const PL_MK_StdElemTD& description);
    void requireMarkable(StructType type) const;
    void openSequence(StructElement& element);
    void closeSequence(StructElement& element);

    DocumentCore& core_;
    std::deque<StructElement> elements_;  ///< A handle is a position here, from 1.
    std::vector<ParentTreeEntry> parentTree_;
    std::size_t pageKey_ = 0;  ///< Of the open page.
    unsigned active_ = 0;
    bool documentTypeSeen_ = false;
};

}  // namespace inkwell
