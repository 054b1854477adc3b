// Pages and the tree of nodes above them. Each is written, and forgotten, when it is closed.
#pragma once

#include <optional>
#include <vector>

#include "inkwell/core/box_set.h"
#include "inkwell/core/content_writer.h"
#include "inkwell/core/object_writer.h"
#include "inkwell/core/stream_writer.h"

namespace inkwell {

struct PageId {
    int index;  ///< From 0.
    ObjectRef object;
};

/// Something that adds to pages, such as their annotations or their place in the structure tree.
class PageExtension {
public:
    virtual ~PageExtension() = default;

    virtual void pageBegan(const PageId& /*page*/) {}

    /// The content is complete and the page still counts as open: the time to write its other
    /// objects.
    virtual void pageClosing(const PageId& /*page*/, bool /*keepAnnotations*/) {}

    virtual void writePageEntries(const PageId& /*page*/, Dictionary& /*dictionary*/) {}
};

class PageTree {
public:
    PageTree(OutputFile& output, TokenWriter& tokens, ObjectWriter& objects, StreamWriter& streams,
             ContentWriter& content, const DocumentOptions& options)
        : output_(output),
          tokens_(tokens),
          objects_(objects),
          streams_(streams),
          content_(content),
          options_(options) {}

    void addExtension(PageExtension& extension) { extensions_.push_back(&extension); }

    // Nodes

    /// PL_ERR_INVALID_PARAMETER for a paper size that readers cannot hold, or a negative one.
    static void RequireWritablePaper(float width, float height);
    void openRoot(float width, float height);
    void CreatePages();

    /// Leaves the root open.
    void ClosePages();

    /// Closes the open page and every node but the root.
    void closeDownToRoot();

    /// Writes the root, after closeDownToRoot, and gives its object.
    ObjectRef closeRoot();

    // Pages

    void CreatePage();
    void ClosePage(bool keepAnnotations);

    std::optional<PageId> openPage() const {
        return page_ ? std::optional(page_->id) : std::nullopt;
    }

    /// Pages written so far, which is also the index of the open page or of the next one.
    int PageCount() const { return static_cast<int>(written_.size()); }

    // Boxes. The first two do nothing without an open page.

    void setPaper(float width, float height);
    void setBox(PL_PageBoxModeE mode, const PF_RectangleTD& box);
    void setOffset(PL_PageBoxModeE mode, const Margins& margins, PL_BoxObjE owner);

    /// Of a written page or the open one.
    std::optional<PF_RectangleTD> bleedBox(int pageIndex) const;

    // The caller's coordinates. Both change nothing unless their origin is at the top left.

    /// PDF's y for a position in the current content.
    float FlipY(float y) const;

    /// PDF's y for a position on a page, whatever is being drawn. A page that does not exist yet is
    /// taken to be as high as the current one.
    float flipYOnPage(int pageIndex, float y) const;

private:
    struct PagesNode {
        ObjectRef object;
        BoxSet boxes;
        std::vector<ObjectRef> kids;
        int pageCount = 0;
    };

    struct OpenPage {
        explicit OpenPage(PageId pageId) : id(pageId) {}

        PageId id;
        BoxSet boxes;
        ContentContext content{ContentKind::Page};
    };

    struct WrittenPage {
        PF_RectangleTD bleed;
        float height;
    };

    void requireBetweenPages() const;
    void WritePagesNode();
    void writePage(bool keepAnnotations);
    void WritePageDictionary(ObjectRef contents);
    BoxSet boxesOfNodes() const;
    BoxSet currentBoxes() const;
    float currentHeight() const;
    const WrittenPage* writtenPage(int pageIndex) const;

    OutputFile& output_;
    TokenWriter& tokens_;
    ObjectWriter& objects_;
    StreamWriter& streams_;
    ContentWriter& content_;
    const DocumentOptions& options_;
    std::vector<PageExtension*> extensions_;
    std::vector<PagesNode> nodes_;  ///< From the root down to the current node.
    std::optional<OpenPage> page_;
    std::vector<WrittenPage> written_;
    /// The failure of the last page that could not be written.
    std::optional<WriteError> lostPage_;
};

}  // namespace inkwell
