// What the setters of each kind store in the current annotation.
#include "inkwell/core/arguments.h"
#include "inkwell/core/file_streams.h"
#include "inkwell/core/text_value.h"
#include "inkwell/interactive/annotations.h"
#include "inkwell/text/font_records.h"

namespace inkwell {
namespace {

using Type = LinkData::Type;

/// The kinds' data are written when the page or the document closes: what readers cannot hold is
/// refused by the setter that is given it, so that the annotation stays as it was.
void requireWritable(const float (&values)[4]) {
    RequireWritableReals({values[0], values[1], values[2], values[3]});
}

// The components of a colour without a mode are not looked at, so they may hold anything.
void requireWritable(const PL_ColorTD& color) {
    if (color.mode != PL_CS_NONE) RequireWritableReals({color.c1, color.c2, color.c3, color.c4});
}

/// An icon's name is written when the page or the document closes.
void requireIconName(const unsigned char* name) {
    // Null means that no icon was given, and the setters then keep the name they have.
    if (name) TokenWriter::RequireWritableName(bytesFrom(name));
}

/// A negative count is refused, rather than taken for none.
template <class Element>
std::span<const Element> countedArray(const Element* elements, int count) {
    const auto given = requiredArray(elements, count);
    if (count < 0) throw WriteError(PL_ERR_INVALID_PARAMETER);
    return given;
}

// Checks every point and returns a copy, so the caller's array need not outlive the call.
// AnnotSetInk also calls it for the check alone.
std::vector<PL_PointTD> pointsOf(const PL_PointTD* points, int count) {
    const auto given = countedArray(points, count);
    for (const PL_PointTD& point : given) RequireWritableReals({point.x, point.y});
    return {given.begin(), given.end()};
}

/// Any colour taken as RGB; none stays none, so that nothing is filled.
PF_ColorTD rgbOf(const PL_ColorTD& color) {
    PF_ColorTD converted = PF_ColorTD::FromApiColor(color);
    // The components stay as FromApiColor gave them; just the mode is replaced.
    if (converted.mode != PL_CS_NONE) converted.mode = PL_CS_DEVICE_RGB;
    return converted;
}

PF_RectangleTD rectangleOf(const float (&values)[4]) {
    return {values[0], values[1], values[2], values[3]};
}

void requireName(const char16_t* name) {
    // Null and the empty string are refused alike.
    if (!name || !*name) throw parameterError(PL_ERR_ANNOT_PARAMETER, u"LinkStr");
}

}  // namespace

// Links

void Annotations::AnnotSetLinkSrc(const char16_t* name) {
    // A source without a name fails the page's close: it is refused here, and the link stays.
    requireName(name);
    LinkData& link = currentLink();
    // Type and role together decide whether isWritten lets the link through: a named source is
    // written, a named target is not.
    link.type = Type::Named;
    link.role = LinkData::Role::Source;
    link.text = name;
}

void Annotations::AnnotSetLinkDest(const PL_AtLinkDestTD& target) {
    LinkData& link = currentLink();
    // A refused name leaves the link as it was, rather than a target that fails the page's close.
    requireName(target.name);
    // Loaded into a local first, so that a destination that is refused throws before any field of
    // the link has changed.
    PF_DestTD destination = core_.destinations.LoadDestination(target.destination);
    link.type = Type::Named;
    link.role = LinkData::Role::Target;
    link.targetDestination = destination;
    // An action from an earlier AnnotSetLinkDestByActHandle would otherwise stay beside the new
    // destination.
    link.targetAction.reset();
    link.targetName = target.name;
}

void Annotations::AnnotSetLinkDestByActHandle(const PL_AtLinkDestActionTD& target) {
    requireName(target.name);
    LinkData& link = currentLink();
    link.type = Type::Named;
    link.role = LinkData::Role::Target;
    // Marks the chain so that WriteActions writes it. Without the mark, the link could refer to an
    // action that never reaches the document.
    actions_.UseAction(target.action);
    link.targetAction = target.action;
    link.targetName = target.name;
}

void Annotations::AnnotSetLinkByActHandle(unsigned action) {
    // Comes first because it throws for an unknown handle, and the link then keeps its former type
    // and action.
    actions_.UseAction(action);
    LinkData& link = currentLink();
    link.type = Type::ByHandle;
    link.action = action;
}

void Annotations::AnnotSetLinkOther(const char16_t* target, PL_LinkTypeE type,
                                    PL_NewWindowE newWindow) {
    requireName(target);
    LinkData& link = currentLink();
    // Checked before the first assignment, so that a launch action that is refused here does not
    // alter the link.
    if (type == PL_LINK_LAUNCH) conformance_.pdfA.CheckPdfaActionType();
    // Every type other than a launch is taken as a URI. Both keep their target in the same text
    // field, so the type has to change together with it.
    link.type = type == PL_LINK_LAUNCH ? Type::Launch : Type::Uri;
    link.text = target;
    link.newWindow = newWindow;
}

// A refused destination leaves the link as it was.

void Annotations::AnnotSetLocalLink(const unsigned char* name, const PL_DestTD* destination) {
    LinkData& link = currentLink();
    std::string gotoName = bytesFrom(name);
    // A name takes precedence over a destination: given both, the link becomes GoToName and the
    // destination is not even loaded. With neither, it does nothing.
    if (!gotoName.empty()) {
        link.type = Type::GoToName;
    } else if (destination) {
        link.destination = core_.destinations.LoadDestination(*destination);
        // Set after the load, which may throw.
        link.type = Type::GoToDestination;
    } else {
        link.type = Type::NoAction;
    }
    // Also empties the name of an earlier call when this one gave none.
    link.gotoName = std::move(gotoName);
}

void Annotations::AnnotSetRemoteLink(const char16_t* file, const unsigned char* name,
                                     const PL_DestTD* destination, PL_NewWindowE newWindow) {
    LinkData& link = currentLink();
    std::u16string text = UnicodeFromWide(file);
    std::string gotoName = bytesFrom(name);
    // Without a file, the link does nothing.
    Type type = Type::RemoteNoAction;
    // A file with a name gives RemoteName, a file with just a destination RemoteDestination. A
    // file with neither stays RemoteNoAction, as does a call without a file, whatever else it
    // gives.
    if (!text.empty() && !gotoName.empty()) {
        type = Type::RemoteName;
    } else if (!text.empty() && destination) {
        link.destination = core_.destinations.LoadDestination(*destination, true);
        type = Type::RemoteDestination;
    }
    // The fields change from here on, after the last step that can refuse the destination.
    link.text = std::move(text);
    link.gotoName = std::move(gotoName);
    link.newWindow = newWindow;
    link.type = type;
}

// The other kinds

void Annotations::AnnotSetIcon(PL_AnnotTypeE kind, const PL_AtTextTD& icon,
                               const PL_MarkupDataTD* markup) {
    AnnotRecord& record = current(kind);
    // Checked before ApplyMarkup, so that a bad icon name leaves the markup data alone too.
    requireIconName(icon.name);
    ApplyMarkup(record, markup);
    if (icon.name) record.iconName = bytesFrom(icon.name);
}

void Annotations::AnnotSetLine(const PL_AtLineTD& line, const PL_MarkupDataTD* markup) {
    AnnotRecord& record = current(PL_ANNOT_LINE);
    RequireWritableReals({line.x1, line.y1, line.x2, line.y2});
    requireWritable(line.interior);
    // Built apart from the record, because FromApiBorder throws for a border that cannot be drawn.
    // The record is changed once everything in the line has been accepted.
    LineData data{{line.x1, line.y1, line.x2, line.y2},
                  PF_ColorTD::FromApiColor(line.interior),
                  line.start,
                  line.end,
                  At_BorderTD::FromApiBorder(line.borderStyle, line.borderWidth, line.dash,
                                             core_.options.precision)};
    ApplyMarkup(record, markup);
    // Replaces the line of an earlier call as a whole.
    record.data = std::move(data);
}

void Annotations::AnnotSetShape(PL_AnnotTypeE kind, const PL_AtSquareTD& shape,
                                const PL_MarkupDataTD* markup) {
    AnnotRecord& record = current(kind);
    requireWritable(shape.interior);
    requireWritable(shape.differences);
    // Checked whatever the effect is, although writeBorderEffect writes the intensity for a cloudy
    // border alone.
    RequireWritableReals({shape.intensity});
    ApplyMarkup(record, markup);
    record.data = ShapeData{PF_ColorTD::FromApiColor(shape.interior),
                            rectangleOf(shape.differences), shape.effect, shape.intensity};
}

void Annotations::AnnotSetPolyLine(const PL_AtPolylineTD& polyline, const PL_MarkupDataTD* markup) {
    // Returns before the arguments are looked at, so below PDF 1.5 even bad ones raise no error.
    // isWritten has the same limit and leaves the annotation out; the two must change together.
    if (!core_.options.atLeast(PL_PDF_1_5)) return;
    AnnotRecord& record = current(PL_ANNOT_POLY_LINE);
    requireWritable(polyline.interior);
    // Braces evaluate from left to right: bad points are reported before a bad border. Either one
    // throws before the record is touched.
    PolyLineData data{pointsOf(polyline.points, polyline.count), polyline.start, polyline.end,
                      At_BorderTD::FromApiBorder(polyline.borderStyle, polyline.borderWidth,
                                                 polyline.dash, core_.options.precision),
                      rgbOf(polyline.interior)};
    ApplyMarkup(record, markup);
    record.data = std::move(data);
}

void Annotations::AnnotSetPolygon(const PL_AtPolygonTD& polygon, const PL_MarkupDataTD* markup) {
    // The same limit as in isWritten, which keeps the annotation out of older documents.
    if (!core_.options.atLeast(PL_PDF_1_5)) return;
    AnnotRecord& record = current(PL_ANNOT_POLYGON);
    requireWritable(polygon.interior);
    RequireWritableReals({polygon.intensity});
    PolygonData data{pointsOf(polygon.points, polygon.count),
                     At_BorderTD::FromApiBorder(polygon.borderStyle, polygon.borderWidth,
                                                polygon.dash, core_.options.precision),
                     rgbOf(polygon.interior), polygon.effect, polygon.intensity};
    ApplyMarkup(record, markup);
    record.data = std::move(data);
}

void Annotations::AnnotSetCaret(const PL_AtCaretTD& caret, const PL_MarkupDataTD* markup) {
    // As for the polygon, an older document ignores the call without an error.
    if (!core_.options.atLeast(PL_PDF_1_5)) return;
    AnnotRecord& record = current(PL_ANNOT_CARET);
    requireWritable(caret.differences);
    ApplyMarkup(record, markup);
    record.data = CaretData{rectangleOf(caret.differences), caret.symbol};
}

void Annotations::AnnotSetInk(const PL_AtInkTD& ink, const PL_MarkupDataTD* markup) {
    AnnotRecord& record = current(PL_ANNOT_INK);
    const auto strokes = countedArray(ink.strokes, ink.count);
    // A first pass that checks every stroke and drops the copies. If the second of three strokes
    // holds a bad point, it throws here, before the first has been appended.
    for (const PL_InkStrokeTD& stroke : strokes) pointsOf(stroke.points, stroke.count);
    ApplyMarkup(record, markup);
    auto& data = std::get<InkData>(record.data);
    // Strokes are added to those of earlier calls: two calls with two strokes each leave four.
    for (const PL_InkStrokeTD& stroke : strokes)
        data.strokes.push_back(pointsOf(stroke.points, stroke.count));
    // Has to follow the loop, since the form is drawn from the strokes in the record. It shows
    // those of earlier calls as well, and its number replaces that of the form registered before.
    data.appearance = appearanceForms_.RegisterAppearanceForm(
        BuildInkAppearance(record, core_.options.precision));
}

void Annotations::AnnotSetTextMarkup(PL_AnnotTypeE kind, const PL_AtHighLTD& quads,
                                     const PL_MarkupDataTD* markup) {
    // The same limit as in isWritten; the other three markup kinds have none.
    if (kind == PL_ANNOT_SQUIGGLY && !core_.options.atLeast(PL_PDF_1_4)) return;
    AnnotRecord& record = current(kind);
    const auto given = countedArray(quads.quads, quads.count);
    // All quads are checked, with their eight values each, before one is stored. A bad last quad
    // thus adds nothing.
    for (const PL_QuadTD& quad : given) {
        const auto& v = quad.values;
        RequireWritableReals({v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]});
    }
    ApplyMarkup(record, markup);
    auto& data = std::get<TextMarkupData>(record.data);
    // Appends, so that one annotation can collect its quads over several calls.
    data.quads.insert(data.quads.end(), given.begin(), given.end());
}

