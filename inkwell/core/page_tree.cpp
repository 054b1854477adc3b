// Opening, closing and writing pages and page-tree nodes.
#include "inkwell/core/page_tree.h"

#include "inkwell/core/error.h"

namespace inkwell {
namespace {

// Keeps a stack of open nodes, root first, and at most one open page, and writes each as an object
// when it closes. Object numbers are taken at opening, so children and parents can refer to each
// other before either is in the file. A closing page adds itself to the innermost node, and a
// closing node adds its page count to its parent. Calls run from openRoot through nodes and pages
// to closeDownToRoot and closeRoot. Of a written page only the bleed box and height stay in
// memory, for later coordinate conversions.
constexpr float kDefaultPageWidth = 595;
constexpr float kDefaultPageHeight = 841;

/// Boxes are written when the page or the node closes: one that readers cannot hold is refused
/// when it is given, so that the page and the document stay.
void requireWritable(const PF_RectangleTD& box) {
    RequireWritableReals({box.x1, box.y1, box.x2, box.y2});
}

}  // namespace

void PageTree::RequireWritablePaper(float width, float height) {
    requireWritable({0, 0, width, height});
    // No sheet is narrower than nothing: readers would turn such a page to the left of the origin
    // or below it, away from everything drawn on it.
    if (width < 0 || height < 0) throw WriteError(PL_ERR_INVALID_PARAMETER);
}

void PageTree::openRoot(float width, float height) {
    RequireWritablePaper(width, height);
    BoxSet boxes = BoxSet::ofPaper(width, height);
    boxes.inheritFrom(BoxSet::ofPaper(kDefaultPageWidth, kDefaultPageHeight), options_.precision);
    nodes_.push_back({objects_.NewObjectNumber(), boxes, {}});
}

// An open page counts as current content, because CreatePage pushes its context; so this refuses
// nodes and pages inside a page as well as inside other content.
void PageTree::requireBetweenPages() const {
    output_.requireOpen();
    if (nodes_.empty() || content_.CurrentContext()) throw WriteError(PL_ERR_CALL_ORDER);
}

void PageTree::CreatePages() {
    requireBetweenPages();
    const ObjectRef object = objects_.NewObjectNumber();
    // The parent lists the node at once, which keeps kids in order of creation, but learns its
    // page count only when the node closes.
    nodes_.back().kids.push_back(object);
    nodes_.push_back({object, {}, {}});
}

void PageTree::ClosePages() {
    if (nodes_.empty()) throw WriteError(PL_ERR_EMPTY_POINTER);
    requireBetweenPages();
    // With only the root left this does nothing; closeRoot writes the root.
    if (nodes_.size() > 1) WritePagesNode();
}

void PageTree::closeDownToRoot() {
    // The page must go first: while its content is current, requireBetweenPages throws.
    if (page_) ClosePage(/*keepAnnotations=*/false);
    requireBetweenPages();
    while (nodes_.size() > 1) WritePagesNode();
}

ObjectRef PageTree::closeRoot() {
    // Readers open no document without pages: when every page was lost, so is the document.
    if (PageCount() == 0 && lostPage_) throw *lostPage_;
    // Copied before the call below, which removes the node from the stack.
    const ObjectRef root = nodes_.front().object;
    WritePagesNode();
    return root;
}

void PageTree::WritePagesNode() {
    // Taken off the stack before writing, so that nodes_.back() is now the parent, for both the
    // count and the Parent entry. An empty stack means that this was the root, which has no
    // parent.
    const PagesNode node = std::move(nodes_.back());
    nodes_.pop_back();
    // Counts cover all depths: a node with 3 pages closing under one that has 2 so far leaves the
    // parent at 5.
    if (!nodes_.empty()) nodes_.back().pageCount += node.pageCount;
    objects_.write(ObjectKind::Page, node.object, [&] {
        auto dictionary = tokens_.dictionary();
        dictionary.name("Type", "Pages");
        dictionary.references("Kids", node.kids);
        dictionary.integer("Count", node.pageCount);
        WriteBoxes(dictionary, node.boxes, options_);
        if (!nodes_.empty()) dictionary.reference("Parent", nodes_.back().object);
    });
    streams_.FlushObjectStreams(/*final=*/false);
}

void PageTree::CreatePage() {
    requireBetweenPages();
    // The number is asked for by index, not newly reserved, because GetPageObjectNumber may
    // already have given it out for a page that did not exist yet.
    page_.emplace(PageId{PageCount(), objects_.GetPageObjectNumber(PageCount())});
    content_.PushContentContext(page_->content);
    for (PageExtension* extension : extensions_) extension->pageBegan(page_->id);
}

void PageTree::ClosePage(bool keepAnnotations) {
    if (!page_) throw WriteError(PL_ERR_EMPTY_POINTER);
    output_.requireOpen();
    // Content begun inside the page must be ended first; otherwise the wrong context would be
    // popped in writePage.
    if (content_.CurrentContext() != &page_->content) throw WriteError(PL_ERR_CALL_ORDER);
    try {
        writePage(keepAnnotations);
    } catch (const WriteError& error) {
        // The lost page never reaches written_, so the next page takes the same index and the
        // document can go on. The error is kept for closeRoot, which throws it if no page at all
        // succeeded.
        page_.reset();
        lostPage_ = error;
        throw;
    } catch (...) {
        page_.reset();
        throw;
    }
    // Done only after writePage has succeeded, so that no node lists or counts a lost page.
    nodes_.back().kids.push_back(page_->id.object);
    ++nodes_.back().pageCount;
    // Must come before the reset, since both values are read from the open page. This also raises
    // PageCount by one.
    written_.push_back({currentBoxes().bleed, currentHeight()});
    page_.reset();
    streams_.FlushObjectStreams(/*final=*/false);
}

void PageTree::writePage(bool keepAnnotations) {
    content_.PopContentContext();
    ObjectRef contents;
    // A page without content gets no stream, and its dictionary then has no Contents entry.
    if (!page_->content.bytes.empty()) {
        contents = objects_.add(ObjectKind::Direct, [&] {
            auto dictionary = tokens_.dictionary();
            streams_.WriteStream(dictionary, page_->content.bytes);
        });
    }
    // Runs before the page's dictionary is written, so that objects made here can be referred to
    // from writePageEntries.
    for (PageExtension* extension : extensions_) extension->pageClosing(page_->id, keepAnnotations);
    objects_.write(ObjectKind::Page, page_->id.object, [&] { WritePageDictionary(contents); });
}

void PageTree::WritePageDictionary(ObjectRef contents) {
    auto page = tokens_.dictionary();
    page.name("Type", "Page");
    page.reference("Parent", nodes_.back().object);
    page_->content.resources.WriteResources(page.key("Resources"));
    writePageBoxes(page, page_->boxes, boxesOfNodes(), options_);
    if (contents) page.references("Contents", std::span(&contents, 1));
    for (PageExtension* extension : extensions_) extension->writePageEntries(page_->id, page);
}

void PageTree::setPaper(float width, float height) {
    RequireWritablePaper(width, height);
    // Replaces the whole set, so boxes given earlier by setBox or setOffset are lost.
    if (page_) page_->boxes = BoxSet::ofPaper(width, height);
}

void PageTree::setBox(PL_PageBoxModeE mode, const PF_RectangleTD& box) {
    requireWritable(box);
    if (page_) page_->boxes.SetBox(mode, box);
}

void PageTree::setOffset(PL_PageBoxModeE mode, const Margins& margins, PL_BoxObjE owner) {
    if (nodes_.empty()) throw WriteError(PL_ERR_CALL_ORDER);
    requireWritable({margins.top, margins.right, margins.bottom, margins.left});
    // Without an open page, a request for the page's boxes falls to the innermost node.
    BoxSet& boxes = owner == PL_BOXES_OF_PAGE && page_ ? page_->boxes : nodes_.back().boxes;
    // Works on a copy that is stored only after the last check, so a refused offset leaves the old
    // boxes in place.
    BoxSet offset = boxes;
    offset.inheritFrom(boxesOfNodes(), options_.precision);
    offset.setOffset(mode, margins, options_.precision);
    // The margins passed on their own, but a box combined with them can still leave the writable
    // range.
    for (const PF_RectangleTD& box :
         {offset.media, offset.crop, offset.bleed, offset.trim, offset.art})
        requireWritable(box);
    boxes = offset;
}

BoxSet PageTree::boxesOfNodes() const {
    BoxSet boxes;
    // Goes from the innermost node out to the root, so nearer boxes are taken before farther ones.
    for (auto node = nodes_.rbegin(); node != nodes_.rend(); ++node)
        boxes.inheritFrom(node->boxes, options_.precision);
    return boxes;
}

BoxSet PageTree::currentBoxes() const {
    BoxSet boxes = page_ ? page_->boxes : BoxSet();
    boxes.inheritFrom(boxesOfNodes(), options_.precision);
    return boxes;
}

// The height is y2 of the nearest media box that is not zero: the page's own, then each node's up
// to the root.
float PageTree::currentHeight() const {
    if (page_ && !page_->boxes.media.isZero(options_.precision)) return page_->boxes.media.y2;
    for (auto node = nodes_.rbegin(); node != nodes_.rend(); ++node) {
        if (!node->boxes.media.isZero(options_.precision)) return node->boxes.media.y2;
    }
    return kDefaultPageHeight;
}

const PageTree::WrittenPage* PageTree::writtenPage(int pageIndex) const {
    // Index and position in written_ agree because lost pages are not added. The pointer holds
    // only until another page is written.
    return pageIndex >= 0 && pageIndex < PageCount()
               ? &written_[static_cast<std::size_t>(pageIndex)]
               : nullptr;
}

std::optional<PF_RectangleTD> PageTree::bleedBox(int pageIndex) const {
    if (const WrittenPage* written = writtenPage(pageIndex)) return written->bleed;
    if (page_ && page_->id.index == pageIndex) return currentBoxes().bleed;
    return std::nullopt;
}

float PageTree::FlipY(float y) const {
    const ContentContext* context = content_.CurrentContext();
    if (!options_.topLeftOrigin || !context || context->kind != ContentKind::Page) return y;
    // On a page 841 high, y = 100 becomes 741; once the origin has been moved, the page height no
    // longer applies and it becomes -100.
    return content_.graphicsState()->originMoved ? -y : currentHeight() - y;
}

float PageTree::flipYOnPage(int pageIndex, float y) const {
    if (!options_.topLeftOrigin) return y;
    const WrittenPage* written = writtenPage(pageIndex);
    // A written page keeps the height it closed with, whatever the current paper is.
    return (written ? written->height : currentHeight()) - y;
}

}  // namespace inkwell
