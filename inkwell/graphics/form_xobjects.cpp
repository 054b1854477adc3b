// Recording and placing the caller's forms.
#include "inkwell/graphics/form_xobjects.h"

#include <charconv>

namespace inkwell {
namespace {

// Records what is drawn between BgnForm and EndForm as a form XObject and lets PutForm place it.
// BgnForm registers the box without an object, and EndForm writes the object and enters it; until
// then GetFormInfo refuses the identifier. Since the form's matrix maps its box onto the unit
// square, PutForm need only pass the target's size and position.
std::string resourceName(int identifier) {
    return "Fm" + std::to_string(identifier);
}

void writeExactReal(TokenWriter& tokens, float value) {
    std::array<char, 64> digits;  // Enough for any float without an exponent.
    // The test for 0 also catches -0, which a box starting at 0 produces and which would be
    // written with its sign.
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(),
                                       value == 0 ? 0 : value, std::chars_format::fixed);
    tokens.WriteToken({digits.data(), written.ptr});
}

}  // namespace

void writeUnitSquareMatrix(Dictionary& form, const PF_RectangleTD& box) {
    TokenWriter& tokens = form.key("Matrix");
    const auto numbers = tokens.array();
    // For a box from (10, 20) to (110, 70) this gives 0.01, 0, 0, 0.02, -0.1, -0.4, which takes
    // the corner (110, 70) to (1, 1).
    for (const float value : {1 / box.width(), 0.0F, 0.0F, 1 / box.height(), -box.x1 / box.width(),
                              -box.y1 / box.height()})
        writeExactReal(tokens, value);
}

void FormXObjects::BgnForm(const PF_RectangleTD& box) {
    // Both sizes are divisors in the matrix; this refuses zero, NaN, infinity and sizes so small
    // that their reciprocal could overflow.
    if (!std::isnormal(box.width()) || !std::isnormal(box.height()))
        throw WriteError(PL_ERR_EMPTY_FORM);
    OpenForm& form = open_.begin(ContentKind::Form);
    form.identifier = registry_.add({.box = box});
}

int FormXObjects::EndForm() {
    const auto form = open_.end();
    FormXObjectEntry& entry = registry_.at(form->identifier);
    entry.object = core_.objects.add(ObjectKind::Direct, [&] {
        WriteFormXObject(*form, entry.box, [&](Dictionary& dictionary) {
            writeUnitSquareMatrix(dictionary, entry.box);
        });
    });
    // The content that drew the form can place it without naming it again.
    if (ContentContext* enclosing = core_.content.CurrentContext())
        enclosing->resources.xObjects.add(resourceName(form->identifier), entry.object);
    return form->identifier;
}

void FormXObjects::PutForm(int identifier, float x, float y, float width, float height) {
    core_.content.placeXObject(resourceName(identifier), GetFormInfo(identifier).object,
                               {width, 0, 0, height, x, y});
}

const FormXObjectEntry& FormXObjects::GetFormInfo(int identifier) const {
    const FormXObjectEntry& form = registry_.at(identifier);
    if (!form.object) throw WriteError(PL_ERR_EMPTY_FORM);
    return form;
}

}  // namespace inkwell
