// Field records from the caller's data, and the order that finds a repeated load.
#include "inkwell/forms/field_records.h"

#include <compare>
#include <ranges>

#include "common/matrix.h"
#include "inkwell/core/text_value.h"
#include "inkwell/interactive/record_comparisons.h"

namespace inkwell {
namespace {

/// Compares member after member; reals within the tolerance, so that near values are equal.
/// Only equality is asked of it, since the tolerance makes no strict order.
class Ordering {
public:
    explicit Ordering(PrecisionLevel precision) : precision_(precision) {}

    template <class T>
    Ordering& operator()(const T& a, const T& b) {
        // The first difference decides, and later members are then passed over without being
        // compared.
        if (result_ == 0) result_ = compare(a, b);
        return *this;
    }

    bool same() const { return result_ == 0; }

private:
    // Overload resolution prefers this to the template for floats, so reals do not reach the exact
    // comparison.
    int compare(float a, float b) const {
        if (precision_.equal(a, b)) return 0;
        return a < b ? -1 : 1;
    }
    template <class T>
    int compare(const T& a, const T& b) const {
        // Needs nothing but operator<, which serves numbers, enumerations, strings and vectors
        // alike.
        if (a < b) return -1;
        return b < a ? 1 : 0;
    }
    int compare(const PF_ColorTD& a, const PF_ColorTD& b) const {
        return compareBy(a, b, precision_, ColorLess);
    }
    int compare(const PF_RectangleTD& a, const PF_RectangleTD& b) const {
        // The nested Ordering starts with a fresh result but takes over the tolerance, so the
        // coordinates compare like any other real.
        return Ordering(precision_)(a.x1, b.x1)(a.x2, b.x2)(a.y1, b.y1)(a.y2, b.y2).result_;
    }
    int compare(const At_BorderTD& a, const At_BorderTD& b) const {
        return compareBy(a, b, precision_, BorderLess);
    }
    int compare(const PF_FontTD& a, const PF_FontTD& b) const {
        return compareBy(a, b, precision_, FontLess);
    }
    int compare(const PF_IconFitTD& a, const PF_IconFitTD& b) const {
        return Ordering(precision_)(a.scaleWhen, b.scaleWhen)(a.scaleType, b.scaleType)(a.x, b.x)(
                   a.y, b.y)(a.fitBounds, b.fitBounds)
            .result_;
    }
    int compare(const PF_FieldTextsTD& a, const PF_FieldTextsTD& b) const {
        return Ordering(precision_)(a.rotation, b.rotation)(a.borderColor, b.borderColor)(
                   a.background, b.background)(a.normalCaption, b.normalCaption)(
                   a.normalIcon, b.normalIcon)(a.rolloverCaption, b.rolloverCaption)(
                   a.rolloverIcon, b.rolloverIcon)(a.downCaption, b.downCaption)(
                   a.downIcon, b.downIcon)(a.iconFit, b.iconFit)(a.captionPosition,
                                                                 b.captionPosition)
            .result_;
    }
    // A field has one value format, so a load that differs only there is the same field and keeps
    // the first format. Actions of a widget's own events tell two widgets apart.
    int compare(const PF_FieldTD& a, const PF_FieldTD& b) const {
        // Leaves out what is filled in when the field is loaded and placed, such as object,
        // parent, kids and the write switches. Comparing those would make a new load differ from
        // the stored field it repeats. A new member that tells two widgets apart has to be added
        // here.
        return Ordering(precision_)(a.type, b.type)(a.rectangle, b.rectangle)(a.border, b.border)(
                   a.highlight, b.highlight)(a.annotFlags, b.annotFlags)(
                   a.fieldFlags, b.fieldFlags)(a.name, b.name)(a.alternateName, b.alternateName)(
                   a.mappingName, b.mappingName)(a.value, b.value)(a.font, b.font)(
                   a.characteristics, b.characteristics)(a.triggers, b.triggers)
            .result_;
    }
    int compare(const TextFieldData& a, const TextFieldData& b) const {
        // The shown text is derived from the value later, so it takes no part.
        return Ordering(precision_)(a.alignment, b.alignment)(a.maxLength, b.maxLength).result_;
    }
    int compare(const ToggleData& a, const ToggleData& b) const {
        // The state names are not compared; the kind, the style and the state decide.
        return Ordering(precision_)(a.radio, b.radio)(a.style, b.style)(a.on, b.on).result_;
    }
    int compare(const PushButtonData& a, const PushButtonData& b) const {
        return Ordering(precision_)(a.normal, b.normal)(a.rollover, b.rollover)(a.down, b.down)(
                   a.iconFit, b.iconFit)(a.position, b.position)
            .result_;
    }
    int compare(const ChoiceData& a, const ChoiceData& b) const {
        // Goes through the generic overload: vectors compare option by option, each by display
        // text, export value and selection.
        return Ordering(precision_)(a.items, b.items).result_;
    }
    int compare(const GroupData& a, const GroupData& b) const {
        // The children are collected as fields are placed under the group, so they say nothing
        // about whether a load repeats it.
        return Ordering(precision_)(a.kidKind, b.kidKind)(a.kidName, b.kidName).result_;
    }

