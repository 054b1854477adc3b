// Reading the PDF values that several parts of the interpreter need.
#pragma once

#include <pagewalker/filter_chain.h>
#include <pagewalker/object.h>
#include <pagewalker/page_tree.h>

#include "common/bytes.h"
#include "common/matrix.h"
#include "platform/contentex/geometry.h"
#include "platform/contentex/limits.h"

namespace tabulon::platform {

using VELLUM::CObj;

/// The identity unless `array` holds six numbers.
inline Matrix readMatrix(const CObj& array) {
    const std::vector<double> n = array.numbers();
    return n.size() == 6 ? Matrix{n[0], n[1], n[2], n[3], n[4], n[5]} : Matrix{};
}

/// In user space, so `top` is the lower edge.
inline RectTD toRect(const VELLUM::PageBox& box) {
    return {box.llx, box.lly, box.urx, box.ury};
}

/// As much of a font, CMap, function or table as can be decoded.
inline Bytes resourceData(const CObj& stream) {
    return VELLUM::streamData(stream, {.maxDecodedSize = kMaxResourceBytes}).data;
}

/// An entry of a node or of its nearest ancestor along /Parent.
inline const CObj& inherited(const CObj& node, std::string_view key) {
    constexpr int kMaxAncestors = 64;
    const CObj* ancestor = &node;
    for (int i = 0; i < kMaxAncestors && (*ancestor)[key].isNull() && !ancestor->isNull(); ++i)
        ancestor = &(*ancestor)["Parent"];
    return (*ancestor)[key];
}

/// The resources of the content being run. Those of the page stand in for what a form lacks.
struct ResourceScope {
    const CObj* own = &CObj::null();
    const CObj* page = &CObj::null();

    const CObj& find(std::string_view category, std::string_view name) const {
        const CObj& found = (*own)[category][name];
        return found.isNull() ? (*page)[category][name] : found;
    }
};

}  // namespace tabulon::platform
