// The document catalog and the settings that go into it.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include <inkwell/viewer.h>

#include "inkwell/core/destinations.h"

namespace inkwell {

struct PageLabel {
    PL_PageLabelE style = PL_LABEL_NONE;
    std::u16string prefix;
    int start = 1;
};

struct CatalogSettings {
    PL_PageModeE PageModeOption = PL_PAGE_MODE_AUTO;
    PL_PageLayoutE PageLayoutOption = PL_LAYOUT_DEFAULT;
    PL_ViewPrefTD ViewerPreferences{};
    std::u16string BaseUri;
    std::string DocumentLanguage;
    std::map<int, PageLabel> pageLabels;  ///< By the index of the first page of each range.

    // The open action is the first of these that is set.
    ObjectRef openActionObject;
    std::string OpenActionName;
    std::optional<PF_DestTD> OpenActionDest;

    /// The root of an outline that has items, written by the time the catalog is.
    ObjectRef outlineRoot;
};

class Catalog {
public:
    Catalog(TokenWriter& tokens, ObjectWriter& objects, const PageTree& pages,
            Destinations& destinations, const DocumentOptions& options)
        : tokens_(tokens),
          objects_(objects),
          pages_(pages),
          destinations_(destinations),
          options_(options) {}

    CatalogSettings settings;

    /// Has `writeEntries` called with the catalog's dictionary when that is written. It may write
    /// objects of its own then.
    void addEntries(std::function<void(Dictionary&)> writeEntries) {
        furtherEntries_.push_back(std::move(writeEntries));
    }

    /// Writes the dictionary as the body of the current object.
    void WriteCatalog(ObjectRef pagesRoot);

private:
    void writePresentation(Dictionary& catalog);
    void WriteViewerPreferences();
    void writeOpenAction(Dictionary& catalog);
    void WriteUriDictionary(Dictionary& catalog);
    void WritePageLabels(Dictionary& catalog);
    void writePageLabel(int pageIndex, const PageLabel& label);

    TokenWriter& tokens_;
    ObjectWriter& objects_;
    const PageTree& pages_;
    Destinations& destinations_;
    const DocumentOptions& options_;
    std::vector<std::function<void(Dictionary&)>> furtherEntries_;
};

}  // namespace inkwell
