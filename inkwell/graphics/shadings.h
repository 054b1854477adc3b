// The document's shadings (ISO 32000-1, 8.7.4).
#pragma once

#include "inkwell/graphics/color_spaces.h"

namespace inkwell {

/// Members that the type does not use stay empty.
struct ShadingEntry {
    PL_ShadingTypeE type = PL_SHADING_AXIAL;
    ColorSpaceKind deviceSpace = PL_CS_NONE;
    int colorSpace = 0;  ///< A handle, in place of the device space.
    Reals background, box;
    bool antiAlias = false;
    Reals domain, matrix, coords;
    std::array<bool, 2> extend{};
    std::vector<int> functions;

    struct Mesh {
        int bitsPerCoordinate = 0, bitsPerComponent = 0, bitsPerFlag = 0, verticesPerRow = 0;
        Reals decode;
        std::string data;

        auto operator<=>(const Mesh&) const = default;
    } mesh;

    ObjectRef object;
    bool used = false;

    auto identity() const {
        return std::tie(type, deviceSpace, colorSpace, background, box, antiAlias, domain, matrix,
                        coords, extend, functions, mesh);
    }
};

class Shadings {
public:
    Shadings(DocumentCore& core, ColorSpaces& colorSpaces, Functions& functions)
        : core_(core), colorSpaces_(colorSpaces), functions_(functions) {}

    int CreateShading(const PL_ShadingTD& description);

    /// The shading's object, which is then written by WriteShadings.
    ObjectRef MarkShadingUsed(int handle);

    /// "sh"
    void paint(int handle) { core_.content.EmitShading(handle, MarkShadingUsed(handle)); }

    void WriteShadings();

private:
    void readColors(const PL_ShadingTD& from, ShadingEntry& to) const;
    void writeShading(const ShadingEntry& shading);

    DocumentCore& core_;
    ColorSpaces& colorSpaces_;
    Functions& functions_;
    SharingTable<ShadingEntry, PL_ERR_EMPTY_SHADING> entries_;
};

}  // namespace inkwell
