// The form fields that a document keeps until it is written: what every kind has, and each kind's
// own part.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <inkwell/forms.h>

#include "inkwell/interactive/annotation_records.h"
#include "inkwell/text/font_records.h"

namespace inkwell {

struct PF_IconFitTD {
    PL_ScaleWhenE scaleWhen = PL_SCALE_ALWAYS;
    PL_ScaleTypeE scaleType = PL_SCALE_PROPORTIONAL;
    float x = 0.5F, y = 0.5F;
    bool fitBounds = false;

    static PF_IconFitTD FromApi(const PL_IconFitTD& fit);
    bool isDefault(PrecisionLevel precision) const;
};

/// The widget's appearance characteristics (/MK). A colour of mode PL_CS_NONE is absent.
struct PF_FieldTextsTD {
    int rotation = 0;  ///< 0, 90, 180 or 270.
    PF_ColorTD borderColor;
    PF_ColorTD background;
    std::u16string normalCaption, rolloverCaption, downCaption;
    unsigned normalIcon = 0, rolloverIcon = 0, downIcon = 0;
    PF_IconFitTD iconFit;
    PL_IconTextPosE captionPosition = PL_CAPTION_ONLY;
};

/// What every kind of field has.
struct PF_FieldTD {
    PL_FieldTypeE type = PL_FIELD_GROUP;
    PF_RectangleTD rectangle;
    At_BorderTD border;
    PL_HighlightE highlight = PL_HIGHLIGHT_DEFAULT;
    int annotFlags = 0;
    int fieldFlags = 0;  ///< /Ff bits.
    std::u16string name, alternateName, mappingName, value;
    PF_FontTD font;
    PF_FieldTextsTD characteristics;
    std::array<unsigned, PL_TRIGGER_COUNT> triggers{};
    PL_FieldFormatTD format{};

    // Set when the field is loaded and placed.
    std::string modified;  ///< A PDF date.
    ObjectRef object;
    ObjectRef parent;
    std::vector<ObjectRef> kids;
    std::optional<int> structParent;
    bool placed = false;

    // A group turns these off in its kids for the entries that it writes itself.
    bool writeType = true, writeName = true, writeValue = true, writeFlags = true;

    /// From the common widget data, with the document's precision.
    static PF_FieldTD FromApi(const PL_WCommDataTD& common);
};

struct TextFieldData {
    PL_FTAlignmentE alignment = PL_FIELD_ALIGN_LEFT;
    int maxLength = 0;
    std::u16string shown;  ///< The value as the appearance shows it, once formatted.
};

struct PF_ItemTD {
    std::u16string display;
    std::u16string exportValue;
    bool selected = false;

    /// What /V holds when the option is selected.
    const std::u16string& value() const { return exportValue.empty() ? display : exportValue; }
    auto operator<=>(const PF_ItemTD&) const = default;
};

struct ChoiceData {
    std::vector<PF_ItemTD> items;

    /// The option that the widget shows first: the first selected one, else the first.
    const PF_ItemTD* shownItem() const;
    PF_ItemTD* shownItem() {
        return const_cast<PF_ItemTD*>(static_cast<const ChoiceData*>(this)->shownItem());
    }
};

struct PF_ButtonFaceTD {
    std::u16string caption;
    unsigned icon = 0;
    auto operator<=>(const PF_ButtonFaceTD&) const = default;
};

struct PushButtonData {
    PF_ButtonFaceTD normal, rollover, down;
    PF_IconFitTD iconFit;
    PL_IconTextPosE position = PL_CAPTION_ONLY;
};

/// The six appearance states of a button: on and off, for the normal, down and rollover faces.
enum class PF_AP_State { NormalOn, NormalOff, DownOn, DownOff, RolloverOn, RolloverOff };
inline constexpr int kAppearanceStates = 6;

constexpr bool isOnState(PF_AP_State state) {
    return state == PF_AP_State::NormalOn || state == PF_AP_State::DownOn ||
           state == PF_AP_State::RolloverOn;
}

struct ToggleData {
    bool radio = false;
    PL_ButtonStyleE style = PL_BUTTON_CHECK;
    bool on = false;
    /// By PF_AP_State; the off states are "Off".
    std::array<std::u16string, kAppearanceStates> stateNames;

    const std::u16string& onState() const { return stateNames[0]; }
};

struct GroupData {
    PL_FieldTypeE kidKind = PL_FIELD_TEXT;
    std::u16string kidName;
    std::vector<unsigned> children;  ///< The handles of the fields placed under it, in order.
};

using FieldKindData =
    std::variant<TextFieldData, ToggleData, PushButtonData, ChoiceData, GroupData>;

struct Field {
    PF_FieldTD common;
    FieldKindData data;
};

/// Whether a load repeats an earlier one. Reals compare within the precision.
bool sameField(const Field& a, const Field& b, PrecisionLevel precision);

/// What equal fields have exactly in common, to index them by.
std::u16string identityKey(const Field& field);

/// The /Ff bits of PL_FieldFlagE bits.
int FieldFlagsFromApi(int bits);

/// The mark that ZapfDingbats shows for a style; none for other values.
std::optional<char16_t> buttonMark(PL_ButtonStyleE style);

/// 0, 90, 180 or 270 for a multiple of 90, else 0.
int normalRotation(int degrees);

}  // namespace inkwell
