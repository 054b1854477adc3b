// Numbering, referring to and writing the annotation appearances of the document.
#include "inkwell/interactive/appearance_forms.h"

namespace inkwell {

int AppearanceForms::RegisterAppearanceForm(AppearanceForm form) {
    const ObjectRef object = core_.objects.NewObjectNumber();
    const int number = forms_.AddFormXObject({object, form.box});
    appearances_.emplace(number, std::move(form));
    return number;
}

ObjectRef AppearanceForms::GetAppearanceReference(int number) {
    if (!appearances_.contains(number)) throw WriteError(PL_ERR_EMPTY_FORM);
    if (!written_.contains(number)) pending_.insert(number);
    return forms_.GetFormInfo(number).object;
}

void AppearanceForms::WritePendingAppearanceForms() {
    for (const int number : std::exchange(pending_, {})) {
        const AppearanceForm& form = appearances_.at(number);
        core_.objects.write(ObjectKind::Direct, forms_.GetFormInfo(number).object, [&] {
            auto dictionary = core_.tokens.dictionary();
            dictionary.name("Type", "XObject");
            dictionary.name("Subtype", "Form");
            dictionary.rectangle("BBox", form.box);
            dictionary.integer("FormType", 1);
            dictionary.matrix("Matrix", form.matrix);
            core_.streams.WriteStream(dictionary, form.content);
        });
        written_.insert(number);
    }
}

}  // namespace inkwell
