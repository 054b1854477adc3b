// Annotations: notes, marks, links, attachments, sounds and movies on a page.
//
// pl_Annot_Bgn opens an annotation on the open page, or on a page that pl_ClosePage kept open for
// annotations; pl_Annot_SetCommData and one setter of its kind fill it; pl_Annot_End ends the
// sequence. The annotations of the open page are written when it is closed, those of kept pages by
// pl_ClosePdf. Each setter accepts only an annotation of its own kind (PL_ERR_ANNOT_PARAMETER), and
// all need a current annotation (PL_ERR_ANNOT_ORDER).
#pragma once

#include <inkwell/annotation_kinds.h>
#include <inkwell/drawing.h>
#include <inkwell/fonts.h>
#include <inkwell/outlines.h>

/// Bits of PL_CommDataTD::given.
enum PL_CommDataGivenE : int {
    PL_COMM_COLOR = 1,
    PL_COMM_BORDER = 2,
};

enum PL_BorderStyleE : int {
    PL_BORDER_SOLID = 0,
    PL_BORDER_DASHED = 1,
    PL_BORDER_BEVELED = 2,
    PL_BORDER_INSET = 3,
    PL_BORDER_UNDERLINE = 4,
};

/// How a link shows that it is pressed.
enum PL_HighlightE : int {
    PL_HIGHLIGHT_DEFAULT = 0,
    PL_HIGHLIGHT_NONE = 1,
    PL_HIGHLIGHT_OUTLINE = 2,
    PL_HIGHLIGHT_PUSH = 3,
    PL_HIGHLIGHT_TOGGLE = 4,
};

/// What every kind has. A colour or border that is not given is none: no colour, and a border of
/// width 0. The colour is taken as RGB whatever its mode.
struct PL_CommDataTD {
    int given;  ///< PL_CommDataGivenE bits.
    float x1, y1, x2, y2;
    PL_ColorTD color;
    PL_BorderStyleE borderStyle;
    float borderWidth;  ///< 1 draws no border in generated appearances.
    PL_LinePatternTD dash;
    const char16_t* contents;  ///< May be null.
    int flags;                 ///< PL_AnnotFlagE bits.
    PL_HighlightE highlight;
};

/// A pop-up window for a note's text.
struct PL_AtPopUpTD {
    float x1, y1, x2, y2;
    bool open;
};

/// Bits of PL_MarkupDataTD::given.
enum PL_MarkupGivenE : int { PL_MARKUP_OPACITY = 1 };

/// What the markup kinds (all but Link, Popup and Movie) may add. A setter given none writes no
/// markup entries for its annotation, even if a later call gives some.
struct PL_MarkupDataTD {
    int given;                  ///< PL_MarkupGivenE bits.
    const PL_AtPopUpTD* popup;  ///< May be null. An all-zero rectangle makes no pop-up.
    const char16_t* title;      ///< The author.
    float opacity;              ///< 0 to 1.
    const char16_t* subject;    ///< From PDF 1.5.
};

/// The icon of a note or the picture of a stamp, such as "Comment" or "Approved". Icon names, here
/// and in attachments and sounds, are refused with PL_ERR_NAME_LENGTH above 126 bytes as written.
struct PL_AtTextTD {
    const unsigned char* name;  ///< Null keeps the earlier one.
};
using PL_AtRStampTD = PL_AtTextTD;

/// Line endings. The last three are from PDF 1.5, the others from 1.4.
enum PL_LineEndingE : int {
    PL_ENDING_NONE = 0,
    PL_ENDING_SQUARE = 1,
    PL_ENDING_CIRCLE = 2,
    PL_ENDING_DIAMOND = 3,
    PL_ENDING_OPEN_ARROW = 4,
    PL_ENDING_CLOSED_ARROW = 5,
    PL_ENDING_BUTT = 6,
    PL_ENDING_R_OPEN_ARROW = 7,
    PL_ENDING_R_CLOSED_ARROW = 8,
};

