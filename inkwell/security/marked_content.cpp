// Marked-content tags and property lists (ISO 32000-1, 14.6 and 14.8.2).
#include "inkwell/security/marked_content.h"

#include "inkwell/core/name_table.h"

namespace inkwell {
namespace {

// Begins marked-content sequences of two kinds: those tied to the structure by an MCID, and those
// without one, for artifacts, reversed characters and replacement text. The tags and names come
// from the element's type and the tables here, and nothing here ends a sequence. An artifact's
// type selects a name by its position in this table, which is why validate tests its range.
constexpr std::string_view kArtifactTypes[] = {"Pagination", "Layout", "Page"};

// The edges are bits that can be combined. Top and left together give an array of Top and Left, in
// the order of this table.
constexpr std::pair<PL_MK_EdgeE, std::string_view> kEdges[] = {
    {PL_EDGE_TOP, "Top"},
    {PL_EDGE_BOTTOM, "Bottom"},
    {PL_EDGE_LEFT, "Left"},
    {PL_EDGE_RIGHT, "Right"},
};

// Relies on the order of the enumeration: the types from PL_ST_SPAN to PL_ST_WP share Span, and
// whatever is not matched gets P.
std::string_view tagOf(StructType type) {
    if (type == PL_ST_LINK) return "Link";
    if (type == PL_ST_FIGURE) return "Figure";
    return type >= PL_ST_SPAN && type <= PL_ST_WP ? "Span" : "P";
}

void writeArtifactProperties(Dictionary& properties, const PL_MK_ArtifactTD& artifact) {
    // The flag with no edge bits set would produce an empty array, so both are tested.
    if ((artifact.flags & PL_ARTIFACT_HAS_ATTACHED) && artifact.attached != 0) {
        TokenWriter& tokens = properties.key("Attached");
        const auto edges = tokens.array();
        for (const auto& [bit, name] : kEdges) {
            if (artifact.attached & bit) tokens.WriteName(name);
        }
    }
    if (artifact.flags & PL_ARTIFACT_HAS_TYPE)
        properties.name("Type", nameAt(kArtifactTypes, artifact.type));
    if (artifact.flags & PL_ARTIFACT_HAS_BBOX)
        properties.rectangle("BBox", PF_RectangleTD::FromApiRectangle(artifact.boundingBox));
}

}  // namespace

void validate(const PL_MK_StdElemTD& description) {
    const PL_MK_ArtifactTD& artifact = description.artifact;
    // The artifact type is read only when its flag is set, so an unflagged one may hold any value.
    const bool typedArtifact =
        description.type == PL_ST_ARTIFACT && (artifact.flags & PL_ARTIFACT_HAS_TYPE);
    const bool known =
        description.type >= PL_ST_DOCUMENT && description.type <= PL_ST_REVERSED_CHARS &&
        (!typedArtifact ||
         (artifact.type >= PL_ARTIFACT_PAGINATION && artifact.type <= PL_ARTIFACT_PAGE));
    if (!known) throw WriteError(PL_ERR_INVALID_PARAMETER);
}

void beginIdentifiedSequence(ContentWriter& content, StructType type, int mcid) {
    content.EmitBeginMarkedContent(
        tagOf(type), [&](Dictionary& properties) { properties.integer("MCID", mcid); });
}

// The type is tested only for the first two kinds; any other element is written as an artifact, so
// callers must not pass ordinary structure types.
void beginPseudoSequence(ContentWriter& content, const StructElement& element) {
    if (element.type == PL_ST_REVERSED_CHARS) {
        content.EmitBeginMarkedContent("ReversedChars");
    } else if (element.type == PL_ST_ACTUAL_TEXT_SPAN) {
        content.EmitBeginMarkedContent("Span", [&](Dictionary& properties) {
            properties.text("ActualText", element.actualText);
            properties.stringIfSet("Lang", element.language);
        });
    } else if (element.artifact.flags == 0) {
        content.EmitBeginMarkedContent("Artifact");
    } else {
        content.EmitBeginMarkedContent("Artifact", [&](Dictionary& properties) {
            writeArtifactProperties(properties, element.artifact);
        });
    }
}

}  // namespace inkwell
