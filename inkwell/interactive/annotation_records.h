// Annotations as the document keeps them until they are written.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <inkwell/annotations.h>

#include "inkwell/core/destinations.h"
#include "inkwell/interactive/sound_files.h"

namespace inkwell {

struct At_BorderTD {
    PL_BorderStyleE style = PL_BORDER_SOLID;
    float width = 1;
    DashPattern dash;

    /// The caller's border, refused with PL_ERR_INVALID_PARAMETER unless readers can draw it: a
    /// finite width of 0 or more, and a dash that a line could take.
    static At_BorderTD FromApiBorder(PL_BorderStyleE style, float width,
                                     const PL_LinePatternTD& dash, PrecisionLevel precision);
};

struct PopupWindow {
    PF_RectangleTD rectangle;
    bool open = false;
};

struct MarkupData {
    std::optional<PopupWindow> popup;
    std::u16string title;
    std::u16string subject;
    float opacity = 1;
    int given = 0;  ///< PL_MarkupGivenE bits.
};

/// The target of a link, and for a named one its role.
struct LinkData {
    enum class Type {
        Unset,
        Named,
        NoAction,
        GoToName,
        GoToDestination,
        RemoteNoAction,
        RemoteName,
        RemoteDestination,
        Launch,
        Uri,
        ByHandle,
    };
    enum class Role { Source, Target };

    Type type = Type::Unset;
    Role role = Role::Source;
    std::u16string text;  ///< The source's name, the file, the launched file or the URI.
    std::u16string targetName;
    PF_DestTD targetDestination;
    std::optional<unsigned> targetAction;
    std::string gotoName;  ///< A named destination, also of another file.
    PF_DestTD destination;
    PL_NewWindowE newWindow = PL_NEW_WINDOW_VIEWER;
    unsigned action = 0;
};

struct LineData {
    std::array<float, 4> line{};
    PF_ColorTD interior;
    PL_LineEndingE start = PL_ENDING_NONE, end = PL_ENDING_NONE;
    At_BorderTD border;  ///< Stands in for the common data's, if that gave none.
};

/// Square and Circle.
struct ShapeData {
    PF_ColorTD interior;
    PF_RectangleTD differences;
    PL_BorderEffectE effect = PL_EFFECT_NONE;
    float intensity = 0;
};

struct PolyLineData {
    std::vector<PL_PointTD> vertices;
    PL_LineEndingE start = PL_ENDING_NONE, end = PL_ENDING_NONE;
    At_BorderTD border;
    PF_ColorTD interior;
};

struct PolygonData {
    std::vector<PL_PointTD> vertices;
    At_BorderTD border;
    PF_ColorTD interior;
    PL_BorderEffectE effect = PL_EFFECT_NONE;
    float intensity = 0;
};

struct CaretData {
    PF_RectangleTD differences;
    PL_CaretSymbolE symbol = PL_CARET_NONE;
};

/// An appearance that the writer draws itself, as the content of a form XObject.
struct AppearanceForm {
    PF_RectangleTD box;
    CmTD matrix;
    std::string content;
};

struct InkData {
    std::vector<std::vector<PL_PointTD>> strokes;
    int appearance = 0;  ///< The number of its form among the document's forms; 0 for none.
};

/// StrikeOut, Highlight, Underline and Squiggly.
struct TextMarkupData {
    std::vector<PL_QuadTD> quads;
};

struct PopupData {
    PF_RectangleTD rectangle;
    bool open = false;
};

struct FreeTextData {
    std::optional<PL_FontTD> font;
    PL_TextAlignE align = PL_ALIGN_LEFT;
};

struct SoundData {
    bool fromFile = false;
    std::string path;
    PL_SoundCompressionE compression = PL_SOUND_UNCOMPRESSED;
    SoundFormat format;  ///< Of the samples, or as the file's header states it.
    std::string samples;
};

struct MovieData {
    PL_AtMovieTD settings{};
    std::string path;
};

struct FileAttachmentData {
    std::string path;
};

using AnnotKindData = std::variant<std::monostate, LinkData, LineData, ShapeData, PolyLineData,
                                   PolygonData, CaretData, InkData, TextMarkupData, PopupData,
                                   FreeTextData, SoundData, MovieData, FileAttachmentData>;

struct AnnotRecord {
    PL_AnnotTypeE kind = PL_ANNOT_TEXT;
    PF_RectangleTD rectangle;
    PF_ColorTD color;
    At_BorderTD border;
    bool borderGiven = false;
    std::u16string contents;
    int flags = 0;
    PL_HighlightE highlight = PL_HIGHLIGHT_DEFAULT;
    std::string date;
    MarkupData markup;
    bool noMarkup = false;  ///< A setter was given no markup data.
    std::string iconName;   ///< Of Text, Stamp, FileAttachment and Sound.
    ObjectRef object;
    std::optional<int> structParent;
    AnnotKindData data;
};

/// The kind data that a kind has, empty for those that need none.
AnnotKindData kindDataOf(PL_AnnotTypeE kind);

/// Draws the strokes of an Ink annotation in its colour, as the form of its appearance.
AppearanceForm BuildInkAppearance(const AnnotRecord& record, PrecisionLevel precision);

}  // namespace inkwell
