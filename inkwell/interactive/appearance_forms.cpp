// Numbering, referring to and writing the annotation appearances of the document.
#include "inkwell/interactive/appearance_forms.h"

namespace inkwell {

// Holds each drawn appearance until its object is written. Registering reserves the object and
// stores the content, referring to a form queues it, and WriteAppearanceForm removes the entry, so
// a form goes out once however often it is used.
int AppearanceForms::RegisterAppearanceForm(AppearanceForm form) {
    const ObjectRef object = core_.objects.NewObjectNumber();
    const int number = forms_.AddFormXObject({object, form.box});
    appearances_.emplace(number, std::move(form));
    return number;
}

ObjectRef AppearanceForms::GetAppearanceReference(int number) {
    const ObjectRef object = forms_.GetFormInfo(number).object;
    // A form already written is not queued again; later annotations just share its object.
    if (appearances_.contains(number)) pending_.insert(number);
    return object;
}

void AppearanceForms::WritePendingAppearanceForms() {
    for (const int number : std::exchange(pending_, {})) WriteAppearanceForm(number);
}

void AppearanceForms::WriteRemainingAppearanceForms() {
    // The remaining forms include the queued ones, so the queue can be dropped.
    pending_.clear();
    while (!appearances_.empty()) WriteAppearanceForm(appearances_.begin()->first);
}

void AppearanceForms::WriteAppearanceForm(int number) {
    const auto found = appearances_.find(number);
    if (found == appearances_.end()) return;
    // Moved out first, because erasing the entry destroys what found points to.
    const AppearanceForm form = std::move(found->second);
    appearances_.erase(found);
    core_.objects.write(ObjectKind::Direct, forms_.GetFormInfo(number).object, [&] {
        auto dictionary = core_.tokens.dictionary();
        dictionary.name("Type", "XObject");
        dictionary.name("Subtype", "Form");
        dictionary.rectangle("BBox", form.box);
        dictionary.integer("FormType", 1);
        dictionary.matrix("Matrix", form.matrix);
        core_.streams.WriteStream(dictionary, form.content);
    });
}

}  // namespace inkwell