void Annotations::AnnotSetAttFile(const PL_AtFAttcTD& file, const PL_MarkupDataTD* markup) {
    AnnotRecord& record = current(PL_ANNOT_FILE_ATTACHMENT);
    const std::string path = bytesFrom(&required(file.path));
    // The file is read when the annotation is written; one that cannot be opened now is refused
    // now, so that a good file can still take its place before the page closes.
    OpenInputFile(path);
    // The last check; the markup, the icon and the path are stored after it, so a refused file or
    // icon leaves the earlier ones in place.
    requireIconName(file.icon);
    ApplyMarkup(record, markup);
    if (file.icon) record.iconName = bytesFrom(file.icon);
    std::get<FileAttachmentData>(record.data).path = path;
}

void Annotations::AnnotSetSound(const PL_AtSoundTD& sound, const PL_MarkupDataTD* markup) {
    AnnotRecord& record = current(PL_ANNOT_SOUND);
    // Readers take no negative rate, channels or bits, and no sound of a negative length.
    if (!sound.fromFile &&
        (!IsWritableReal(sound.rate) || sound.rate < 0 || sound.channels < 0 || sound.bits < 0))
        throw WriteError(PL_ERR_INVALID_PARAMETER);
    // For a file, the caller's sample pointer and count are not looked at. Otherwise this is a
    // view of the caller's memory, which is copied at the end of the method.
    const auto samples = sound.fromFile ? std::span<const unsigned char>()
                                        : countedArray(sound.samples, sound.sampleBytes);
    const std::string path = sound.fromFile ? bytesFrom(&required(sound.path)) : std::string();
    // The sound object has to state the format of a file's samples, which its header gives.
    const SoundFormat fileFormat = sound.fromFile ? ReadSoundFile(path) : SoundFormat();
    requireIconName(sound.icon);
    ApplyMarkup(record, markup);
    if (sound.icon) record.iconName = bytesFrom(sound.icon);
    auto& data = std::get<SoundData>(record.data);
    data.fromFile = sound.fromFile != 0;
    if (data.fromFile) {
        data.path = path;
        data.format = fileFormat;
        // Samples from earlier calls stay in the record, but WriteSoundObject passes over them
        // while fromFile is set.
        return;
    }
    data.compression = sound.compression;
    data.format = {sound.rate, sound.channels, sound.bits, sound.encoding};
    // Appends, so that a long sound can be given in blocks: three calls with 1000 bytes each leave
    // 3000. Compression and format are those of the last call.
    data.samples.append(samples.begin(), samples.end());
}

