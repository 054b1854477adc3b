// Pages of other PDF files, each written once as a form XObject and placed any number of times.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "inkwell/core/document_core.h"
#include "inkwell/graphics/color_profiles.h"
#include "inkwell/import/imported_file.h"
#include "inkwell/security/security_handler.h"
#include "inkwell/security/struct_tree.h"

namespace inkwell {

class ImportedPages {
public:
    ImportedPages(DocumentCore& core, const SecurityHandler& security,
                  const Conformance& conformance, const StructTree& structure,
                  OutputIntents& outputIntents, ColorProfiles& profiles)
        : core_(core),
          security_(security),
          conformance_(conformance),
          structure_(structure),
          outputIntents_(outputIntents),
          profiles_(profiles) {}

    /// Makes a handle and opens the file. The handle is in `*handle` before the file is read, and
    /// keeps the failure of reading it.
    void ImpPdfInitial(std::istream& source, C_ImpPdf** handle, std::u16string name,
                       std::unique_ptr<std::istream> owned);

    /// Whether the file may be imported here and now; the failure stays in the handle.
    void Check(C_ImpPdf& file) const;

    /// Selects a page of the file.
    void SetPgNo(C_ImpPdf& file, int page);

    /// Places the area of the selected page in the rectangle, in PDF's coordinates.
    void Do(C_ImpPdf& file, float x, float y, float width, float height);

private:
    /// A page of a file as placed with one area; each is one form XObject.
    struct ImportedPageKey {
        int page;
        PlacementArea area;
        SourceFileKey source;

        auto operator<=>(const ImportedPageKey&) const = default;
    };

    void ImportOutputIntents(C_ImpPdf& file);
    void handOverEncryptKey(C_ImpPdf& file) const;
    void handOverSharedObjects(C_ImpPdf& file);
    void WritePage(C_ImpPdf& file, ObjectRef form);
    void WriteImportedObjects(C_ImpPdf& file);
    void WriteImportedPageForm(ObjectRef form, const PlacementArea& area,
                               const std::string& resources, const std::string& contents);
    void resetGraphicsState();

    DocumentCore& core_;
    const SecurityHandler& security_;
    const Conformance& conformance_;
    const StructTree& structure_;
    OutputIntents& outputIntents_;
    ColorProfiles& profiles_;

    std::map<ImportedPageKey, ObjectRef> importedPageMap_;
    /// For each file, the new number of every object written from it, in the order of writing.
    std::map<SourceFileKey, VELLUM::Old2NewObjectVector> old2NewMap_;
};

}  // namespace inkwell
