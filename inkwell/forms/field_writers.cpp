// Writing fields as merged field and widget dictionaries (ISO 32000-1, 12.7.3 and 12.5.6.19),
// with the appearances that the writer draws for them.
#include <ctime>

#include "common/unicode.h"
#include "inkwell/core/text_value.h"
#include "inkwell/forms/form_fields.h"
#include "inkwell/interactive/action_records.h"

namespace inkwell {
namespace {

// LoadTextField sets a flag of the same value in the record's field flags, so the two constants
// must stay equal: WriteTextField and WriteFormGroup test this one to keep a password's value out
// of the file.
constexpr int kPassword = 0x2000;
// While this flag is clear, WriteFormGroup numbers the on states of a radio group's kids, so that
// two buttons with the same export value can still be told apart.
constexpr int kRadiosInUnison = 0x2000000;

// A type outside the list gives an empty name. Both callers pass the result to nameIfSet, so an
// empty name stands for no entry.
std::string_view typeName(PL_FieldTypeE type) {
    switch (type) {
    case PL_FIELD_PUSH_BUTTON:
    case PL_FIELD_RADIO_BUTTON:
    case PL_FIELD_CHECK_BOX: return "Btn";
    case PL_FIELD_LIST_BOX:
    case PL_FIELD_COMBO_BOX: return "Ch";
    case PL_FIELD_TEXT: return "Tx";
    default: return {};
    }
}

std::string_view highlightName(PL_HighlightE highlight) {
    switch (highlight) {
    case PL_HIGHLIGHT_NONE: return "N";
    case PL_HIGHLIGHT_OUTLINE: return "O";
    case PL_HIGHLIGHT_PUSH: return "P";
    case PL_HIGHLIGHT_TOGGLE: return "T";
    default: return {};
    }
}

// Indexed by the numeric border style in WriteBorderEntries, so the order here must follow the
// values of the style constants. The first name also serves any style outside 0 to 4.
constexpr std::string_view kBorderStyleNames[] = {"S", "D", "B", "I", "U"};

/// The three faces of /AP, by the on state that each is drawn in.
constexpr std::pair<std::string_view, PF_AP_State> kFaces[] = {
    {"N", PF_AP_State::NormalOn},
    {"D", PF_AP_State::DownOn},
    {"R", PF_AP_State::RolloverOn},
};

// Relies on each off state coming directly after its on state in PF_AP_State. LoadRadioCheckButton
// fills the state names in the same alternation, with the on names at even positions and "Off" at
// odd ones.
PF_AP_State offState(PF_AP_State on) {
    return static_cast<PF_AP_State>(static_cast<int>(on) + 1);
}

}  // namespace

// Writes the entries that the four widget kinds have in common, into a dictionary the caller has
// already opened and goes on filling. WriteFormGroup does not use it. It reads the write switches
// of the record, so a group must have been written before its kids for the switches to have their
// final values.
void FormFieldSet::WriteFieldWidgetEntries(Dictionary& dictionary, const PF_FieldTD& record) {
    dictionary.name("Type", "Annot");
    dictionary.name("Subtype", "Widget");
    // A kid of a group has this switch cleared and inherits the type from the group's dictionary;
    // the same goes for the name and the field flags below.
    if (record.writeType) dictionary.nameIfSet("FT", typeName(record.type));
    dictionary.rectangle("Rect", record.rectangle);
    WriteAppearanceCharacteristics(dictionary, record.characteristics);
    if (record.writeName) dictionary.textIfSet("T", record.name);
    dictionary.textIfSet("TU", record.alternateName);
    dictionary.textIfSet("TM", record.mappingName);
    dictionary.string("M", record.modified);
    if (record.annotFlags != 0) dictionary.integer("F", record.annotFlags);
    if (record.fieldFlags != 0 && record.writeFlags) dictionary.integer("Ff", record.fieldFlags);
    dictionary.nameIfSet("H", highlightName(record.highlight));
    WriteBorderEntries(dictionary, record.border);
    dictionary.referenceIfSet("Parent", record.parent);
    // AcroFormSet gives a widget this number when it places it in tagged mode; until then the
    // optional is empty and there is nothing to write.
    if (core_.options.TaggedPdfMode && record.structParent)
        dictionary.integer("StructParent", *record.structParent);
    if (!record.kids.empty()) dictionary.references("Kids", record.kids);
}

// Fills /MK with the colours, captions and icons that a reader needs to redraw the widget by
// itself. Entries equal to the defaults of the PDF standard are left out, such as a rotation of 0.
void FormFieldSet::WriteAppearanceCharacteristics(Dictionary& dictionary,
                                                  const PF_FieldTextsTD& mk) {
    auto characteristics = dictionary.dictionary("MK");
    if (mk.borderColor.mode != PL_CS_NONE) characteristics.color("BC", mk.borderColor);
    if (mk.background.mode != PL_CS_NONE) characteristics.color("BG", mk.background);
    characteristics.textIfSet("CA", mk.normalCaption);
    characteristics.textIfSet("RC", mk.rolloverCaption);
    characteristics.textIfSet("AC", mk.downCaption);
    // With a caption alone, the icons, their fit and /TP are all skipped, since 0, caption only,
    // is the standard's default for /TP.
    if (mk.captionPosition != PL_CAPTION_ONLY) {
        const std::pair<std::string_view, unsigned> icons[] = {
            {"I", mk.normalIcon}, {"RI", mk.rolloverIcon}, {"IX", mk.downIcon}};
        for (const auto& [key, icon] : icons) {
            // A handle of 0 means that no icon was given for this face. The try block stands
            // inside the loop, so one handle that can't be resolved does not cost the other faces
            // their icons.
            if (icon == 0) continue;
            try {
                characteristics.reference(key, forms_.GetFormInfo(static_cast<int>(icon)).object);
            } catch (const WriteError&) {
                // A handle that names no form has no icon.
            }
        }
        const PF_IconFitTD& fit = mk.iconFit;
        const PrecisionLevel precision = core_.options.precision;
        if (!fit.isDefault(precision)) {
            // The fit dictionary lives only in this block, so it ends before /TP is written into
            // the enclosing /MK.
            auto iconFit = characteristics.dictionary("IF");
            iconFit.flagIfSet("FB", fit.fitBounds);
            // Indexed by the scaleWhen value. "A", always, is the default and is never written,
            // and the range test below keeps the index between 1 and PL_SCALE_NEVER.
            static constexpr std::string_view kScaleWhen[] = {"A", "B", "S", "N"};
            if (fit.scaleWhen > PL_SCALE_ALWAYS && fit.scaleWhen <= PL_SCALE_NEVER)
                iconFit.name("SW", kScaleWhen[fit.scaleWhen]);
            if (fit.scaleType == PL_SCALE_ANAMORPHIC) iconFit.name("S", "A");
            // The centre, 0.5 and 0.5, is the default position. As soon as one part differs both
            // are written: x 0.5 with y 0.25 gives [0.5 0.25].
            if (!precision.equal(fit.x, 0.5F) || !precision.equal(fit.y, 0.5F))
                iconFit.reals("A", std::array{fit.x, fit.y});
        }
        characteristics.integer("TP", mk.captionPosition);
    }
    if (mk.rotation != 0) characteristics.integer("R", mk.rotation);
}

// Writes the border twice, as /BS and as the older /Border array. A solid border of width 1
// without dashes gets no /BS and the array [0 0 0]; a solid one of width 2 gets /BS with /W 2 and
// an array whose third number is 2. Widths are compared at the document's precision, so a width
// that rounds to 1 counts as 1.
void FormFieldSet::WriteBorderEntries(Dictionary& dictionary, const At_BorderTD& border) {
    const PrecisionLevel precision = core_.options.precision;
    const bool widthOne = precision.equal(border.width, 1);
    const bool isDefault =
        border.style == PL_BORDER_SOLID && widthOne && border.dash.lengths.empty();
    // A width of 0 is not the default, yet gets no /BS either; the /Border array below then
    // carries the zero width by itself.
    if (!isDefault && !precision.isZero(border.width)) {
        auto style = dictionary.dictionary("BS");
        style.name("Type", "Border");
        style.name("S", border.style >= 0 && border.style < 5 ? kBorderStyleNames[border.style]
                                                              : kBorderStyleNames[0]);
        style.real("W", border.width);
        // A dashed style without lengths is written without /D, which leaves the dash pattern to
        // the default of the standard.
        if (border.style == PL_BORDER_DASHED && !border.dash.lengths.empty())
            style.reals("D", border.dash.lengths);
    }
    // Width 1 is written as no border: the appearance draws it.
    const auto array = dictionary.array("Border");
    // The first two numbers are the horizontal and vertical corner radii: corners are square.
    core_.tokens.WriteInteger(0);
    core_.tokens.WriteInteger(0);
    core_.tokens.WriteReal(widthOne ? 0 : border.width);
    if (!widthOne) core_.tokens.WriteRealArray(border.dash.lengths);
}

// Gathers the actions of the field's events and writes them into its dictionary. The scripts of a
// value format go in first and the field's own actions second, so where both claim the Format
// event the field's own action is the one written.
void FormFieldSet::WriteTriggerActions(Dictionary& dictionary, const PF_FieldTD& record,
                                       const std::optional<FormatScripts>& scripts) {
    AdditionalActions additional;
    if (scripts) {
        const std::pair<TriggerEvent, const std::u16string*> installed[] = {
            {TriggerEvent::Keystroke, &scripts->keystroke},
            {TriggerEvent::Format, &scripts->format}};
        for (const auto& [event, script] : installed) {
            try {
                // The action only points to the script's text. The text belongs to the caller's
                // scripts, which outlive this call.
                const PL_ActionJspTD action{script->c_str()};
                const unsigned handle = actions_.add(LoadAction(core_, conformance_, action));
                // Written even where the field's own action of the event takes its place.
                actions_.UseAction(handle);
                additional.Set(event, handle);
            } catch (const WriteError&) {
                // PDF/A allows no scripts: the value is formatted in the appearance only.
            }
        }
    }
    // The position in the triggers array is the numeric value of the TriggerEvent, so the order of
    // the array and of the enum must agree. A handle of 0 means no action and leaves a format
    // script of that event in place.
    for (std::size_t event = 0; event < record.triggers.size(); ++event) {
        if (record.triggers[event] != 0)
            additional.Set(static_cast<TriggerEvent>(event), record.triggers[event]);
    }
    additional.useAll(actions_);
    additional.Write(dictionary, actions_);
}

// Draws one appearance into a content context of its own, then adds it as a form XObject and
// returns the reference for /AP. The callers do this while the field's dictionary is open but
// before they open /AP, so that only finished references go into it.
ObjectRef FormFieldSet::WriteAppearance(const PF_WCommDataTD& params, const FieldPropertyBag& bag,
                                        bool symbolFont) {
    ContentContext appearance(ContentKind::Appearance);
    {
        // Redirects the core's content to the appearance for the length of this block, so that the
        // canvas and the text writer draw there and not on a page. The block must end before the
        // form is written below.
        ScopedContent scope(core_.content, appearance);
        // Only radio buttons and check boxes ask for this: their marks are characters of
        // ZapfDingbats, one of the 14 standard fonts.
        if (symbolFont) text_.enterBase14Mode();
        AppearanceCanvas canvas(core_, text_, forms_);
        try {
            GenerateAppearance(bag, canvas);
        } catch (const WriteError& error) {
            // Whatever fails while drawing is reported under one error code, with the number of
            // the original error kept in the message.
            throw WriteError::withMessage(
                PL_ERR_FIELD_APPEARANCE,
                u"error value returned error value: " +
                    tabulon::toUtf16(std::to_string(static_cast<int>(error.code()))));
        }
        // Reached only when the drawing succeeded; a failure leaves the block by the exception
        // above.
        scope.finish();
    }
    return core_.objects.add(ObjectKind::Direct, [&] {
        forms_.WriteFormXObject(appearance, params.box, [&](Dictionary& form) {
            form.integer("FormType", 1);
            form.matrix("Matrix", params.matrix);
        });
    });
}

// Formats the text behind shown in place and returns the scripts that let a reader do the same, or
// nothing for a field without a format. The record's own value is not touched, so /V keeps the raw
// value while the appearance shows the formatted one. A null shown means there is no text to
// format, but the scripts are still returned.
std::optional<FormatScripts> FormFieldSet::ApplyValueFormat(PF_FieldTD& record,
                                                            std::u16string* shown) {
    const PL_FieldFormatTD& format = record.format;
    if (format.kind == PL_FORMAT_NONE) return std::nullopt;
    if (format.kind < PL_FORMAT_NONE || format.kind > PL_FORMAT_SPECIAL)
        throw WriteError(PL_ERR_FIELD_FORMAT);
    if (shown) *shown = formatValue(*shown, format, core_.environment.now().fields());
    return formatScripts(format);
}

void FormFieldSet::WriteTextField(Field& field) {
    PF_FieldTD& record = field.common;
    auto& text = std::get<TextFieldData>(field.data);
    // A copy, because the format below changes the shown text while /DV and /V must keep the value
    // as it was given.
    text.shown = record.value;
    const std::optional<FormatScripts> scripts = ApplyValueFormat(record, &text.shown);
    auto dictionary = core_.tokens.dictionary();
    WriteFieldWidgetEntries(dictionary, record);
    // A password is not kept in the file (ISO 32000-1, table 228).
    const bool password = (record.fieldFlags & kPassword) != 0;
    if (!password && !record.value.empty()) {
        dictionary.text("DV", record.value);
        // Cleared by a group whose kids all have the same value: the group then writes /V for
        // them.
        if (record.writeValue) dictionary.text("V", record.value);
    }
    WriteTriggerActions(dictionary, record, scripts);
    dictionary.integer("Q", text.alignment);
    // A limit of 0 or less means none, so no /MaxLen is written.
    if (text.maxLength > 0) dictionary.integer("MaxLen", text.maxLength);
    acroForm_.WriteDefaultAppearance(dictionary, record.font, false);
    const PF_WCommDataTD params = PF_WCommDataTD::of(record);
    const ObjectRef normal =
        WriteAppearance(params, FieldPropertyBag::FromTextField(params, text, password), false);
    dictionary.dictionary("AP").reference("N", normal);
}

void FormFieldSet::WriteChoiceField(Field& field) {
    PF_FieldTD& record = field.common;
    auto& choice = std::get<ChoiceData>(field.data);
    // Formatting changes the display text of the shown item, so it works on a copy. /Opt, /V and
    // /I below are written from the untouched items, and only the appearance is drawn from the
    // copy.
    ChoiceData shown = choice;
    std::optional<FormatScripts> scripts;
    if (record.type == PL_FIELD_COMBO_BOX) {
        PF_ItemTD* item = shown.shownItem();
        scripts = ApplyValueFormat(record, item ? &item->display : nullptr);
    }
    auto dictionary = core_.tokens.dictionary();
    WriteFieldWidgetEntries(dictionary, record);

    std::vector<std::u16string> values;
    for (const PF_ItemTD& item : choice.items)
        if (item.selected) values.push_back(item.value());
    // A combo box with nothing selected takes its first option as its value. A list box in the
    // same position gets neither /DV nor /V.
    if (values.empty() && record.type == PL_FIELD_COMBO_BOX && !choice.items.empty())
        values.push_back(choice.items.front().value());
    // A group that writes the shared value leaves each kid its default alone.
    for (const std::string_view key : {"DV", "V"}) {
        if (values.empty() || (key == "V" && !record.writeValue)) continue;
        // One value is written as a plain string, and several, from a list box with multiple
        // selection, as an array of strings.
        if (values.size() == 1) {
            dictionary.text(key, values.front());
            continue;
        }
        const auto array = dictionary.array(key);
        for (const std::u16string& value : values) core_.tokens.WriteTextString(value);
    }
    WriteTriggerActions(dictionary, record, scripts);
    acroForm_.WriteDefaultAppearance(dictionary, record.font, false);
    if (!choice.items.empty()) {
        {
            // The positions count from 0 in the order of /Opt, which is written from the same
            // list: with the first and third options selected this gives [0 2]. The inner block
            // ends this array before /Opt begins.
            const auto selection = dictionary.array("I");
            for (std::size_t i = 0; i < choice.items.size(); ++i)
                if (choice.items[i].selected) core_.tokens.WriteInteger(static_cast<int>(i));
        }
        const auto options = dictionary.array("Opt");
        for (const PF_ItemTD& item : choice.items) {
            // An option whose export value is empty is written as its display text alone;
            // otherwise it is a pair, with the export value first and the display text second.
            if (item.exportValue.empty()) {
                core_.tokens.WriteTextString(item.display);
                continue;
            }
            const auto pair = core_.tokens.array();
            core_.tokens.WriteTextString(item.exportValue);
            core_.tokens.WriteTextString(item.display);
        }
    }
    const PF_WCommDataTD params = PF_WCommDataTD::of(record);
    const ObjectRef normal =
        WriteAppearance(params, FieldPropertyBag::FromChoiceField(params, shown), false);
    dictionary.dictionary("AP").reference("N", normal);
}

void FormFieldSet::WriteRadioCheckField(Field& field) {
    PF_FieldTD& record = field.common;
    const auto& toggle = std::get<ToggleData>(field.data);
    auto dictionary = core_.tokens.dictionary();
    WriteFieldWidgetEntries(dictionary, record);
    // A button's value is the name of its state (ISO 32000-1, 12.7.4.2).
    const std::string state = Utf8Text(toggle.on ? toggle.onState() : u"Off");
    // Always cleared for a button in a group, since the group's /V names the state that is on.
    if (record.writeValue) {
        dictionary.name("V", state);
        dictionary.name("DV", state);
    }
    WriteTriggerActions(dictionary, record, std::nullopt);
    acroForm_.WriteDefaultAppearance(dictionary, record.font, true);
    const PF_WCommDataTD params = PF_WCommDataTD::of(record);
    // PDF/A allows only the normal face in /AP, so the down and rollover faces are not even drawn.
    const std::size_t faces = core_.options.isPdfA() ? 1 : std::size(kFaces);
    // For each face, the stream of the on state is at 0 and that of the off state at 1.
    std::array<std::array<ObjectRef, 2>, std::size(kFaces)> streams{};
    for (std::size_t face = 0; face < faces; ++face) {
        for (const PF_AP_State drawn : {kFaces[face].second, offState(kFaces[face].second)})
            streams[face][drawn == kFaces[face].second ? 0 : 1] = WriteAppearance(
                params, FieldPropertyBag::FromRadioCheckButton(params, toggle, drawn), true);
    }
    {
        auto appearances = dictionary.dictionary("AP");
        for (std::size_t face = 0; face < faces; ++face) {
            auto states = appearances.dictionary(kFaces[face].first);
            // This key must be the same name as the state in /V and /AS, or a reader finds no
            // appearance to show. All three come from onState(), which a radio group may have
            // replaced by a number before this method runs.
            states.reference(Utf8Text(toggle.onState()), streams[face][0]);
            states.reference("Off", streams[face][1]);
        }
    }
    dictionary.name("AS", state);
}

void FormFieldSet::WritePushButtonField(Field& field) {
    PF_FieldTD& record = field.common;
    const auto& button = std::get<PushButtonData>(field.data);
    auto dictionary = core_.tokens.dictionary();
    WriteFieldWidgetEntries(dictionary, record);
    WriteTriggerActions(dictionary, record, std::nullopt);
    acroForm_.WriteDefaultAppearance(dictionary, record.font, false);
    const PF_WCommDataTD params = PF_WCommDataTD::of(record);
    // The other faces show while the button is pressed or under the pointer.
    const bool allFaces = !core_.options.isPdfA() && (record.highlight == PL_HIGHLIGHT_PUSH ||
                                                      record.highlight == PL_HIGHLIGHT_TOGGLE);
    std::vector<std::pair<std::string_view, ObjectRef>> streams;
    for (const auto& [key, state] : kFaces) {
        if (state != PF_AP_State::NormalOn && !allFaces) continue;
        streams.emplace_back(
            key, WriteAppearance(params, FieldPropertyBag::FromPushButton(params, button, state),
                                 false));
    }
    // Each face is a single stream here and not a dictionary of states, because a push button
    // keeps no state.
    auto appearances = dictionary.dictionary("AP");
    for (const auto& [key, object] : streams) appearances.reference(key, object);
}

// Writes what the kids share and changes the kids' records to match: it clears their write
// switches and may rename their on states. It must therefore run before any kid is written, which
// the order of the table in WriteAcroForm ensures.
void FormFieldSet::WriteFormGroup(Field& field) {
    PF_FieldTD& record = field.common;
    const auto& group = std::get<GroupData>(field.data);
    const bool buttons =
        group.kidKind == PL_FIELD_RADIO_BUTTON || group.kidKind == PL_FIELD_CHECK_BOX;
    const bool renumber =
        group.kidKind == PL_FIELD_RADIO_BUTTON && !(record.fieldFlags & kRadiosInUnison);

    // The kids share the name, the type and the flags, which the group writes; and the value,
    // if they all have the same.
    int flags = record.fieldFlags;
    std::optional<std::u16string> sharedValue;
    bool valuesAgree = true;
    std::u16string onState;
    std::vector<std::u16string> options;
    for (std::size_t i = 0; i < group.children.size(); ++i) {
        // AcroFormSet adds only handles it has already resolved to the children, so the lookup
        // finds a field.
        Field& kid = *FindField(group.children[i]);
        PF_FieldTD& kidRecord = kid.common;
        flags |= kidRecord.fieldFlags;
        // The first kid's value is the measure for all the others; one that differs is enough to
        // make valuesAgree false for good.
        if (!sharedValue) sharedValue = kidRecord.value;
        valuesAgree = valuesAgree && kidRecord.value == *sharedValue;
        kidRecord.writeType = kidRecord.writeName = kidRecord.writeFlags = false;
        auto* toggle = std::get_if<ToggleData>(&kid.data);
        if (!toggle) continue;
        if (renumber) {
            // The real export values move to /Opt and the states become positions. Three kids with
            // the on states red, green and blue give /Opt [red green blue] and the states 0, 1 and
            // 2, and with green on, the group's value is the name 1.
            options.push_back(toggle->onState());
            const std::u16string number = tabulon::toUtf16(std::to_string(i));
            kidRecord.value = number;
            // Steps over the odd positions, which hold the off names and must stay "Off".
            for (std::size_t state = 0; state < toggle->stateNames.size(); state += 2)
                toggle->stateNames[state] = number;
        }
        // Read after the renumbering, so that the group's value matches the name the kid will use.
        // If several kids are on, the first one decides.
        if (toggle->on && onState.empty()) onState = toggle->onState();
    }
    // Needs a loop of its own, as agreement is known only when every kid has been compared. Kids
    // of a group write their own /V only if they are not buttons and their values differ.
    for (const unsigned kid : group.children)
        FindField(kid)->common.writeValue = !buttons && !valuesAgree;

    auto dictionary = core_.tokens.dictionary();
    if (!options.empty()) {
        const auto array = dictionary.array("Opt");
        for (const std::u16string& option : options) core_.tokens.WriteTextString(option);
    }
    if (flags != 0) dictionary.integer("Ff", flags);
    dictionary.nameIfSet("FT", typeName(group.kidKind));
    dictionary.textIfSet("T", group.kidName);
    if (buttons) {
        const std::string value = onState.empty() ? "Off" : Utf8Text(onState);
        dictionary.name("V", value);
        dictionary.name("DV", value);
    } else if (valuesAgree && sharedValue && !sharedValue->empty() && !(flags & kPassword)) {
        // Reached only if all kids agree on a value that is not empty. The flags tested here
        // include those of the kids, so a single password kid is enough to keep the value out of
        // the file.
        dictionary.text("V", *sharedValue);
        dictionary.text("DV", *sharedValue);
    }
    dictionary.referenceIfSet("Parent", record.parent);
    if (!record.kids.empty()) dictionary.references("Kids", record.kids);
}

}  // namespace inkwell
