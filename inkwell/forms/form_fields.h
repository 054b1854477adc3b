// The document's form fields: loading them under handles, placing them, and writing them with
// their appearances when the document is closed.
#pragma once

#include <array>
#include <deque>
#include <unordered_map>

#include "inkwell/forms/appearance_composer.h"
#include "inkwell/forms/field_records.h"
#include "inkwell/forms/value_formats.h"
#include "inkwell/interactive/acro_form.h"
#include "inkwell/interactive/action_tree.h"
#include "inkwell/interactive/annotations.h"
#include "inkwell/security/conformance.h"
#include "inkwell/security/struct_tree.h"

namespace inkwell {

/// What a handle's high bits say.
enum class FieldKind { Text, Toggle, PushButton, Choice, Group };
FieldKind FieldHandleKind(unsigned handle);

class FormFieldSet {
public:
    FormFieldSet(DocumentCore& core, const Conformance& conformance, StructTree& structure,
                 ActionTree& actions, FontStore& fonts, TextWriter& text, FormXObjects& forms,
                 Annotations& annotations, AcroFormState& acroForm);

    // Each gives the handle of the field, or of an equal one loaded before.

    unsigned LoadTextField(const PL_WCommDataTD& common, const PL_TextFieldTD& text);
    unsigned LoadRadioCheckButton(const PL_WCommDataTD& common, const PL_RadioChkBtnTD& button);
    unsigned LoadPushButton(const PL_WCommDataTD& common, const PL_PushBtnTD& button);
    unsigned LoadChoiceField(const PL_WCommDataTD& common, const PL_ChoiceFieldTD& choice);
    unsigned LoadFormGroup(const PL_FormGroupTD& group);

    void AcroFormSet(unsigned child, unsigned parent, int page, unsigned element);

    /// Writes every placed field, before the fonts and actions that they use are written.
    void WriteAcroForm();

    /// The field of a handle; null for none.
    Field* FindField(unsigned handle);

private:
    struct Placement {
        unsigned parent;
        int pageIndex;
        int page;
        unsigned element;
        bool operator==(const Placement&) const = default;
    };

    /// One kind's fields, by position, in the order in which they are written.
    struct Store {
        std::deque<Field> fields;
        std::deque<std::optional<Placement>> placements;
        std::unordered_multimap<std::u16string, std::size_t> index;  ///< By identityKey.
    };

    void CheckWidget(const PL_WCommDataTD& common) const;
    void CheckFont(const PF_FontTD& font) const;
    unsigned add(FieldKind kind, Field field);
    Store& store(FieldKind kind) { return stores_[static_cast<std::size_t>(kind)]; }

    // field_writers.cpp
    void WriteFieldWidgetEntries(Dictionary& dictionary, const PF_FieldTD& record);
    void WriteAppearanceCharacteristics(Dictionary& dictionary,
                                        const PF_FieldTextsTD& characteristics);
    void WriteBorderEntries(Dictionary& dictionary, const At_BorderTD& border);
    void WriteTriggerActions(Dictionary& dictionary, const PF_FieldTD& record,
                             const std::optional<FormatScripts>& scripts);
    void WriteTextField(Field& field);
    void WriteChoiceField(Field& field);
    void WriteRadioCheckField(Field& field);
    void WritePushButtonField(Field& field);
    void WriteFormGroup(Field& field);
    /// Draws one appearance and writes it as a form XObject.
    ObjectRef WriteAppearance(const PF_WCommDataTD& params, const FieldPropertyBag& bag,
                              bool symbolFont);
    std::optional<FormatScripts> ApplyValueFormat(PF_FieldTD& record, std::u16string* shown);

    DocumentCore& core_;
    const Conformance& conformance_;
    StructTree& structure_;
    ActionTree& actions_;
    FontStore& fonts_;
    TextWriter& text_;
    FormXObjects& forms_;
    Annotations& annotations_;
    AcroFormState& acroForm_;
    std::array<Store, 5> stores_;
};

}  // namespace inkwell
