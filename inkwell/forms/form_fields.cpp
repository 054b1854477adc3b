// Loading and placing form fields.
#include "inkwell/forms/form_fields.h"

#include <algorithm>

#include "inkwell/core/arguments.h"
#include "inkwell/core/text_value.h"

namespace inkwell {
namespace {

// Indexed by FieldKind, so the order must follow that enum. A handle is the tag of its kind joined
// with the field's position counted from 1: 0x80000003 is the third text field.
constexpr std::array<unsigned, 5> kHandleTags = {0x80000000U, 0x40000000U, 0x20000000U, 0x10000000U,
                                                 0x08000000U};

// Field flags (ISO 32000-1, tables 226, 228 and 230)
constexpr int kMultiline = 0x1000, kPassword = 0x2000, kFileSelect = 0x100000,
              kDoNotSpellCheck = 0x400000, kDoNotScroll = 0x800000;
constexpr int kRadio = 0x8000, kPushbutton = 0x10000;
constexpr int kCombo = 0x20000, kEdit = 0x40000, kSort = 0x80000, kMultiSelect = 0x200000,
              kCommitOnSelChange = 0x4000000;

// Turns a handle into an index from 0, so 0x40000002 gives 1. A handle with no number in it, such
// as 0, wraps round to a huge index, which the size check in FindField then turns down.
constexpr std::size_t position(unsigned handle, FieldKind kind) {
    return (handle & ~kHandleTags[static_cast<std::size_t>(kind)]) - 1;
}

/// Text fields and combo boxes show their value in a format, which is applied when the document
/// closes: an unknown kind is refused when the field is loaded, so that the document stays.
void checkFormat(const PL_FieldFormatTD& format) {
    if (format.kind < PL_FORMAT_NONE || format.kind > PL_FORMAT_SPECIAL)
        throw WriteError(PL_ERR_FIELD_FORMAT);
}

}  // namespace

// Compares from the highest tag down, so the order of the tests matters. A result does not mean
// that the field exists: 0 and every other number below 0x10000001 come out as a group, and
// FindField settles whether there is one.
FieldKind FieldHandleKind(unsigned handle) {
    if (handle > 0x80000000U) return FieldKind::Text;
    if (handle > 0x40000000U) return FieldKind::Toggle;
    if (handle > 0x20000000U) return FieldKind::PushButton;
    if (handle < 0x10000001U) return FieldKind::Group;
    return FieldKind::Choice;
}

FormFieldSet::FormFieldSet(DocumentCore& core, const Conformance& conformance,
                           StructTree& structure, ActionTree& actions, FontStore& fonts,
                           TextWriter& text, FormXObjects& forms, Annotations& annotations,
                           AcroFormState& acroForm)
    : core_(core),
      conformance_(conformance),
      structure_(structure),
      actions_(actions),
      fonts_(fonts),
      text_(text),
      forms_(forms),
      annotations_(annotations),
      acroForm_(acroForm) {}

// The four widget loaders call this before they store anything. Placed fields are written only
// when the document closes, so whatever would fail then has to be refused here, while the caller
// can still go on.
void FormFieldSet::CheckWidget(const PL_WCommDataTD& common) const {
    const auto writableColor = [](int given, const PL_ColorTD& color) {
        // A colour that was not given is not looked at, so its components may hold anything.
        return !given || AreWritableReals({color.c1, color.c2, color.c3, color.c4});
    };
    if (!AreWritableReals({common.x1, common.y1, common.x2, common.y2}) ||
        !writableColor(common.given & PL_WCOMM_BORDER_COLOR, common.borderColor) ||
        !writableColor(common.given & PL_WCOMM_BACKGROUND, common.background))
        throw WriteError(PL_ERR_INVALID_PARAMETER);
    conformance_.pdfX.CheckPdfxFieldPosition({common.x1, common.y1, common.x2, common.y2});
    conformance_.pdfA.CheckPdfaTriggerEvents(common.actions);
    // The actions are written with the field when the document closes: an unknown one is refused
    // now, so that the document stays.
    for (const unsigned action : common.actions)
        if (action != 0 && !actions_.contains(action)) throw WriteError(PL_ERR_ACTION_PARENT);
    // The border reaches /BS, /Border and the appearance.
    if (common.given & PL_WCOMM_BORDER)
        At_BorderTD::FromApiBorder(common.borderStyle, common.borderWidth, common.dash,
                                   core_.options.precision);
}

void FormFieldSet::CheckFont(const PF_FontTD& font) const {
    // /DA names the font that a reader types in, so every kind with text needs one.
    if (font.faceName.empty()) throw WriteError(PL_ERR_EMPTY_FONT_NAME);
    // Its size and colour are written when the document closes; a size of 0 lets readers choose.
    const auto& c = font.color.components;
    // The colour's components count only when it has a mode; with PL_CS_NONE they are passed over.
    if (!IsWritableReal(font.size) || font.size < 0 ||
        (font.color.mode != PL_CS_NONE && !AreWritableReals({c[0], c[1], c[2], c[3]})))
        throw WriteError(PL_ERR_INVALID_PARAMETER);
}

// Stores a field and returns its handle, or returns the handle of an equal field loaded earlier.
// Loading the same field twice thus gives one handle, and AcroFormSet lets that handle have only
// one place in the form.
unsigned FormFieldSet::add(FieldKind kind, Field field) {
    Store& kindStore = store(kind);
    const unsigned tag = kHandleTags[static_cast<std::size_t>(kind)];
    // Has to be taken before the field is moved into the store below.
    std::u16string key = identityKey(field);
    // The key only narrows the search: different fields may share one, so sameField makes the
    // decision for each candidate.
    for (auto [at, end] = kindStore.index.equal_range(key); at != end; ++at) {
        if (sameField(kindStore.fields[at->second], field, core_.options.precision))
            return tag | static_cast<unsigned>(at->second + 1);
    }
    // Reserved only after the search, so a duplicate uses up no object number.
    field.common.object = core_.objects.NewObjectNumber();
    field.common.modified = core_.environment.now().pdfDate();
    kindStore.fields.push_back(std::move(field));
    // Placements run parallel to the fields, with one empty entry for each, and AcroFormSet
    // reaches both by the same position.
    kindStore.placements.emplace_back();
    kindStore.index.emplace(std::move(key), kindStore.fields.size() - 1);
    // The size after the insertion is the new field's position counted from 1, so the first field
    // of a kind gets its tag plus 1.
    return tag | static_cast<unsigned>(kindStore.fields.size());
}

unsigned FormFieldSet::LoadTextField(const PL_WCommDataTD& common, const PL_TextFieldTD& text) {
    CheckWidget(common);
    checkFormat(common.format);
    // The shown text starts empty; WriteTextField fills it from the value when the document
    // closes.
    Field field{PF_FieldTD::FromApi(common), TextFieldData{text.alignment, text.maxLength, {}}};
    PF_FieldTD& record = field.common;
    record.type = PL_FIELD_TEXT;
    record.font = PF_FontTD::FromApiFont(text.font);
    CheckFont(record.font);
    // A value that is too long is cut and not refused: with a limit of 3, "abcdef" is kept as
    // "abc". The length counts UTF-16 units, and a limit of 0 or less cuts nothing.
    if (text.maxLength > 0 && record.value.size() > static_cast<std::size_t>(text.maxLength))
        record.value.resize(static_cast<std::size_t>(text.maxLength));
    const std::pair<bool, int> flags[] = {{text.multiline, kMultiline},
                                          {text.password, kPassword},
                                          {text.fileSelect, kFileSelect},
                                          {text.doNotSpellCheck, kDoNotSpellCheck},
                                          {text.doNotScroll, kDoNotScroll}};
    // Adds to the flags that came with the common part and clears none of them.
    for (const auto& [given, flag] : flags)
        if (given) record.fieldFlags |= flag;
    return add(FieldKind::Text, std::move(field));
}

// Both kinds of button become a ToggleData, with the common value as the name of the on state. The
// font is fixed and only its size and colour come from the caller, so these are what CheckFont can
// still refuse.
unsigned FormFieldSet::LoadRadioCheckButton(const PL_WCommDataTD& common,
                                            const PL_RadioChkBtnTD& button) {
    CheckWidget(common);
    Field field{PF_FieldTD::FromApi(common), ToggleData{button.radio, button.style, button.on, {}}};
    PF_FieldTD& record = field.common;
    record.type = button.radio ? PL_FIELD_RADIO_BUTTON : PL_FIELD_CHECK_BOX;
    record.font.faceName = u"ZapfDingbats";
    record.font.weight = 400;
    record.font.size = button.size;
    record.font.color = PF_ColorTD::FromApiColor(button.color);
    CheckFont(record.font);
    if (button.radio) record.fieldFlags |= kRadio;
    const std::optional<char16_t> mark = buttonMark(button.style);
    // The mark becomes the caption in /MK, except for a radio button with the circle style, which
    // goes without one.
    if (mark && !(button.radio && button.style == PL_BUTTON_CIRCLE))
        record.characteristics.normalCaption = std::u16string(1, *mark);
    auto& toggle = std::get<ToggleData>(field.data);
    // Without a value the on state is called "Yes". The record's value itself stays empty in that
    // case.
    const std::u16string onState = record.value.empty() ? u"Yes" : record.value;
    // The on state is a name, written when the document closes.
    TokenWriter::RequireWritableName(Utf8Text(onState));
    // Even positions get the on name and odd ones "Off", the alternation that offState and the
    // renumbering in WriteFormGroup build on.
    for (int state = 0; state < kAppearanceStates; ++state)
        toggle.stateNames[static_cast<std::size_t>(state)] = state % 2 == 0 ? onState : u"Off";
    return add(FieldKind::Toggle, std::move(field));
}

unsigned FormFieldSet::LoadPushButton(const PL_WCommDataTD& common, const PL_PushBtnTD& button) {
    CheckWidget(common);
    PF_FontTD font = PF_FontTD::FromApiFont(button.font);
    CheckFont(font);
    // The icon's place in the space left over is a part of it, from 0 to 1 (/A of /IF).
    const PL_IconFitTD& fit = button.iconFit;
    // Written as two comparisons that must both hold, so a NaN fails them and is refused along
    // with values outside the range.
    const auto part = [](float value) { return value >= 0 && value <= 1; };
    if (fit.positionGiven && !(part(fit.x) && part(fit.y)))
        throw WriteError(PL_ERR_INVALID_PARAMETER);
    const bool usesIcons = button.textPosition != PL_CAPTION_ONLY;
    if (usesIcons) {
        // The information is not used here; the lookup throws for a handle that names no form.
        // With a caption alone the icons are not looked up, so their handles may be anything.
        for (const unsigned icon : {button.normalIcon, button.downIcon, button.rolloverIcon})
            if (icon != 0) forms_.GetFormInfo(static_cast<int>(icon));
    }
    PushButtonData data{{UnicodeFromWide(button.normalCaption), button.normalIcon},
                        {UnicodeFromWide(button.rolloverCaption), button.rolloverIcon},
                        {UnicodeFromWide(button.downCaption), button.downIcon},
                        PF_IconFitTD::FromApi(button.iconFit),
                        button.textPosition};
    Field field{PF_FieldTD::FromApi(common), {}};
    PF_FieldTD& record = field.common;
    record.type = PL_FIELD_PUSH_BUTTON;
    record.font = std::move(font);
    record.fieldFlags |= kPushbutton;
    record.value.clear();  // A push button has no value.
    PF_FieldTextsTD& mk = record.characteristics;
    // Captions and icons are kept twice, in the button's data for drawing and in the
    // characteristics for /MK. The copies must be taken before the data is moved into the field at
    // the end.
    mk.normalCaption = data.normal.caption;
    mk.rolloverCaption = data.rollover.caption;
    mk.downCaption = data.down.caption;
    if (usesIcons) {
        mk.normalIcon = data.normal.icon;
        mk.rolloverIcon = data.rollover.icon;
        mk.downIcon = data.down.icon;
        mk.iconFit = data.iconFit;
        mk.captionPosition = data.position;
    }
    field.data = std::move(data);
    return add(FieldKind::PushButton, std::move(field));
}

// Builds the list of options that WriteChoiceField later takes /Opt, /I and the value from. The
// value in the common part is replaced by that of the option shown, so a group compares its choice
// kids by their selection.
unsigned FormFieldSet::LoadChoiceField(const PL_WCommDataTD& common,
                                       const PL_ChoiceFieldTD& choice) {
    CheckWidget(common);
    // Only combo boxes apply a format when they are written, so a list box may carry any kind.
    if (choice.combo) checkFormat(common.format);
    Field field{PF_FieldTD::FromApi(common), ChoiceData{}};
    PF_FieldTD& record = field.common;
    record.font = PF_FontTD::FromApiFont(choice.font);
    CheckFont(record.font);
    // Flags that make no sense for the kind are dropped silently: editing needs a combo box,
    // turning off the spelling check needs an editable one, and multiple selection needs a list
    // box.
    const std::pair<bool, int> flags[] = {
        {choice.combo, kCombo},
        {choice.combo && choice.edit, kEdit},
        {choice.combo && choice.edit && choice.doNotSpellCheck, kDoNotSpellCheck},
        {!choice.combo && choice.multipleSelection, kMultiSelect},
        {choice.sort, kSort},
        {choice.commitOnSelectChange, kCommitOnSelChange}};
    for (const auto& [given, flag] : flags)
        if (given) record.fieldFlags |= flag;
    record.type = choice.combo ? PL_FIELD_COMBO_BOX : PL_FIELD_LIST_BOX;

    // One option for each display text, in the caller's order unless sorted.
    std::vector<PF_ItemTD>& items = std::get<ChoiceData>(field.data).items;
    std::set<std::u16string> displays;
    bool selected = false;
    // A count of 0 or less gives no options, whatever the list.
    for (const PL_ItemTD& item : requiredArray(choice.items, std::max(choice.count, 0))) {
        // Without multiple selection only the first option marked as selected stays so: if the
        // second and third are both marked, the third is stored as not selected.
        PF_ItemTD option{UnicodeFromWide(item.display), UnicodeFromWide(item.exportValue),
                         item.selected && (!selected || (record.fieldFlags & kMultiSelect))};
        selected = selected || item.selected;
        // Of two options with the same display text the first is kept, with its own export value,
        // and the later one is dropped.
        if (displays.insert(option.display).second) items.push_back(std::move(option));
    }
    // Must come before the value is read and the positions for /I are counted, as both follow the
    // stored order. Each option takes its selected mark along, and the texts are compared by
    // UTF-16 unit, not by the rules of a language.
    if (choice.sort) std::ranges::stable_sort(items, {}, &PF_ItemTD::display);
    const PF_ItemTD* shown = std::get<ChoiceData>(field.data).shownItem();
    record.value = shown ? shown->value() : std::u16string();
    return add(FieldKind::Choice, std::move(field));
}

// A group has no widget, so there is no rectangle, border or font to check. Its children stay
// empty until AcroFormSet places kids under it.
unsigned FormFieldSet::LoadFormGroup(const PL_FormGroupTD& group) {
    Field field{{}, GroupData{group.kidKind, UnicodeFromWide(group.kidName), {}}};
    PF_FieldTD& record = field.common;
    record.fieldFlags |= FieldFlagsFromApi(group.fieldFlags);
    if (group.kidKind == PL_FIELD_RADIO_BUTTON) record.fieldFlags |= kRadio;
    if (group.kidKind == PL_FIELD_PUSH_BUTTON) record.fieldFlags |= kPushbutton;
    return add(FieldKind::Group, std::move(field));
}

// Gives null for a handle that matches no stored field, so callers must test the result unless the
// handle was resolved before.
Field* FormFieldSet::FindField(unsigned handle) {
    const FieldKind kind = FieldHandleKind(handle);
    Store& kindStore = store(kind);
    const std::size_t at = position(handle, kind);
    return at < kindStore.fields.size() ? &kindStore.fields[at] : nullptr;
}

// Puts a loaded field in its one place in the form, under a parent or, with parent 0, at the top
// level. The arguments and the order of calls are checked before the first change to the field or
// its parent.
void FormFieldSet::AcroFormSet(unsigned child, unsigned parent, int page, unsigned element) {
    if (child == parent) throw WriteError(PL_ERR_FIELD_PARENT);
    Field* parentField = nullptr;
    if (parent != 0) {
        parentField = FindField(parent);
        if (!parentField) throw WriteError(PL_ERR_EMPTY_FIELD);
        // Parents must be placed before their kids. As a placed field can't move, this also rules
        // out circles: once B lies under A, placing A under B asks for a second place and is
        // refused.
        if (!parentField->common.placed) throw WriteError(PL_ERR_FIELD_PARENT_UNSET);
    }
    Field* childField = FindField(child);
    if (!childField) throw WriteError(PL_ERR_EMPTY_FIELD);
    PF_FieldTD& record = childField->common;
    const bool isGroup = FieldHandleKind(child) == FieldKind::Group;
    if (parentField) {
        // A group holds the widgets of one kind and name.
        if (const auto* group = std::get_if<GroupData>(&parentField->data);
            group && (isGroup || record.type != group->kidKind || record.name != group->kidName))
            throw WriteError(PL_ERR_FIELD_PARENT);
    }

    const std::optional<PageId> openPage = core_.pages.openPage();
    // A widget belongs to the page that is open now, while a group shows nothing and can be placed
    // with no page open.
    if (!isGroup && !openPage) throw WriteError(PL_ERR_CALL_ORDER);
    // The structure tree names the page of the widget, which must exist by now.
    const bool tagsWidget = !isGroup && core_.options.TaggedPdfMode;
    // The page argument counts from 1 and the index from 0: with the third page open the index is
    // 2, and 3 is the highest page accepted.
    if (tagsWidget && page > openPage->index + 1) throw WriteError(PL_ERR_INVALID_PARAMETER);
    // The open page is a part of the placement, so repeating a call on another page is a different
    // placement and is refused. An index of -1 stands for no open page.
    const Placement placement{parent, openPage ? openPage->index : -1, page, element};
    std::optional<Placement>& placed =
        store(FieldHandleKind(child)).placements[position(child, FieldHandleKind(child))];
    // Repeating the very same call does nothing, which keeps the field from being listed twice
    // among the kids and annotations.
    if (placed) {
        // A field lies in one place in the form.
        if (*placed == placement) return;
        throw WriteError(PL_ERR_FIELD_PARENT);
    }

    placed = placement;
    record.placed = true;
    if (parentField) {
        // The parent keeps object references for /Kids. A group also keeps the handles, since
        // WriteFormGroup has to reach the kids' records and change them.
        parentField->common.kids.push_back(record.object);
        record.parent = parentField->common.object;
        if (auto* group = std::get_if<GroupData>(&parentField->data))
            group->children.push_back(child);
    } else {
        // Only fields without a parent are listed here; the others are reached through the /Kids
        // of their parents.
        acroForm_.fieldReferences.push_back(record.object);
    }
    if (!isGroup) {
        annotations_.addWidget(record.object);
        if (tagsWidget) {
            // A page of 0 or less means the open page; page 3 becomes index 2.
            const int pageIndex = page >= 1 ? page - 1 : openPage->index;
            record.structParent = structure_.AddKid(element, record.object, pageIndex);
        }
    }
    acroForm_.AcroFormMark = true;
}

// Writes each placed field as an object of its own, with the method for its kind. It must run
// after the last call of AcroFormSet, because parents, kids and placements are read as they stand.
void FormFieldSet::WriteAcroForm() {
    // Groups have to come first: WriteFormGroup decides which entries the kids leave out and what
    // their on states are called, and the kids' writers read the result.
    static constexpr std::pair<FieldKind, void (FormFieldSet::*)(Field&)> kWriters[] = {
        {FieldKind::Group, &FormFieldSet::WriteFormGroup},
        {FieldKind::Text, &FormFieldSet::WriteTextField},
        {FieldKind::Toggle, &FormFieldSet::WriteRadioCheckField},
        {FieldKind::PushButton, &FormFieldSet::WritePushButtonField},
        {FieldKind::Choice, &FormFieldSet::WriteChoiceField},
    };
    for (const auto& [kind, writer] : kWriters) {
        Store& kindStore = store(kind);
        for (Field& field : kindStore.fields) {
            // A field that was loaded but never placed is left out, although its object number was
            // reserved when it was loaded.
            if (!field.common.placed) continue;
            core_.objects.write(ObjectKind::Annotation, field.common.object,
                                [&] { (this->*writer)(field); });
        }
    }
}

}  // namespace inkwell
