// Destinations, and the tree of named ones.
#pragma once

#include <map>
#include <string>

#include "inkwell/core/page_tree.h"

namespace inkwell {

/// A destination with its page settled and its numbers in PDF's coordinates.
struct PF_DestTD {
    PL_DestTD view{PL_DEST_FIT, 0, 0, 0, 0, 0};
    ObjectRef pageObject;  ///< None for a page of another file.
};

class Destinations {
public:
    Destinations(TokenWriter& tokens, ObjectWriter& objects, const PageTree& pages,
                 const DocumentOptions& options)
        : tokens_(tokens), objects_(objects), pages_(pages), options_(options) {}

    /// `remote` means a page of another file.
    PF_DestTD LoadDestination(const PL_DestTD& destination, bool remote = false);

    /// The page (from 1) that counts as current while none is open; 0 for the first.
    void setAnnotationPage(int page) { annotationPage_ = page; }

    void WriteDestinationArray(const PF_DestTD& destination);

    /// Writes the destination under a name; PL_ERR_DUPLICATE_NAME if that is taken.
    void SetNames(const std::string& name, const PL_DestTD& destination);

    /// Writes the catalog's /Names entry, if there are named destinations.
    void WriteNamesDictionary(Dictionary& catalog);

private:
    using NameMap = std::map<std::string, ObjectRef>;

    int currentPage() const;
    void writeXyzValues(const PL_DestTD& view);
    void WriteNameTree();
    void WriteNameTreeLeaf(NameMap::const_iterator first, NameMap::const_iterator end);

    TokenWriter& tokens_;
    ObjectWriter& objects_;
    const PageTree& pages_;
    const DocumentOptions& options_;
    int annotationPage_ = 0;
    NameMap names_;
};

}  // namespace inkwell
