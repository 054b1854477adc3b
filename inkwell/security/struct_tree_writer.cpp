// The objects of the structure tree (ISO 32000-1, 14.7).
#include "inkwell/security/struct_tree_writer.h"

#include <algorithm>
#include <iterator>

#include "inkwell/core/name_table.h"

namespace inkwell {
namespace {

// clang-format off
constexpr std::string_view kStructureNames[] = {
    "Document", "Part", "Art", "Sect", "Div", "BlockQuote", "Caption", "TOC", "TOCI", "Index",
    "NonStruct", "Private", "P", "H", "H1", "H2", "H3", "H4", "H5", "H6", "L", "LI", "Lbl", "LBody",
    "Table", "TR", "TH", "TD", "THead", "TBody", "TFoot", "Span", "Quote", "Note", "Reference",
    "BibEntry", "Code", "Link", "Annot", "Ruby", "Warichu", "RB", "RT", "RP", "WT", "WP", "Figure",
    "Formula", "Form",
};
// clang-format on
static_assert(std::size(kStructureNames) == PL_ST_FORM + 1);

// Turns the records into objects, starting from the root and passing the reference of each part up
// to the dictionary that names it. Bodies are written through the shared token writer, some of
// them while the root's dictionary is still open. The elements already have object numbers from
// when they were begun, so kids and parents can refer to each other in either order.
class StructTreeWriter {
public:
    StructTreeWriter(DocumentCore& core, const Structure& structure)
        : tokens_(core.tokens), objects_(core.objects), structure_(structure) {}

    void WriteStructTreeRoot(ObjectRef self) {
        auto root = tokens_.dictionary();
        root.name("Type", "StructTreeRoot");
        // The object that elements without a parent name as theirs. If no element is of type
        // Document, one is made: it becomes the root's only kid and takes all parentless elements
        // below it. Otherwise they hang from the root itself.
        const ObjectRef top =
            structure_.hasDocumentElement ? self : add([&] { writeAutomaticDocument(self); });
        writeOneOrMany(root, "K",
                       structure_.hasDocumentElement ? topLevelElements() : std::vector{top});
        root.reference("ClassMap", add([&] { structure_.attributes.writeClassMap(); }));
        for (const StructElement& element : structure_.elements) {
            // Pseudo elements have no object. They live only in the content and leave no trace in
            // the tree.
            if (element.object)
                objects_.write(ObjectKind::Catalog, element.object,
                               [&] { writeElement(element, top); });
        }
        root.reference("ParentTree", add([&] { writeParentTree(); }));
        // Keys are positions in parentTree, so its size is the first free one, even when some
        // entries were withdrawn.
        root.integer("ParentTreeNextKey", std::ssize(structure_.parentTree));
        // An empty map is enough, since the names in kStructureNames are standard structure types
        // and need no mapping.
        root.reference("RoleMap", add([&] { tokens_.dictionary().close(); }));
    }

private:
    template <class WriteBody>
    ObjectRef add(WriteBody writeBody) {
        return objects_.add(ObjectKind::Catalog, writeBody);
    }

    // Gives the elements in the order they were begun. Both tests are needed, because a pseudo
    // element begun with nothing active has parent 0 too.
    std::vector<ObjectRef> topLevelElements() const {
        std::vector<ObjectRef> topLevel;
        for (const StructElement& element : structure_.elements) {
            if (element.object && element.parent == 0) topLevel.push_back(element.object);
        }
        return topLevel;
    }

    void writeAutomaticDocument(ObjectRef root) {
        auto document = tokens_.dictionary();
        // The entry is left out when the document has no elements at all.
        if (const auto kids = topLevelElements(); !kids.empty()) document.references("K", kids);
        document.reference("P", root);
        document.name("S", "Document");
    }

    void writeElement(const StructElement& element, ObjectRef top) {
        auto dictionary = tokens_.dictionary();
        dictionary.name("Type", "StructElem");
        // The type serves as an index into the names. Pseudo types lie beyond the end of that
        // table, but they have no object and so do not get here.
        dictionary.name("S", nameAt(kStructureNames, element.type));
        // The page passed here must be the one written as Pg below, because a bare MCID is read as
        // belonging to that page.
        writeOneOrMany(dictionary, "K", kidsToWrite(element), element.page);
        dictionary.reference(
            "P", element.parent == 0 ? top : structure_.elements[element.parent - 1].object);
        // Handles count from 1, hence the subtraction for the parent above. That parent is always
        // a real element, so it has an object to refer to.
        writeOneOrMany(dictionary, "A", element.attributes);
        dictionary.referenceIfSet("Pg", element.page);
        dictionary.stringIfSet("Lang", element.language);
        dictionary.textIfSet("T", element.title);
        dictionary.textIfSet("Alt", element.alternateText);
        dictionary.textIfSet("ActualText", element.actualText);
        dictionary.textIfSet("E", element.expansion);
    }

