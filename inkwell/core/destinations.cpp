// Destination arrays (ISO 32000-1, 12.3.2) and their name tree.
#include "inkwell/core/destinations.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <span>

#include "common/unicode.h"
#include "inkwell/core/error.h"

namespace inkwell {
namespace {

// Resolves destinations when they are given and writes them as arrays, directly or behind a tree
// of names. LoadDestination settles the page, flips vertical positions and refuses values that
// cannot be written, so WriteDestinationArray does no checking of its own. SetNames stores each
// named destination as an object and keeps its reference in names_. WriteNamesDictionary turns
// that map into a root with leaves of up to 64 names, so names set after it has run are not in the
// tree.
constexpr std::ptrdiff_t kNamesPerLeaf = 64;

// The count says how many of left, top, right and bottom, from the front, follow the name. XYZ has
// no row because its values may be null.
struct FitKind {
    PL_DestTypeE kind;
    std::string_view name;
    std::size_t values;
};

constexpr FitKind kFitKinds[] = {
    {PL_DEST_FIT, "Fit", 0},      {PL_DEST_FIT_H, "FitH", 1}, {PL_DEST_FIT_V, "FitV", 1},
    {PL_DEST_FIT_R, "FitR", 4},   {PL_DEST_FIT_B, "FitB", 0}, {PL_DEST_FIT_BH, "FitBH", 1},
    {PL_DEST_FIT_BV, "FitBV", 1},
};

const FitKind& fitKindOf(PL_DestTypeE kind) {
    const auto* found = std::ranges::find(kFitKinds, kind, &FitKind::kind);
    // An unlisted kind becomes Fit, with no values.
    return found == std::end(kFitKinds) ? kFitKinds[0] : *found;
}

// Returns pointers into view, so that LoadDestination can change the positions in place. FitH and
// FitBH keep theirs in left, the first value written; an unset XYZ top is passed over and so stays
// unset.
std::vector<float*> verticalPositionsOf(PL_DestTD& view) {
    if (view.kind == PL_DEST_XYZ && view.top != PL_DEST_UNSET) return {&view.top};
    if (view.kind == PL_DEST_FIT_H || view.kind == PL_DEST_FIT_BH) return {&view.left};
    if (view.kind == PL_DEST_FIT_R) return {&view.top, &view.bottom};
    return {};
}

/// Whether readers can hold the values that the array of the destination writes.
bool isWritable(const PL_DestTD& view) {
    if (view.kind == PL_DEST_XYZ) {
        // For XYZ, right is the zoom. Unset values pass because they are written as null.
        return std::ranges::all_of(std::array{view.left, view.top, view.right}, [](float value) {
            return value == PL_DEST_UNSET || IsWritableReal(value);
        });
    }
    const std::array values = {view.left, view.top, view.right, view.bottom};
    // Only values that get written count: left alone for FitH, none for Fit.
    return std::ranges::all_of(std::span(values).first(fitKindOf(view.kind).values),
                               IsWritableReal);
}

}  // namespace

int Destinations::currentPage() const {
    const auto open = pages_.openPage();
    return open ? open->index + 1 : annotationPage_;
}

PF_DestTD Destinations::LoadDestination(const PL_DestTD& destination, bool remote) {
    PF_DestTD loaded{destination, {}};
    PL_DestTD& view = loaded.view;
    // With the page at index 4 open, a local 0 becomes 5, while a remote 0 or a negative number
    // becomes 1.
    view.page = std::max(view.page == 0 && !remote ? currentPage() : view.page, 1);
    if (!remote) loaded.pageObject = objects_.GetPageObjectNumber(view.page - 1);
    // The height of another file's page is unknown; the current one's is the best guess.
    const int measuredPage = remote ? pages_.PageCount() : view.page - 1;
    for (float* y : verticalPositionsOf(view)) *y = pages_.flipYOnPage(measuredPage, *y);
    // The array is written with the link, the outline item or the action that goes there, when
    // the page or the document closes: a place that readers cannot hold is refused now.
    if (!isWritable(view)) throw WriteError(PL_ERR_INVALID_PARAMETER);
    return loaded;
}

void Destinations::WriteDestinationArray(const PF_DestTD& destination) {
    const PL_DestTD& view = destination.view;
    const auto array = tokens_.array();
    if (destination.pageObject) {
        tokens_.WriteReference(destination.pageObject);
    } else {
        // Without a page object the zero-based index is written: page 3 gives 2.
        tokens_.WriteInteger(view.page - 1);
    }
    if (view.kind == PL_DEST_XYZ) {
        tokens_.WriteName("XYZ");
        writeXyzValues(view);
        return;
    }
    const FitKind& fit = fitKindOf(view.kind);
    const std::array values = {view.left, view.top, view.right, view.bottom};
    tokens_.WriteName(fit.name);
    for (const float value : std::span(values).first(fit.values)) tokens_.WriteReal(value);
}

void Destinations::writeXyzValues(const PL_DestTD& view) {
    // A zoom of 0 means the same as null: left 72, top unset and zoom 0 give 72 null null.
    const float zoom = options_.precision.isZero(view.right) ? PL_DEST_UNSET : view.right;
    for (const float value : {view.left, view.top, zoom}) {
        if (value == PL_DEST_UNSET) {
            tokens_.WriteToken("null");
        } else {
            tokens_.WriteReal(value);
        }
    }
}

void Destinations::SetNames(const std::string& name, const PL_DestTD& destination) {
    if (names_.contains(name))
        throw WriteError(PL_ERR_DUPLICATE_NAME, tabulon::toUtf16(name) + u'.');
    // Loaded before the object is begun, so a refused destination leaves neither an object nor a
    // name.
    const PF_DestTD loaded = LoadDestination(destination);
    // The right side is evaluated first, so if add throws, names_ gains no empty entry.
    names_[name] = objects_.add(ObjectKind::Destination, [&] {
        auto dictionary = tokens_.dictionary();
        dictionary.key("D");
        WriteDestinationArray(loaded);
    });
}

void Destinations::WriteNamesDictionary(Dictionary& catalog) {
    if (names_.empty()) return;
    catalog.reference("Names", objects_.add(ObjectKind::Catalog, [&] {
        tokens_.dictionary().reference("Dests",
                                       objects_.add(ObjectKind::Catalog, [&] { WriteNameTree(); }));
    }));
}

void Destinations::WriteNameTree() {
    std::vector<ObjectRef> leaves;
    for (auto first = names_.cbegin(); first != names_.cend();) {
        // Stops at the end of the map: 150 names make leaves of 64, 64 and 22.
        const auto end = std::ranges::next(first, kNamesPerLeaf, names_.cend());
        leaves.push_back(
            objects_.add(ObjectKind::Destination, [&] { WriteNameTreeLeaf(first, end); }));
        first = end;
    }
    tokens_.dictionary().references("Kids", leaves);
}

// The range must not be empty, since both limits are read from it. Entries are written as they
// come, so names_ has to iterate in the sorted order that a name tree requires.
void Destinations::WriteNameTreeLeaf(NameMap::const_iterator first, NameMap::const_iterator end) {
    auto leaf = tokens_.dictionary();
    {
        const auto limits = leaf.array("Limits");
        tokens_.WriteString(first->first);
        tokens_.WriteString(std::prev(end)->first);
    }
    const auto names = leaf.array("Names");
    for (auto entry = first; entry != end; ++entry) {
        tokens_.WriteString(entry->first);
        tokens_.WriteReference(entry->second);
    }
}

}  // namespace inkwell
