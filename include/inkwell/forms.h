// Interactive forms: text fields, list and combo boxes, push buttons, check boxes, radio buttons
// and the groups that hold them.
//
// A field is loaded first, which gives it a handle and writes nothing. pl_AcroForm_Set then places
// it: on the open page, under a parent field or at the top of the form, and in a tagged document
// into the structure tree. Only placed fields are written, by pl_ClosePdf, each with appearances
// that the writer draws itself. Loading a field equal to one loaded before gives the earlier
// handle.
//
//     unsigned name = 0;
//     PL_WCommDataTD common = {.x1 = 72, .y1 = 700, .x2 = 272, .y2 = 720, .name = u"name"};
//     PL_TextFieldTD text = {.font = helvetica12};
//     pl_AcroForm_LoadTextField(pdf, common, text, name);
//     pl_AcroForm_Set(pdf, name, 0, 0, 0);
//
// Rectangles are in PDF's coordinates whatever pl_OpenPdf chose.
#pragma once

#include <inkwell/annotations.h>
#include <inkwell/fonts.h>

/// The kinds of field. A handle also tells its kind.
enum PL_FieldTypeE : int {
    PL_FIELD_PUSH_BUTTON = 0,
    PL_FIELD_RADIO_BUTTON = 1,
    PL_FIELD_CHECK_BOX = 2,
    PL_FIELD_LIST_BOX = 3,
    PL_FIELD_COMBO_BOX = 4,
    PL_FIELD_TEXT = 5,
    PL_FIELD_GROUP = 6,
};

/// Bits of PL_WCommDataTD::given.
enum PL_WCommGivenE : int {
    PL_WCOMM_BORDER_COLOR = 1,
    PL_WCOMM_BACKGROUND = 2,
    PL_WCOMM_BORDER = 4,  ///< Without it the widget has a border of width 0.
};

/// Bits of PL_WCommDataTD::fieldFlags and PL_FormGroupTD::fieldFlags.
enum PL_FieldFlagE : int {
    PL_FIELD_READ_ONLY = 1,
    PL_FIELD_REQUIRED = 2,
    PL_FIELD_NO_EXPORT = 4,
    PL_FIELD_NO_TOGGLE_TO_OFF = 8,   ///< Radio buttons: one of them is always on.
    PL_FIELD_RADIOS_IN_UNISON = 16,  ///< Radio buttons with one on-state turn on together.
};

/// What a value is shown as. The viewer keeps formatting it with its own form scripts, which the
/// document names but does not contain.
enum PL_FormatKindE : int {
    PL_FORMAT_NONE = 0,
    PL_FORMAT_NUMBER = 1,
    PL_FORMAT_PERCENT = 2,
    PL_FORMAT_DATE = 3,     ///< Patterns 0 to 23 but 20: m/d, m/d/yy, ... mm/dd/yyyy HH:MM.
    PL_FORMAT_TIME = 4,     ///< Patterns 0 to 3: HH:MM, h:MM tt, HH:MM:ss, h:MM:ss tt.
    PL_FORMAT_SPECIAL = 5,  ///< 0 zip code, 1 zip+4, 2 phone number, 3 social security number.
};

/// Only text fields and combo boxes are formatted. Their values stay as given; what is shown is
/// formatted. Text that is not a value of the kind is shown unchanged, and so is any text under a
/// pattern that the kind does not have; a date pattern without a picture names no script either.
struct PL_FieldFormatTD {
    int pattern;         ///< Of a date, time or special format.
    int separatorStyle;  ///< 0 "1,234.56", 1 "1234.56", 2 "1.234,56", 3 "1234,56".
    int decimals;        ///< Of numbers and percentages.
    /// 0 "-5", 1 red "-5", 2 "(5)", 3 red "(5)". The writer's own appearance shows red in the
    /// font's colour; the viewer's script turns it red once the value is edited.
    int negativeStyle;
    int currency;  ///< 0 none, 1 "$", 2 " DM", 3 euro, 4 " F", 5 "fl", 6 " kr", 7 "L. ",
                   ///< 8 " Pts", 9 pound, 10 yen.
    bool currencyPrepend;
    PL_FormatKindE kind;  ///< Another value fails with PL_ERR_FIELD_FORMAT when a text field or a
                          ///< combo box is loaded with it.
};

