// The pages of a document, in order, with the attributes they inherit.
#pragma once

#include <optional>
#include <vector>

#include <pagewalker/filters.h>
#include <pagewalker/object.h>
#include <tabulon/export.h>

namespace VELLUM {

/// A rectangle in default user space.
struct PageBox {
    float llx = 0;
    float lly = 0;
    float urx = 0;
    float ury = 0;

    float width() const { return urx - llx; }
    float height() const { return ury - lly; }
    bool operator==(const PageBox&) const = default;
};

/// An array of four numbers as a box with its corners in order.
TABULON_API std::optional<PageBox> readBox(const CObj& array);

/// The overlap of two boxes; its width or height is negative when they have none.
TABULON_API PageBox intersectBox(const PageBox& a, const PageBox& b);

/// One page. Its pointers are never null and live as long as the document.
struct TABULON_API pageRecord {
    CObjRef reference;  ///< Number 0 for a page written directly into its parent's /Kids.
    const CObj* dictionary = &CObj::null();
    const CObj* resources = &CObj::null();  ///< Its own or the nearest ancestor's.
    std::optional<PageBox> mediaBox;
    std::optional<PageBox> cropBox;
    std::optional<PageBox> bleedBox;
    std::optional<PageBox> trimBox;
    std::optional<PageBox> artBox;
    int rotate = 0;  ///< As written, so not always in 0..359.

    /// How the data of a stream without filters is given: bare, or with a line feed before and
    /// after it, as it stands between its keywords.
    enum class PlainStreams { Bare, Framed };

    /// The page's content streams, decoded, each followed by a carriage return. A damaged or
    /// missing stream gives what it has and the others still come; the result is the first failure.
    Decoded contents(std::size_t maxDecodedSize = kDefaultMaxDecodedSize,
                     PlainStreams plain = PlainStreams::Bare) const;
};

/// Pages that the tree lists but that could not be read, such as those past the end of a file cut
/// short: `count` of them from the document's page `first` (1 is the first), where the pages that
/// were read and the runs before it add up to `first - 1`.
struct LostPages {
    std::size_t first = 1;
    std::size_t count = 1;
    bool operator==(const LostPages&) const = default;
};

/// The result of walking a page tree depth-first.
struct CPages {
    static constexpr std::size_t kMaxPages = std::size_t{1} << 20;

    std::vector<pageRecord> pages;
    /// In order. How many pages a kid that cannot be read stood for comes from the /Count of its
    /// parent, and is 1 where that does not tell.
    std::vector<LostPages> lost;
    /// A node was unreadable, not part of a page tree, in a cycle or beyond the limit, so pages
    /// may be missing.
    bool damaged = false;
    /// A node without the right /Type was recognised by its entries.
    bool untyped = false;
    /// No page tree that tells how many pages there are led to them: they were found one by one
    /// in the file, so those that it lacks, as past the end of one cut short, are not known.
    bool unlisted = false;
};

/// Walks the tree under a catalog's /Pages entry, which may be a reference.
TABULON_API CPages walkPageTree(const CObj& root);

}  // namespace VELLUM
