// Beginning and ending structure elements and their marked content.
#include "inkwell/security/struct_tree.h"

#include "inkwell/core/text_value.h"
#include "inkwell/security/marked_content.h"
#include "inkwell/security/struct_tree_writer.h"

namespace inkwell {
namespace {

// Tagging calls are kept as records in elements_, and the tree is written only with the catalog,
// when the constructor's callback hands the records to writeStructure. New elements go under
// active_ unless the caller names a parent. Marked content is recorded in both directions at once:
// openSequence gives the element a kid with an MCID and enters the element in the page's owner
// list in parentTree_. That list is made by pageBegan, which must therefore have run before a real
// element opens a sequence.
constexpr const char* kDefaultLanguage = "EN";

}  // namespace

// The callback keeps this pointer, so the tree must stay at its address until the catalog is
// written. TaggedPdfMode is read at that time, not here.
StructTree::StructTree(DocumentCore& core) : attributes(core), core_(core) {
    core.pages.addExtension(*this);
    core.catalog.addEntries([this](Dictionary& catalog) {
        if (core_.options.TaggedPdfMode)
            writeStructure(core_, {elements_, parentTree_, attributes, documentTypeSeen_}, catalog);
    });
}

bool StructTree::acceptsTags() const {
    if (!core_.options.TaggedPdfMode && !(TaggedPdfOption & PL_TAGGED_IGNORE))
        throw WriteError(PL_ERR_TAG_MODE_OFF);
    return core_.options.TaggedPdfMode;
}

// Handles count from 1: with three elements, 3 gives elements_[2], while 0 and 4 give null. The
// pointer stays good when elements are added, because a deque does not move its elements when it
// grows at the end.
StructElement* StructTree::find(unsigned handle) {
    return handle == 0 || handle > elements_.size() ? nullptr : &elements_[handle - 1];
}

StructElement& StructTree::require(unsigned handle) {
    StructElement* element = find(handle);
    if (!element) throw WriteError(PL_ERR_TAG_NO_ELEMENT);
    return *element;
}

// One step up is enough, because a pseudo element's parent is never itself pseudo: parentFor gives
// it active_, which only real elements can become. An unknown handle comes back unchanged.
unsigned StructTree::nearestRealElement(unsigned handle) {
    const StructElement* element = find(handle);
    return element && isPseudo(element->type) ? element->parent : handle;
}

// A pseudo element ignores the parent in its description and takes the active one. If the named
// parent is pseudo, the new element goes under that one's real parent instead.
unsigned StructTree::parentFor(const PL_MK_StdElemTD& description) {
    if (description.parent == 0 || isPseudo(description.type)) return active_;
    require(description.parent);
    return nearestRealElement(description.parent);
}

// The parent tree can lead only from a page's own content back to an element.
void StructTree::requireMarkable(StructType type) const {
    const ContentContext& content = core_.content.requireContext();
    // A pseudo element gets no MCID and no place in the parent tree, so it may mark content of
    // another kind too.
    if (!isPseudo(type) && content.kind != ContentKind::Page) throw WriteError(PL_ERR_CALL_ORDER);
}

unsigned StructTree::BgnMKContent(const PL_MK_StdElemTD& description,
                                  std::span<const unsigned> attributeHandles) {
    validate(description);
    const bool pseudo = isPseudo(description.type);
    const bool marks = description.markContent || pseudo;
    // parentFor and requireMarkable can throw, so they come before the element is added: a call
    // they refuse leaves no record and does not change active_.
    const unsigned parent = parentFor(description);
    if (marks) requireMarkable(description.type);

    StructElement& element = elements_.emplace_back(StructElement{
        .type = description.type,
        .object = pseudo ? ObjectRef() : core_.objects.NewObjectNumber(),
        .parent = parent,
        .page = core_.pages.openPage().value_or(PageId{}).object,
        .attributes = attributes.use(attributeHandles),
        .title = UnicodeFromWide(description.title),
        .alternateText = UnicodeFromWide(description.alternateText),
        .expansion = UnicodeFromWide(description.expansion),
        .actualText = UnicodeFromWide(description.actualText),
        .language = description.language ? description.language : kDefaultLanguage,
        .artifact = description.artifact,
        .ownsSequence = marks,
    });
    const auto handle = static_cast<unsigned>(elements_.size());
    if (!pseudo) {
        documentTypeSeen_ |= element.type == PL_ST_DOCUMENT;
        active_ = handle;
        // The kid is entered at the beginning, so kids stand in the order in which they were
        // begun. The count keeps the parent from being ended before this child. With parent 0
        // there is nothing to update; the writer finds such elements by that 0.
        if (StructElement* above = find(parent)) {
            above->kids.emplace_back(ChildElementKid{element.object});
            ++above->openChildren;
        }
    }
    if (marks) openSequence(element);
    return handle;
}

void StructTree::EndMKContent(unsigned handle) {
    StructElement& element = require(handle);
    if (element.ended || element.openChildren > 0) throw WriteError(PL_ERR_TAG_CROSSED);
    // An owned sequence may already have been ended through EndMKContentLeaf, and then there is
    // none left to close.
    if (element.ownsSequence && !element.openSequences.empty()) closeSequence(element);
    element.ended = true;
    if (isPseudo(element.type)) return;
    // The parent becomes active, not whatever was active before. If 4 was begun under 2 by handle
    // while 3 was active, ending 4 makes 2 active.
    active_ = element.parent;
    if (StructElement* above = find(element.parent)) --above->openChildren;
}

// Gives an existing element one more sequence with an MCID of its own, so one element can own
// several pieces of content, also on different pages.
void StructTree::BgnMKContentLeaf(unsigned handle) {
    StructElement& element = require(handle);
    requireMarkable(element.type);
    openSequence(element);
}

void StructTree::EndMKContentLeaf(unsigned handle) {
    StructElement& element = require(handle);
    if (element.openSequences.empty()) throw WriteError(PL_ERR_TAG_CROSSED);
    closeSequence(element);
}

void StructTree::ActivateMKElement(unsigned handle) {
    const StructElement& element = require(handle);
    if (isPseudo(element.type)) throw WriteError(PL_ERR_TAG_PSEUDO_ELEMENT);
    if (element.ended) throw WriteError(PL_ERR_TAG_ELEMENT_ENDED);
    active_ = handle;
}

void StructTree::openSequence(StructElement& element) {
    if (isPseudo(element.type)) {
        beginPseudoSequence(core_.content, element);
    } else {
        auto& owners = std::get<PageOwners>(parentTree_[pageKey_]);
        // The MCID is the position that the owner is about to take: with two owners on the page it
        // is 2, and owners[2] becomes this element. It has to be read before the push.
        const auto mcid = static_cast<int>(owners.size());
        beginIdentifiedSequence(core_.content, element.type, mcid);
        owners.push_back(element.object);
        element.kids.emplace_back(MarkedContentKid{mcid, core_.pages.openPage()->object});
    }
    // The serial tells closeSequence in which content the sequence was begun.
    element.openSequences.push_back(core_.content.requireContext().serial);
}

// A sequence whose content has ended was closed along with it.
void StructTree::closeSequence(StructElement& element) {
    const std::uint64_t serial = element.openSequences.back();
    if (core_.content.isBeingDrawn(serial)) {
        // The end operator goes into the current content, so it may be emitted only if that is
        // where the sequence began. The throw leaves the sequence listed as open.
        if (core_.content.CurrentContext()->serial != serial) throw WriteError(PL_ERR_TAG_CROSSED);
        core_.content.EmitEndMarkedContent();
    }
    element.openSequences.pop_back();
}

std::optional<int> StructTree::AddKid(unsigned handle, ObjectRef object, int pageIndex) {
    StructElement* owner = find(nearestRealElement(handle == 0 ? active_ : handle));
    if (!core_.options.TaggedPdfMode || !owner) return std::nullopt;
    // Pages and annotations share one row of keys. With five entries the new kid gets key 5, and
    // the entry added below takes that position. Entries are never removed, so a key stays valid.
    const auto key = static_cast<int>(parentTree_.size());
    owner->kids.emplace_back(ObjectKid{object, core_.objects.GetPageObjectNumber(pageIndex), key});
    parentTree_.emplace_back(owner->object);
    return key;
}

void StructTree::pageBegan(const PageId& /*page*/) {
    pageKey_ = parentTree_.size();
    parentTree_.emplace_back(PageOwners());
    // The active element can be an ended one if a child was begun under it by handle and then
    // ended. Later elements without a named parent then start at the top again.
    if (const StructElement* active = find(active_); active && active->ended) active_ = 0;
}

void StructTree::writePageEntries(const PageId& /*page*/, Dictionary& dictionary) {
    if (!core_.options.TaggedPdfMode) return;
    dictionary.name("Tabs", "S");
    // The key under which the parent tree lists this page's owners. It is that of the latest page
    // begun, so this has to run before the next pageBegan.
    dictionary.integer("StructParents", static_cast<std::int64_t>(pageKey_));
}

}  // namespace inkwell
