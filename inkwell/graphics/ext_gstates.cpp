// Comparing and writing graphics-state dictionaries.
#include "inkwell/graphics/ext_gstates.h"

#include <variant>

#include "inkwell/core/name_table.h"

namespace inkwell {
namespace {

// Sets graphics-state parameters by writing them as a dictionary object and selecting that object
// in the current content. SetGraphState checks the values, then findOrAdd reuses a dictionary
// already written for the same content or writes a new one. Comparing and writing both walk
// kParameters, so a parameter missing from that table would be neither compared nor written. A
// member counts only if its flag is set in `given`.
constexpr std::string_view kBlendModeNames[] = {
    "Normal",     "Multiply",   "Screen",    "Overlay",   "Darken",     "Lighten",
    "ColorDodge", "ColorBurn",  "HardLight", "SoftLight", "Difference", "Exclusion",
    "Hue",        "Saturation", "Color",     "Luminosity"};

// Ties a flag to its dictionary key and to the member holding the value. The type of the member
// pointer selects the sameValue and writeValue overloads through std::visit.
struct Parameter {
    PL_GraStateFlagE flag;
    std::string_view key;
    std::variant<float PL_GraStateTD::*, bool PL_GraStateTD::*, int PL_GraStateTD::*,
                 PL_BlendModeE PL_GraStateTD::*, PL_RenderingIntentE PL_GraStateTD::*>
        member;
};

constexpr Parameter kParameters[] = {
    {PL_GS_BLEND_MODE, "BM", &PL_GraStateTD::blendMode},
    {PL_GS_STROKE_ALPHA, "CA", &PL_GraStateTD::strokeAlpha},
    {PL_GS_FILL_ALPHA, "ca", &PL_GraStateTD::fillAlpha},
    {PL_GS_ALPHA_IS_SHAPE, "AIS", &PL_GraStateTD::alphaIsShape},
    {PL_GS_TEXT_KNOCKOUT, "TK", &PL_GraStateTD::textKnockout},
    {PL_GS_STROKE_OVERPRINT, "OP", &PL_GraStateTD::strokeOverprint},
    {PL_GS_FILL_OVERPRINT, "op", &PL_GraStateTD::fillOverprint},
    {PL_GS_OVERPRINT_MODE, "OPM", &PL_GraStateTD::overprintMode},
    {PL_GS_RENDERING_INTENT, "RI", &PL_GraStateTD::renderingIntent},
    {PL_GS_FLATNESS, "FL", &PL_GraStateTD::flatness},
    {PL_GS_SMOOTHNESS, "SM", &PL_GraStateTD::smoothness},
    {PL_GS_STROKE_ADJUSTMENT, "SA", &PL_GraStateTD::strokeAdjustment},
};

// Only floats are compared within the document's precision; as a plain function this is preferred
// to the template below, which compares exactly.
bool sameValue(float a, float b, PrecisionLevel precision) {
    return precision.equal(a, b);
}

template <class Value>
bool sameValue(Value a, Value b, PrecisionLevel) {
    return a == b;
}

bool sameState(const PL_GraStateTD& a, const PL_GraStateTD& b, PrecisionLevel precision) {
    // The same parameters must be given, not just equal values: a state with only CA 0.5 does not
    // match one with CA 0.5 and ca 1. Members that are not given are skipped, so whatever they
    // hold does not matter.
    return a.given == b.given && std::ranges::all_of(kParameters, [&](const Parameter& parameter) {
               const auto same = [&](auto member) {
                   return sameValue(a.*member, b.*member, precision);
               };
               return !(a.given & parameter.flag) || std::visit(same, parameter.member);
           });
}

void writeValue(TokenWriter& tokens, float value) {
    tokens.WriteReal(value);
}

void writeValue(TokenWriter& tokens, bool value) {
    tokens.WriteBoolean(value);
}

void writeValue(TokenWriter& tokens, int value) {
    tokens.WriteInteger(value);
}

void writeValue(TokenWriter& tokens, PL_BlendModeE mode) {
    // The mode is the index into the table, so the names must stay in the order of the
    // enumeration.
    tokens.WriteName(nameAt(kBlendModeNames, mode));
}

void writeValue(TokenWriter& tokens, PL_RenderingIntentE intent) {
    const std::string_view name = renderingIntentName(intent);
    if (name.empty()) throw WriteError(PL_ERR_INVALID_PARAMETER);
    tokens.WriteName(name);
}

void writeExtGState(TokenWriter& tokens, const PL_GraStateTD& state) {
    auto dictionary = tokens.dictionary();
    dictionary.name("Type", "ExtGState");
    for (const Parameter& parameter : kParameters) {
        if (state.given & parameter.flag)
            std::visit(
                [&](auto member) { writeValue(dictionary.key(parameter.key), state.*member); },
                parameter.member);
    }
}

// Parameters that are not given leave the defaults of GStateFacts in place.
GStateFacts factsOf(const PL_GraStateTD& state) {
    GStateFacts facts;
    if (state.given & PL_GS_STROKE_ALPHA) facts.strokeAlpha = state.strokeAlpha;
    if (state.given & PL_GS_FILL_ALPHA) facts.fillAlpha = state.fillAlpha;
    if (state.given & PL_GS_BLEND_MODE) facts.normalBlendMode = state.blendMode == PL_BLEND_NORMAL;
    return facts;
}

}  // namespace

void ExtGStates::SetGraphState(const PL_GraStateTD& state) {
    // Before PDF 1.4 even values out of range are passed over without an error.
    if (!core_.options.atLeast(PL_PDF_1_4) || state.given == 0) return;
    // Readers know opacities and smoothness from 0 to 1 and flatness from 0 to 100 alone
    // (ISO 32000-1, 10.6.2 and 10.6.3).
    const auto outside = [&](int flag, float value, float largest) {
        // Written as a negated test so that NaN, which fails both comparisons, counts as outside.
        // With a largest value of 1, 1 passes and 1.5 does not.
        return (state.given & flag) != 0 && !(value >= 0 && value <= largest);
    };
    if (outside(PL_GS_STROKE_ALPHA, state.strokeAlpha, 1) ||
        outside(PL_GS_FILL_ALPHA, state.fillAlpha, 1) ||
        outside(PL_GS_SMOOTHNESS, state.smoothness, 1) ||
        outside(PL_GS_FLATNESS, state.flatness, 100))
        throw WriteError(PL_ERR_INVALID_PARAMETER);
    // Comes before anything is written, so a refused state leaves no dictionary behind.
    conformance_.CheckGState(factsOf(state));
    core_.content.EmitSetExtGState(findOrAdd(state));
}

std::vector<ExtGStates::ExtGStateEntry>& ExtGStates::entriesOfCurrentContent() {
    // Drops the lists of contents that are no longer being drawn, so the map does not grow with
    // the document. A content that is still open keeps its list while another is drawn inside it.
    std::erase_if(entriesBySerial_, [this](const auto& content) {
        return !core_.content.isBeingDrawn(content.first);
    });
    // The first state of a content creates its empty list here.
    return entriesBySerial_[core_.content.requireContext().serial];
}

ObjectRef ExtGStates::findOrAdd(const PL_GraStateTD& state) {
    std::vector<ExtGStateEntry>& entries = entriesOfCurrentContent();
    for (const ExtGStateEntry& entry : entries) {
        if (sameState(entry.state, state, core_.options.precision)) return entry.object;
    }
    const ObjectRef object =
        core_.objects.add(ObjectKind::GraphicsState, [&] { writeExtGState(core_.tokens, state); });
    // Entered only once the dictionary has been written, so a write that throws leaves no entry to
    // be reused.
    entries.push_back({state, object});
    return object;
}

}  // namespace inkwell