void Annotations::AnnotSetMovie(const PL_AtMovieTD& movie) {
    AnnotRecord& record = current(PL_ANNOT_MOVIE);
    RequireWritableReals({movie.aspectWidth, movie.aspectHeight, movie.start, movie.duration,
                          movie.rate, movie.volume, movie.scaleDenominator, movie.scaleNumerator});
    // Copies the settings as a whole and the path into a string of the record's own.
    record.data = MovieData{movie, bytesFrom(&required(movie.path))};
    // The copied settings still hold the caller's pointer, which may dangle once the call returns.
    // WriteMovieEntries takes the path from the string.
    std::get<MovieData>(record.data).settings.path = nullptr;
}

void Annotations::AnnotSetFText(const PL_AtFTextTD& text, const PL_MarkupDataTD* markup) {
    AnnotRecord& record = current(PL_ANNOT_FREE_TEXT);
    // /DA gives the size, which readers take for no size when it is negative.
    if (!IsWritableFont(text.font) || text.font.size < 0)
        throw WriteError(PL_ERR_INVALID_PARAMETER);
    ApplyMarkup(record, markup);
    if (text.font.faceName[0] == 0) throw WriteError(PL_ERR_ANNOT_PARAMETER, u"\n");
    auto& data = std::get<FreeTextData>(record.data);
    data.font = text.font;
    data.align = text.align;
}

void Annotations::AnnotSetPopUp(const PL_AtPopUpTD& popup, const PL_PopUpContentTD* contents) {
    AnnotRecord& record = current(PL_ANNOT_POPUP);
    RequireWritableReals({popup.x1, popup.y1, popup.x2, popup.y2});
    // This rectangle is used for /Rect when the record's own is zero; WriteAnnotCommon makes that
    // choice.
    record.data = PopupData{{popup.x1, popup.y1, popup.x2, popup.y2}, popup.open};
    // Null keeps the contents that the annotation already has.
    if (contents) record.contents = UnicodeFromWide(contents->contents);
}

}  // namespace inkwell