/// The interior colour is left out if all three components are 1.
struct PL_AtLineTD {
    float x1, y1, x2, y2;
    PL_ColorTD interior;
    PL_LineEndingE start, end;
    PL_BorderStyleE borderStyle;
    float borderWidth;  ///< Written if the common data gave no border.
    PL_LinePatternTD dash;
};

/// Effects are from PDF 1.5.
enum PL_BorderEffectE : int { PL_EFFECT_NONE = 0, PL_EFFECT_CLOUDY = 1 };

struct PL_AtSquareTD {
    PL_ColorTD interior;
    float differences[4];  ///< Of the rectangle that is drawn from /Rect, from PDF 1.5.
    PL_BorderEffectE effect;
    float intensity;  ///< 0 to 2.
};
using PL_AtCircleTD = PL_AtSquareTD;

/// PolyLine, Polygon and Caret are from PDF 1.5; before, their setters do nothing.
struct PL_AtPolylineTD {
    int count;
    const PL_PointTD* points;
    PL_LineEndingE start, end;
    PL_BorderStyleE borderStyle;
    float borderWidth;
    PL_LinePatternTD dash;
    PL_ColorTD interior;
};

struct PL_AtPolygonTD {
    int count;
    const PL_PointTD* points;
    PL_BorderStyleE borderStyle;
    float borderWidth;
    PL_LinePatternTD dash;
    PL_ColorTD interior;
    PL_BorderEffectE effect;
    float intensity;
};

enum PL_CaretSymbolE : int { PL_CARET_NONE = 0, PL_CARET_PARAGRAPH = 1 };

struct PL_AtCaretTD {
    float differences[4];
    PL_CaretSymbolE symbol;
};

struct PL_InkStrokeTD {
    int count;
    const PL_PointTD* points;
};

/// Strokes add to those of earlier calls. The annotation's colour draws them.
struct PL_AtInkTD {
    int count;
    const PL_InkStrokeTD* strokes;
};

/// Four corners of a marked span of text: x and y of each. Viewers take them in the order upper
/// left, upper right, lower left, lower right, which is the order of the values 7 8 5 6 1 2 3 4.
struct PL_QuadTD {
    float values[8];
};

/// Quadrilaterals add to those of earlier calls. Squiggly is from PDF 1.4.
struct PL_AtHighLTD {
    int count;
    const PL_QuadTD* quads;
};
using PL_AtStrikeTD = PL_AtHighLTD;
using PL_AtUnderLTD = PL_AtHighLTD;
using PL_AtSquigglyTD = PL_AtHighLTD;

struct PL_PopUpContentTD {
    const char16_t* contents;
};

/// Embeds the file at `path` when the annotation is written, so it must still be there then. A file
/// that cannot be opened at the call is refused with PL_ERR_FILE_OPEN.
struct PL_AtFAttcTD {
    const char* path;           ///< UTF-8.
    const unsigned char* icon;  ///< Such as "PushPin"; may be null.
};

enum PL_SoundCompressionE : int {
    PL_SOUND_UNCOMPRESSED = 0,
    PL_SOUND_FLATE = 1,
    PL_SOUND_ASCII_HEX = 2,
    PL_SOUND_ASCII85 = 3,
    PL_SOUND_LZW = 4,
    PL_SOUND_RUN_LENGTH = 5,
    PL_SOUND_CCITT_FAX = 6,
    PL_SOUND_DCT = 7,
};

enum PL_SoundEncodingE : int {
    PL_SOUND_RAW = 0,
    PL_SOUND_SIGNED = 1,
    PL_SOUND_MU_LAW = 2,
    PL_SOUND_A_LAW = 3,
};

