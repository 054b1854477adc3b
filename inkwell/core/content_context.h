// A content stream being drawn, and its graphics state.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "inkwell/core/pending_path.h"
#include "inkwell/core/records.h"
#include "inkwell/core/resource_set.h"

namespace inkwell {

enum class PaintSide { Fill, Stroke };

/// What fills or strokes are painted with.
struct Paint {
    ColorSpaceRef space;
    std::array<float, 4> components{};
    int pattern = 0;  ///< The handle of the pattern in use; any other colour setting clears it.
    bool inherited = false;  ///< Not set yet, so it is whatever the placing content has.
};

/// What the content stream has been told so far, so that no setting is written twice.
/// An empty optional is a value inherited from the placing content.
struct GraphicsState {
    Paint fill;
    Paint stroke;
    std::optional<float> lineWidth = 1.0F;
    std::optional<DashPattern> dash = DashPattern();
    ObjectRef extGState;

    /// The product of the caller's matrices.
    CmTD ctm;

    /// The caller has set a matrix, so a top-left y counts down from its origin, not from the
    /// page's top.
    bool originMoved = false;

    Paint& paint(PaintSide side) { return side == PaintSide::Fill ? fill : stroke; }
};

enum class ContentKind { Page, Form, Pattern, Appearance };

enum class ContentState { PageLevel, TextObject, PathObject, InlineImage };

/// Its owner keeps it in place between ContentWriter::PushContentContext and PopContentContext, and
/// afterwards writes `bytes` and `resources` into an object.
struct ContentContext {
    explicit ContentContext(ContentKind contentKind) : kind(contentKind) {}

    ContentKind kind;
    std::string bytes;
    ResourceSet resources;

    // The rest is ContentWriter's, and starts afresh each time the context is pushed.
    std::uint64_t serial = 0;  ///< Tells this drawing from every other in the document.
    ContentState state = ContentState::PageLevel;
    std::deque<GraphicsState> graphicsStates;
    std::vector<std::size_t>
        markedContent;  ///< For each open sequence, the depth of states at its start.
    PendingPath path;
    bool flushingText = false;
};

}  // namespace inkwell
