// Validating, sharing and writing shadings.
#include "inkwell/graphics/shadings.h"

namespace inkwell {
namespace {

// Places in a radial shading's Coords, which are x0 y0 r0 x1 y1 r1.
constexpr std::size_t kStartRadius = 2;
constexpr std::size_t kEndRadius = 5;

// ISO 32000-1, table 84: the widths that readers take for a mesh's flags, coordinates and
// colour components.
constexpr std::array kFlagWidths = {2, 4, 8};
constexpr std::array kCoordinateWidths = {1, 2, 4, 8, 12, 16, 24, 32};
constexpr std::array kComponentWidths = {1, 2, 4, 8, 12, 16};

void require(bool holds) {
    if (!holds) throw WriteError(PL_ERR_SHADING_PARAMETERS);
}

// A count of 0 gives an empty span, even with a null pointer. A negative count, or a null pointer
// with a count above 0, is refused before the cast to an unsigned size.
template <class Element>
std::span<const Element> countedArray(const Element* elements, int count) {
    require(count == 0 || (count > 0 && elements));
    return {elements, static_cast<std::size_t>(count)};
}

Reals copyOf(std::span<const float> values) {
    return writableReals(values, PL_ERR_SHADING_PARAMETERS);
}

// Zeros throughout mean "not given", so a box of 0 0 0 0 leaves out /BBox. NaN does not equal 0
// and therefore reaches copyOf, which refuses it.
Reals unlessAllZero(std::span<const float> values) {
    return std::ranges::all_of(values, [](float value) { return value == 0; }) ? Reals()
                                                                               : copyOf(values);
}

// Two bounds for each input: 2 values for a gradient, 4 for a function of x and y. With none the
// entry is left out.
Reals readDomain(const PL_ShadingTD& from, int inputs) {
    require(from.domainCount == 0 || from.domainCount == 2 * inputs);
    return copyOf(countedArray(from.domain, from.domainCount));
}

void readGradient(const PL_ShadingTD& from, ShadingEntry& to, PrecisionLevel precision) {
    const bool radial = from.type == PL_SHADING_RADIAL;
    // An axial shading has two points, x0 y0 x1 y1; a radial one adds a radius to each. The count
    // is settled here, before the radii are read by index.
    require(from.coordsCount == (radial ? 6 : 4));
    to.coords = copyOf(countedArray(from.coords, from.coordsCount));
    to.domain = readDomain(from, 1);
    to.extend = {from.extend[0], from.extend[1]};
    // A radius that rounding has put just below 0 passes; one further below 0 than the tolerance
    // does not.
    if (radial)
        require(std::min(to.coords[kStartRadius], to.coords[kEndRadius]) >= -precision.tolerance());
}

// Copies the data, so the caller's buffer need not last until the mesh is written. The widths are
// checked later, by checkMesh, which also needs the number of colour values.
ShadingEntry::Mesh readMesh(const PL_ShadingTD& from) {
    const auto data = countedArray(static_cast<const char*>(from.data), from.dataLength);
    // The order must match the fields of Mesh. The first four are all int, so the compiler would
    // not notice two that were swapped.
    return {from.bitsPerCoordinate,
            from.bitsPerComponent,
            from.bitsPerFlag,
            from.verticesPerRow,
            copyOf(countedArray(from.decode, from.decodeCount)),
            {data.begin(), data.end()}};
}

// Reads only what the type uses. The other members keep their defaults, so leftovers in the
// caller's record cannot make two equal shadings look different to findOrAdd.
ShadingEntry readGeometry(const PL_ShadingTD& from, PrecisionLevel precision) {
    ShadingEntry to{.type = from.type,
                    .box = unlessAllZero(PF_RectangleTD::FromApiRectangle(from.box).corners()),
                    .antiAlias = from.antiAlias != 0};
    switch (from.type) {
    case PL_SHADING_FUNCTION:
        to.domain = readDomain(from, 2);
        // Only this type gets a matrix. For the others it stays empty, and WriteMatrixEntry then
        // writes nothing.
        to.matrix = matrixOrIdentity(from.matrixGiven, from.matrix, PL_ERR_SHADING_PARAMETERS);
        break;
    case PL_SHADING_AXIAL:
    case PL_SHADING_RADIAL: readGradient(from, to, precision); break;
    case PL_SHADING_TENSOR_MESH: to.mesh = readMesh(from); break;
    default: require(false);
    }
    return to;
}

/// A reader could make nothing of a mesh whose widths it does not know, or whose Decode does not
/// give the ranges of x, y and each colour value (or the one parameter of its functions).
void checkMesh(const ShadingEntry::Mesh& mesh, int colorValues) {
    const auto oneOf = [](const auto& widths, int width) {
        return std::ranges::count(widths, width) != 0;
    };
    require(oneOf(kFlagWidths, mesh.bitsPerFlag) &&
            oneOf(kCoordinateWidths, mesh.bitsPerCoordinate) &&
            oneOf(kComponentWidths, mesh.bitsPerComponent));
    // Four values for the ranges of x and y, then two for each colour value. DeviceRGB without
    // functions needs 4 + 2 * 3 = 10, and a mesh with functions 4 + 2 * 1 = 6. The sum is done in
    // 64 bits so that it cannot overflow.
    require(std::ssize(mesh.decode) == 4 + 2 * std::int64_t{colorValues});
    require(!mesh.data.empty());
}

void writeExtend(TokenWriter& tokens, const std::array<bool, 2>& extend) {
    // Holds the array open while the values are written, and so has to live to the end of the
    // function.
    const auto ends = tokens.array();
    for (const bool extended : extend) tokens.WriteBoolean(extended);
}

void writeMeshEntries(Dictionary& dictionary, const ShadingEntry::Mesh& mesh) {
    dictionary.integer("BitsPerCoordinate", mesh.bitsPerCoordinate);
    dictionary.integer("BitsPerComponent", mesh.bitsPerComponent);
    dictionary.integer("BitsPerFlag", mesh.bitsPerFlag);
    dictionary.integer("VerticesPerRow", mesh.verticesPerRow);
    writeIfSet(dictionary, "Decode", mesh.decode);
}

}  // namespace

// Everything is read and checked before the table is touched, so a refused description leaves no
// entry. The geometry comes first because readColors checks the mesh that it stored.
int Shadings::CreateShading(const PL_ShadingTD& description) {
    ShadingEntry shading = readGeometry(description, core_.options.precision);
    readColors(description, shading);
    // Runs for a new entry only; an equal shading gets the handle it had.
    return entries_.findOrAdd(std::move(shading), [this](ShadingEntry& added) {
        functions_.markUsed(added.functions);
        if (added.colorSpace != 0) colorSpaces_.UseColorSpace(added.colorSpace);
        added.object = core_.objects.NewObjectNumber();
    });
}

void Shadings::readColors(const PL_ShadingTD& from, ShadingEntry& to) const {
    int components = ColorFamilyComponents(from.colorSpaceKind);
    // A handle takes precedence over the kind. Just one of colorSpace and deviceSpace is set, and
    // writeShading chooses between them by whether the handle is 0.
    if (from.colorSpaceHandle > 0) {
        const ColorSpaceRecord& space = colorSpaces_.GetColorSpace(from.colorSpaceHandle);
        // PDF does not allow a Pattern space as the colour space of a shading.
        require(space.kind != PL_CS_PATTERN);
        to.colorSpace = from.colorSpaceHandle;
        components = space.components;
    } else {
        require(isDeviceColorSpace(from.colorSpaceKind));
        to.deviceSpace = from.colorSpaceKind;
    }
    // One value for each component of the chosen space, hence only after that has been settled.
    to.background = unlessAllZero(countedArray(from.background, components));
    const auto functions = countedArray(from.functions, from.functionCount);
    // A mesh can carry colours at its vertices, whereas the other types get theirs from functions
    // alone.
    require(!functions.empty() || from.type == PL_SHADING_TENSOR_MESH);
    to.functions.assign(functions.begin(), functions.end());
    // With functions, each vertex holds one parameter in place of its colour components.
    if (to.type == PL_SHADING_TENSOR_MESH)
        checkMesh(to.mesh, to.functions.empty() ? components : 1);
}

// The reference is valid at once, since the number was reserved in CreateShading, but the object
// itself follows in WriteShadings.
ObjectRef Shadings::MarkShadingUsed(int handle) {
    ShadingEntry& shading = entries_.at(handle);
    shading.used = true;
    return shading.object;
}

void Shadings::WriteShadings() {
    for (const ShadingEntry& shading : entries_) {
        if (!shading.used) continue;
        // A mesh is a stream, which PDF does not allow inside an object stream, so it needs
        // another object kind than the plain dictionaries.
        const bool isStream = shading.type == PL_SHADING_TENSOR_MESH;
        core_.objects.write(isStream ? ObjectKind::Direct : ObjectKind::ColorSpace, shading.object,
                            [&] { writeShading(shading); });
    }
}

void Shadings::writeShading(const ShadingEntry& shading) {
    auto dictionary = core_.tokens.dictionary();
    dictionary.integer("ShadingType", shading.type);
    if (shading.colorSpace != 0)
        WriteColorSpaceRef(dictionary.key("ColorSpace"),
                           colorSpaces_.UseColorSpace(shading.colorSpace));
    else
        dictionary.name("ColorSpace", colorFamilyName(shading.deviceSpace));
    writeIfSet(dictionary, "Background", shading.background);
    writeIfSet(dictionary, "BBox", shading.box);
    dictionary.flagIfSet("AntiAlias", shading.antiAlias);
    writeIfSet(dictionary, "Coords", shading.coords);
    writeIfSet(dictionary, "Domain", shading.domain);
    WriteMatrixEntry(dictionary, shading.matrix);
    // Both ends false is the default in PDF, so the entry is needed only if one is true.
    if (shading.extend[0] || shading.extend[1])
        writeExtend(dictionary.key("Extend"), shading.extend);

    const std::vector<ObjectRef> functions = functions_.markUsed(shading.functions);
    // A single function is referenced directly, several as an array. A mesh without functions gets
    // no entry.
    if (functions.size() == 1) dictionary.reference("Function", functions.front());
    if (functions.size() > 1) dictionary.references("Function", functions);

    if (shading.type == PL_SHADING_TENSOR_MESH) {
        writeMeshEntries(dictionary, shading.mesh);
        // Comes last, as the dictionary must be complete before the stream's data.
        core_.streams.WriteStream(dictionary, shading.mesh.data);
    }
}

}  // namespace inkwell