    PrecisionLevel precision_;
    int result_ = 0;
};

}  // namespace

PF_IconFitTD PF_IconFitTD::FromApi(const PL_IconFitTD& fit) {
    // The icon is centred unless the caller gives a position, so x and y of the input are read
    // only under positionGiven.
    PF_IconFitTD result{fit.scaleWhen, fit.scaleType, 0.5F, 0.5F, fit.fitBounds};
    if (fit.positionGiven) {
        result.x = fit.x;
        result.y = fit.y;
    }
    return result;
}

bool PF_IconFitTD::isDefault(PrecisionLevel precision) const {
    // Has to agree with the member defaults of PF_IconFitTD; a changed default there needs the
    // same change here.
    return !fitBounds && scaleWhen == PL_SCALE_ALWAYS && scaleType == PL_SCALE_PROPORTIONAL &&
           precision.equal(x, 0.5F) && precision.equal(y, 0.5F);
}

const PF_ItemTD* ChoiceData::shownItem() const {
    // The null result is for an empty list. Otherwise the pointer leads into items and is valid
    // only as long as the vector is not reallocated.
    if (items.empty()) return nullptr;
    const auto selected = std::ranges::find_if(items, &PF_ItemTD::selected);
    return selected != items.end() ? &*selected : &items.front();
}

int normalRotation(int degrees) {
    // 450 becomes 90 and -90 becomes 270, while 45 is no quarter turn and gives 0.
    return degrees % tabulon::kQuarterTurn == 0 ? tabulon::normalizeDegrees(degrees) : 0;
}

int FieldFlagsFromApi(int bits) {
    // Pairs of API bit and /Ff bit. Bits without a pair are dropped, and read-only with required
    // gives 1 | 2 = 3.
    static constexpr std::pair<int, int> kFlags[] = {
        {PL_FIELD_READ_ONLY, 1},
        {PL_FIELD_REQUIRED, 2},
        {PL_FIELD_NO_EXPORT, 4},
        {PL_FIELD_NO_TOGGLE_TO_OFF, 0x4000},
        {PL_FIELD_RADIOS_IN_UNISON, 0x2000000},
    };
    int flags = 0;
    for (const auto& [bit, flag] : kFlags)
        if (bits & bit) flags |= flag;
    return flags;
}

PF_FieldTD PF_FieldTD::FromApi(const PL_WCommDataTD& common) {
    // Type, font and the kind's own data are not set here and keep their defaults until the caller
    // fills them in.
    PF_FieldTD record;
    // The appearance is drawn up and to the right from the lower left corner.
    record.rectangle = PF_RectangleTD{common.x1, common.y1, common.x2, common.y2}.normalized();
    // The given bits tell which optional members count; without its bit a colour keeps its default
    // value and the input is not read.
    if (common.given & PL_WCOMM_BORDER_COLOR)
        record.characteristics.borderColor = PF_ColorTD::FromApiColor(common.borderColor);
    if (common.given & PL_WCOMM_BACKGROUND)
        record.characteristics.background = PF_ColorTD::FromApiColor(common.background);
    record.characteristics.rotation = normalRotation(common.rotation);
    record.annotFlags = common.annotFlags;
    record.highlight = common.highlight;
    if (common.given & PL_WCOMM_BORDER) {
        record.border = {common.borderStyle, common.borderWidth,
                         DashPattern::FromApiPattern(common.dash)};
    } else {
        // Sets the width explicitly, so that an absent border does not fall back on the default
        // width of the border record.
        record.border.width = 0;
    }
    record.name = UnicodeFromWide(common.name);
    record.alternateName = UnicodeFromWide(common.alternateName);
    record.mappingName = UnicodeFromWide(common.mappingName);
    record.value = UnicodeFromWide(common.value);
    record.fieldFlags |= FieldFlagsFromApi(common.fieldFlags);
    // Copies the whole range, so the caller's actions must not outnumber the PL_TRIGGER_COUNT
    // slots.
    std::ranges::copy(common.actions, record.triggers.begin());
    record.format = common.format;
    return record;
}

bool sameField(const Field& a, const Field& b, PrecisionLevel precision) {
    Ordering order(precision);
    order(a.common, b.common);
    std::visit(
        [&](const auto& first) {
            using Kind = std::decay_t<decltype(first)>;
            // Both fields have to hold the same alternative: std::get is evaluated even when the
            // common parts already differ, and throws std::bad_variant_access for another kind.
            order(first, std::get<Kind>(b.data));
        },
        a.data);
    return order.same();
}

std::u16string identityKey(const Field& field) {
    const PF_FieldTD& record = field.common;
    // The type goes first, so fields of different types have different keys whatever their texts
    // are.
    std::u16string key(1, static_cast<char16_t>(record.type));
    // The zero after each text marks where it ends: without it, name "ab" with value "c" would
    // give the same key as "a" with "bc". Reals stay out, because two values that are equal within
    // the tolerance would still produce different keys. Equal keys therefore only suggest a
    // repeat, and sameField has to confirm it.
    for (const std::u16string* text :
         {&record.name, &record.value, &record.alternateName, &record.mappingName})
        key += *text + u'\0';
    return key;
}

std::optional<char16_t> buttonMark(PL_ButtonStyleE style) {
    // Indexed by the style's number, so the order has to follow PL_ButtonStyleE.
    static constexpr char16_t kMarks[] = {u'n', u'4', u'l', u'u', u'8', u'H'};
    // Checks both ends, since an enumeration from the caller can hold a value without a name.
    if (style < 0 || style >= static_cast<int>(std::size(kMarks))) return std::nullopt;
    return kMarks[style];
}

}  // namespace inkwell