/// When a field's actions run; indexes of PL_WCommDataTD::actions.
enum PL_TriggerEventE : int {
    PL_TRIGGER_CURSOR_UP = 0,
    PL_TRIGGER_CURSOR_DOWN = 1,
    PL_TRIGGER_CURSOR_ENTER = 2,
    PL_TRIGGER_CURSOR_EXIT = 3,
    PL_TRIGGER_FOCUS = 4,
    PL_TRIGGER_BLUR = 5,
    PL_TRIGGER_KEYSTROKE = 6,  ///< Replaces the script of a value format.
    PL_TRIGGER_FORMAT = 7,     ///< Likewise.
    PL_TRIGGER_VALIDATE = 8,
    PL_TRIGGER_CALCULATE = 9,
    PL_TRIGGER_COUNT = 10,
};

/// What every kind of widget has.
struct PL_WCommDataTD {
    int given;  ///< PL_WCommGivenE bits.
    float x1, y1, x2, y2;
    PL_ColorTD borderColor;
    PL_ColorTD background;
    const char16_t* name;           ///< May be null, as may the next three.
    const char16_t* alternateName;  ///< Shown as a tool tip.
    const char16_t* mappingName;    ///< Used when the form's data is exported.
    PL_HighlightE highlight;
    PL_BorderStyleE borderStyle;
    float borderWidth;
    PL_LinePatternTD dash;  ///< Of a dashed border.
    int fieldFlags;         ///< PL_FieldFlagE bits.
    int annotFlags;         ///< PL_AnnotFlagE bits.
    /// The value. Of a check box or radio button, the name of its on state; "Yes" if empty; above
    /// 126 bytes as written it is refused with PL_ERR_NAME_LENGTH.
    const char16_t* value;
    int rotation;  ///< Degrees, a multiple of 90; others count as 0.
    PL_FieldFormatTD format;
    /// Action handles; 0 for none. An unknown one is refused with PL_ERR_ACTION_PARENT. PDF/A
    /// allows none.
    unsigned actions[PL_TRIGGER_COUNT];
};

enum PL_FTAlignmentE : int {
    PL_FIELD_ALIGN_LEFT = 0,
    PL_FIELD_ALIGN_CENTER = 1,
    PL_FIELD_ALIGN_RIGHT = 2,
};

struct PL_TextFieldTD {
    PL_FTAlignmentE alignment;
    PL_FontTD font;  ///< Size 0 chooses one.
    int maxLength;   ///< The value is cut to it; 0 or less for none.
    bool multiline;
    bool password;  ///< Its value is not stored in the file; asterisks are shown.
    bool fileSelect;
    bool doNotSpellCheck;
    bool doNotScroll;
};

struct PL_ItemTD {
    const char16_t* display;      ///< An option whose text repeats an earlier one is dropped.
    const char16_t* exportValue;  ///< May be null: the value is then the display text.
    bool selected;
};

struct PL_ChoiceFieldTD {
    PL_FontTD font;
    bool combo;              ///< Else a list box.
    bool edit;               ///< Combo boxes only.
    bool sort;               ///< Orders the options by their display texts.
    bool multipleSelection;  ///< List boxes only; else only the first selected option counts.
    bool doNotSpellCheck;    ///< Editable combo boxes only.
    bool commitOnSelectChange;
    const PL_ItemTD* items;
    int count;
};

enum PL_ScaleWhenE : int {
    PL_SCALE_ALWAYS = 0,
    PL_SCALE_IF_BIGGER = 1,
    PL_SCALE_IF_SMALLER = 2,
    PL_SCALE_NEVER = 3,
};

enum PL_ScaleTypeE : int {
    PL_SCALE_PROPORTIONAL = 0,
    PL_SCALE_ANAMORPHIC = 1,
};

/// How an icon is fitted into its part of a push button.
struct PL_IconFitTD {
    bool positionGiven;  ///< Else the icon is centred.
    PL_ScaleWhenE scaleWhen;
    PL_ScaleTypeE scaleType;
    float x, y;      ///< Of the space left over, the part to the left of and below the icon.
    bool fitBounds;  ///< Scales into the whole widget, border included.
};