/// A sound from a file, or samples that add to those of earlier calls. The file is WAVE, AIFF,
/// AIFF-C or AU, and its header, which is read by the call, gives the format of its samples; a file
/// that cannot be read, or holds no such sound, gives PL_ERR_FILE_OPEN or PL_ERR_STREAM_READ.
struct PL_AtSoundTD {
    int fromFile;
    const char* path;  ///< UTF-8; with `fromFile`.
    PL_SoundCompressionE compression;
    float rate;  ///< Samples a second.
    int channels;
    int bits;  ///< Of a sample, per channel.
    PL_SoundEncodingE encoding;
    int reserved;  ///< Not written.
    const unsigned char* samples;
    int sampleBytes;
    const unsigned char* icon;  ///< Such as "Speaker"; may be null.
};

enum PL_MoviePlayModeE : int {
    PL_PLAY_ONCE = 0,
    PL_PLAY_OPEN = 1,
    PL_PLAY_REPEAT = 2,
    PL_PLAY_PALINDROME = 3,
};

/// A movie in the file at `path`.
struct PL_AtMovieTD {
    const char* path;  ///< UTF-8.
    float aspectWidth, aspectHeight;
    int rotation;  ///< A multiple of 90.
    int poster;
    int showControls;
    PL_MoviePlayModeE mode;
    int synchronous;
    float start, duration, rate, volume;  ///< 0 leaves each out.
    float scaleDenominator,
        scaleNumerator;  ///< The floating window's size, as a fraction of the movie's.
    float reserved[2];   ///< Not written.
    bool play;           ///< Whether it plays when activated, unless `activation` is set.
    bool activation;     ///< Describes the playing with the fields above.
};

enum PL_TextAlignE : int { PL_ALIGN_LEFT = 0, PL_ALIGN_CENTER = 1, PL_ALIGN_RIGHT = 2 };

/// Text in a box, filled with the annotation's colour and framed by its border.
struct PL_AtFTextTD {
    PL_FontTD font;
    PL_TextAlignE align;
};

// Links

enum PL_LinkTypeE : int {
    PL_LINK_URI = 1,  ///< Unknown values mean this one.
    PL_LINK_LAUNCH = 2,
};

struct PL_AtLinkDestTD {
    const char16_t* name;
    PL_DestTD destination;
};

struct PL_AtLinkDestActionTD {
    const char16_t* name;
    unsigned action;
};

/// `page` is 0 for the open page, or a page that was closed with its annotations kept. `element`
/// is the structure element that receives the annotation in a tagged document, 0 for the active
/// one.
TABULON_API PL_ERROR pl_Annot_Bgn(C_Pdf* pdf, PL_AnnotTypeE kind, int page, unsigned element);
TABULON_API PL_ERROR pl_Annot_SetCommData(C_Pdf* pdf, const PL_CommDataTD* data);
TABULON_API void pl_Annot_End(C_Pdf* pdf);

// Named links join a source and a target that may be on any pages, by name. A source without
// target leads to the top of its own page.

/// A null or empty name is refused with PL_ERR_ANNOT_PARAMETER.
TABULON_API PL_ERROR pl_Annot_SetLinkSrc(C_Pdf* pdf, const char16_t* name);
/// The target shows no annotation of its own.
TABULON_API PL_ERROR pl_Annot_SetLinkDest(C_Pdf* pdf, const PL_AtLinkDestTD* target);
TABULON_API PL_ERROR pl_Annot_SetLinkDestByActHandle(C_Pdf* pdf,
                                                     const PL_AtLinkDestActionTD& target);

TABULON_API PL_ERROR pl_Annot_SetLinkByActHandle(C_Pdf* pdf, const unsigned& action);
/// A web address, or a file to launch (which PDF/A forbids).
TABULON_API PL_ERROR pl_Annot_SetLinkOther(C_Pdf* pdf, const char16_t* target, PL_LinkTypeE type,
                                           PL_NewWindowE newWindow);
/// A named destination if `name` is not empty, else `destination`; with neither, no action.
TABULON_API PL_ERROR pl_Annot_SetLocalLink(C_Pdf* pdf, const unsigned char* name,
                                           const PL_DestTD* destination);