    std::vector<StructKid> kidsToWrite(const StructElement& element) const {
        std::vector<StructKid> kids;
        // Drops annotations and widgets that withdrawKid took back, which it marks by emptying
        // their parent tree entry. This happens before the kids are counted: of two kids with one
        // withdrawn, the other is written as a single value without an array.
        std::ranges::copy_if(element.kids, std::back_inserter(kids), [&](const StructKid& kid) {
            const auto* object = std::get_if<ObjectKid>(&kid);
            return !object ||
                   std::get<ObjectRef>(
                       structure_.parentTree[static_cast<std::size_t>(object->parentTreeKey)]);
        });
        return kids;
    }

    /// Nothing for no values, the value itself for one, else an array.
    template <class Value, class... Context>
    void writeOneOrMany(Dictionary& dictionary, std::string_view key,
                        const std::vector<Value>& values, Context... context) {
        if (values.empty()) return;
        dictionary.key(key);
        if (values.size() == 1) {
            writeValue(values.front(), context...);
            return;
        }
        // The array stays open for as long as this object lives, so it must outlast the loop.
        const auto brackets = tokens_.array();
        for (const Value& value : values) writeValue(value, context...);
    }

    void writeValue(ObjectRef object) { tokens_.WriteReference(object); }

    // Marked content on the element's own page is just its number. An element begun on one page
    // with MCID 0 there and MCID 4 on the next writes 0 for the first and a dictionary with Pg and
    // 4 for the second. An element begun with no page open needs the dictionary for all its marked
    // content.
    void writeValue(const StructKid& kid, ObjectRef elementPage) {
        if (const auto* child = std::get_if<ChildElementKid>(&kid)) {
            tokens_.WriteReference(child->element);
        } else if (const auto* object = std::get_if<ObjectKid>(&kid)) {
            auto reference = tokens_.dictionary();
            reference.name("Type", "OBJR");
            reference.reference("Pg", object->page);
            reference.reference("Obj", object->object);
        } else if (const auto& content = std::get<MarkedContentKid>(kid);
                   content.page != elementPage) {
            auto reference = tokens_.dictionary();
            reference.name("Type", "MCR");
            reference.reference("Pg", content.page);
            reference.integer("MCID", content.mcid);
        } else {
            tokens_.WriteInteger(content.mcid);
        }
    }

    void writeParentTree() {
        auto tree = tokens_.dictionary();
        const auto pairs = tree.array("Nums");
        // Going through the positions gives the ascending keys that a number tree requires.
        for (std::size_t key = 0; key < structure_.parentTree.size(); ++key) {
            const ParentTreeEntry& entry = structure_.parentTree[key];
            const auto* owners = std::get_if<PageOwners>(&entry);
            const ObjectRef value =
                owners ? add([&] { writePageOwners(*owners); }) : std::get<ObjectRef>(entry);
            // A withdrawn kid leaves a gap and does not shift the others: a page at 0, a withdrawn
            // kid at 1 and an annotation at 2 give the keys 0 and 2. A page without marked content
            // still gets its entry, with an empty array.
            if (!value) continue;
            tokens_.WriteInteger(static_cast<std::int64_t>(key));
            tokens_.WriteReference(value);
        }
    }

    void writePageOwners(const PageOwners& owners) {
        // A reader looks up the owner by using the MCID as the index, so no owner may be skipped
        // or reordered.
        const auto array = tokens_.array();
        for (const ObjectRef owner : owners) tokens_.WriteReference(owner);
    }

    TokenWriter& tokens_;
    ObjectWriter& objects_;
    // Refers to the caller's structure, which in turn refers to the live tree. The writer must not
    // outlive that call.
    const Structure& structure_;
};

}  // namespace

void writeStructure(DocumentCore& core, const Structure& structure, Dictionary& catalog) {
    catalog.reference("MarkInfo", core.objects.add(ObjectKind::Catalog, [&] {
        core.tokens.dictionary().boolean("Marked", true);
    }));
    // The number is taken before the body is written, because objects below the root name it as
    // their parent.
    const ObjectRef root = core.objects.NewObjectNumber();
    core.objects.write(ObjectKind::Catalog, root,
                       [&] { StructTreeWriter(core, structure).WriteStructTreeRoot(root); });
    catalog.reference("StructTreeRoot", root);
}

}  // namespace inkwell
