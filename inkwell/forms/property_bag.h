// What a widget's appearance is drawn from, by name: the drawers know the names and the types of
// the values, never the records of the fields.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "inkwell/forms/field_records.h"

namespace inkwell {

using PropertyValue =
    std::variant<int, PL_FieldTypeE, PF_AP_State, PL_FTAlignmentE, PL_ButtonStyleE, PL_IconTextPosE,
                 std::u16string, std::vector<PF_ItemTD>, PF_IconFitTD, PF_RectangleTD, PF_FontTD,
                 At_BorderTD, PF_ColorTD>;

/// The box, matrix and font of a widget's appearance, from its field's record.
struct PF_WCommDataTD {
    PL_FieldTypeE type = PL_FIELD_GROUP;
    PF_FontTD font;  ///< With its size chosen, if the record leaves it at 0.
    PF_RectangleTD box;
    CmTD matrix;
    At_BorderTD border;
    PF_FieldTextsTD characteristics;
    int fieldFlags = 0;

    static PF_WCommDataTD of(const PF_FieldTD& record);
};

class FieldPropertyBag {
public:
    /// Every kind has the properties of its parameters and its state.
    FieldPropertyBag(const PF_WCommDataTD& params, PF_AP_State state);

    static FieldPropertyBag FromTextField(const PF_WCommDataTD& params, const TextFieldData& text,
                                          bool password);
    static FieldPropertyBag FromChoiceField(const PF_WCommDataTD& params, const ChoiceData& choice);
    static FieldPropertyBag FromPushButton(const PF_WCommDataTD& params,
                                           const PushButtonData& button, PF_AP_State state);
    static FieldPropertyBag FromRadioCheckButton(const PF_WCommDataTD& params,
                                                 const ToggleData& toggle, PF_AP_State state);

    void set(const std::string& key, PropertyValue value) { properties_[key] = std::move(value); }

    /// Nothing if the key is missing or holds another type.
    template <class T>
    std::optional<T> get(const std::string& key) const {
        const auto found = properties_.find(key);
        if (found == properties_.end()) return std::nullopt;
        if (const T* value = std::get_if<T>(&found->second)) return *value;
        return std::nullopt;
    }
    template <class T>
    T get(const std::string& key, T otherwise) const {
        return get<T>(key).value_or(std::move(otherwise));
    }

    bool has(const std::string& key) const { return properties_.contains(key); }

private:
    std::map<std::string, PropertyValue> properties_;
};

}  // namespace inkwell