/// Where a push button's caption stands, relative to its icon.
enum PL_IconTextPosE : int {
    PL_CAPTION_ONLY = 0,  ///< No icon.
    PL_ICON_ONLY = 1,
    PL_CAPTION_BELOW = 2,
    PL_CAPTION_ABOVE = 3,
    PL_CAPTION_RIGHT = 4,
    PL_CAPTION_LEFT = 5,
    PL_CAPTION_OVER = 6,
};

/// A push button has no value; it runs its actions. Icons are form handles from pl_EndForm, 0 for
/// none. The rollover and down faces are drawn for PL_HIGHLIGHT_PUSH and PL_HIGHLIGHT_TOGGLE; one
/// with neither caption nor icon looks like the normal face.
struct PL_PushBtnTD {
    const char16_t* normalCaption;
    unsigned normalIcon;
    const char16_t* rolloverCaption;
    unsigned rolloverIcon;
    const char16_t* downCaption;
    unsigned downIcon;
    PL_IconFitTD iconFit;
    PL_IconTextPosE textPosition;
    PL_FontTD font;  ///< Must name a face (PL_ERR_EMPTY_FONT_NAME).
};

/// The mark of a check box or radio button that is on.
enum PL_ButtonStyleE : int {
    PL_BUTTON_SQUARE = 0,
    PL_BUTTON_CHECK = 1,
    PL_BUTTON_CIRCLE = 2,  ///< A radio button of this style is drawn round.
    PL_BUTTON_DIAMOND = 3,
    PL_BUTTON_CROSS = 4,
    PL_BUTTON_STAR = 5,
};

struct PL_RadioChkBtnTD {
    bool radio;  ///< Radio buttons belong in a group of kid kind PL_FIELD_RADIO_BUTTON.
    PL_ButtonStyleE style;
    float size;        ///< Of the mark; 0 chooses one.
    PL_ColorTD color;  ///< Of the mark.
    bool on;
};

/// A field whose kids are the widgets of one kind and name. Of a radio group, the value is the
/// on state of the kid that is on.
struct PL_FormGroupTD {
    PL_FieldTypeE kidKind;
    const char16_t* kidName;
    int fieldFlags;  ///< PL_FieldFlagE bits.
};

TABULON_API PL_ERROR pl_AcroForm_LoadTextField(C_Pdf* pdf, const PL_WCommDataTD& common,
                                               const PL_TextFieldTD& field, unsigned& handle);
TABULON_API PL_ERROR pl_AcroForm_LoadRadioCheckButton(C_Pdf* pdf, const PL_WCommDataTD& common,
                                                      const PL_RadioChkBtnTD& field,
                                                      unsigned& handle);
/// Icons are checked when the caption position uses them (PL_ERR_EMPTY_FORM).
TABULON_API PL_ERROR pl_AcroForm_LoadPushButton(C_Pdf* pdf, const PL_WCommDataTD& common,
                                                const PL_PushBtnTD& field, unsigned& handle);
TABULON_API PL_ERROR pl_AcroForm_LoadChoiceField(C_Pdf* pdf, const PL_WCommDataTD& common,
                                                 const PL_ChoiceFieldTD& field, unsigned& handle);
TABULON_API PL_ERROR pl_AcroForm_LoadFormGroup(C_Pdf* pdf, const PL_FormGroupTD& group,
                                               unsigned& handle);

/// Places a loaded field on the open page (groups on none), under `parent` or, for 0, at the top
/// of the form. A parent must have been placed before (PL_ERR_FIELD_PARENT_UNSET), and a group
/// takes only kids of its kind and name (PL_ERR_FIELD_PARENT). In a tagged document the widget
/// becomes a kid of the structure element `element`, or of the active one for 0, on `page` (from
/// 1 up to the open page, else PL_ERR_INVALID_PARAMETER), or on the open page for 0. Repeating a
/// call changes nothing; placing a field elsewhere a second time fails with PL_ERR_FIELD_PARENT.
/// PL_ERR_EMPTY_FIELD for an unknown handle, PL_ERR_CALL_ORDER for a widget while no page is open.
TABULON_API PL_ERROR pl_AcroForm_Set(C_Pdf* pdf, unsigned field, unsigned parent, int page,
                                     unsigned element);