/// The same in another PDF file, whose pages count from 1. Without a file, no action.
TABULON_API PL_ERROR pl_Annot_SetRemoteLink(C_Pdf* pdf, const char16_t* file,
                                            const unsigned char* name, const PL_DestTD* destination,
                                            PL_NewWindowE newWindow);

// The other kinds. `markup` may be null.

TABULON_API PL_ERROR pl_Annot_SetText(C_Pdf* pdf, const PL_AtTextTD* text,
                                      const PL_MarkupDataTD* markup);
TABULON_API PL_ERROR pl_Annot_SetStamp(C_Pdf* pdf, const PL_AtRStampTD* stamp,
                                       const PL_MarkupDataTD* markup);
TABULON_API PL_ERROR pl_Annot_SetLine(C_Pdf* pdf, const PL_AtLineTD* line,
                                      const PL_MarkupDataTD* markup);
TABULON_API PL_ERROR pl_Annot_SetSquare(C_Pdf* pdf, const PL_AtSquareTD* square,
                                        const PL_MarkupDataTD* markup);
TABULON_API PL_ERROR pl_Annot_SetCirle(C_Pdf* pdf, const PL_AtCircleTD* circle,
                                       const PL_MarkupDataTD* markup);
TABULON_API PL_ERROR pl_Annot_SetPolyLine(C_Pdf* pdf, const PL_AtPolylineTD* polyline,
                                          const PL_MarkupDataTD* markup);
TABULON_API PL_ERROR pl_Annot_SetPolygon(C_Pdf* pdf, const PL_AtPolygonTD* polygon,
                                         const PL_MarkupDataTD* markup);
TABULON_API PL_ERROR pl_Annot_SetCaret(C_Pdf* pdf, const PL_AtCaretTD* caret,
                                       const PL_MarkupDataTD* markup);
/// Adds strokes, and draws all of them as the annotation's appearance: a form that takes the next
/// form handle, as pl_EndForm does.
TABULON_API PL_ERROR pl_Annot_SetInk(C_Pdf* pdf, const PL_AtInkTD* ink,
                                     const PL_MarkupDataTD* markup);
TABULON_API PL_ERROR pl_Annot_SetHighlight(C_Pdf* pdf, const PL_AtHighLTD* quads,
                                           const PL_MarkupDataTD* markup);
TABULON_API PL_ERROR pl_Annot_SetStrike(C_Pdf* pdf, const PL_AtStrikeTD* quads,
                                        const PL_MarkupDataTD* markup);
TABULON_API PL_ERROR pl_Annot_SetUnderline(C_Pdf* pdf, const PL_AtUnderLTD* quads,
                                           const PL_MarkupDataTD* markup);
TABULON_API PL_ERROR pl_Annot_SetSquiggly(C_Pdf* pdf, const PL_AtSquigglyTD* quads,
                                          const PL_MarkupDataTD* markup);
TABULON_API PL_ERROR pl_Annot_SetAttFile(C_Pdf* pdf, const PL_AtFAttcTD* file,
                                         const PL_MarkupDataTD* markup);
TABULON_API PL_ERROR pl_Annot_SetSound(C_Pdf* pdf, const PL_AtSoundTD* sound,
                                       const PL_MarkupDataTD* markup);
TABULON_API PL_ERROR pl_Annot_SetMovie(C_Pdf* pdf, const PL_AtMovieTD* movie);
TABULON_API PL_ERROR pl_Annot_SetFText(C_Pdf* pdf, const PL_AtFTextTD* text,
                                       const PL_MarkupDataTD* markup);
/// `contents` may be null; otherwise its text replaces the annotation's. The window's rectangle is
/// that of the common data, or this one where the common data gave none.
TABULON_API PL_ERROR pl_Annot_SetPopUp(C_Pdf* pdf, const PL_AtPopUpTD* popup,
                                       const PL_PopUpContentTD* contents);
