// Annotation dictionaries (ISO 32000-1, 12.5), other than the link entries.
#include <string_view>

#include "inkwell/core/name_table.h"
#include "inkwell/interactive/annotations.h"

namespace inkwell {
namespace {

// Indexed directly by the kind's value, without a range check, so the order has to follow
// PL_AnnotTypeE and a new kind needs its name here.
constexpr std::string_view kSubtypes[] = {
    "Link",   "Text",      "Sound",     "Movie",     "Stamp", "Line",           "Square",
    "Circle", "StrikeOut", "Highlight", "Underline", "Ink",   "FileAttachment", "FreeText",
    "Popup",  "Squiggly",  "PolyLine",  "Polygon",   "Caret",
};

// Solid, dashed, beveled, inset and underlined. A style outside the table is written as solid.
constexpr std::string_view kBorderStyles[] = {"S", "D", "B", "I", "U"};
// The default comes first and has no name, so that /H is left out for it.
constexpr std::string_view kHighlights[] = {"", "N", "O", "P", "T"};
// The last three came with PDF 1.5; writeLineEndings turns them into None for older documents.
constexpr std::string_view kLineEndings[] = {"None",    "Square",     "Circle",
                                             "Diamond", "OpenArrow",  "ClosedArrow",
                                             "Butt",    "ROpenArrow", "RClosedArrow"};

/// Viewers take the corners in the order upper left, upper right, lower left, lower right.
constexpr std::size_t kQuadOrder[] = {6, 7, 4, 5, 0, 1, 2, 3};

// WriteKindBody writes /BS for PolyLine and Polygon from their own data. Were they not excluded
// from the common border, the key could occur twice in one dictionary.
bool hasOwnBorderStyle(PL_AnnotTypeE kind) {
    return kind == PL_ANNOT_POLY_LINE || kind == PL_ANNOT_POLYGON || kind == PL_ANNOT_CARET;
}

}  // namespace

// Repeats the version limits of the setters. Those return silently in an older document, so the
// record is still in the list and has to be passed over here.
bool Annotations::isWritten(const AnnotRecord& record) const {
    switch (record.kind) {
    case PL_ANNOT_SQUIGGLY: return core_.options.atLeast(PL_PDF_1_4);
    case PL_ANNOT_POLY_LINE:
    case PL_ANNOT_POLYGON:
    case PL_ANNOT_CARET: return core_.options.atLeast(PL_PDF_1_5);
    case PL_ANNOT_LINK: {
        const auto& link = std::get<LinkData>(record.data);
        // A named target just marks where its source leads to, and gets no annotation of its own.
        return link.type != LinkData::Type::Named || link.role == LinkData::Role::Source;
    }
    default: return true;
    }
}

void Annotations::WriteAnnotationList(std::vector<AnnotRecord>& records, int pageIndex,
                                      std::vector<ObjectRef>& references) {
    for (AnnotRecord& record : records) {
        // The structure tree would otherwise keep a kid whose annotation is never written. This
        // stands before the split by kind, so it also covers links that are named targets.
        if (!isWritten(record) && record.structParent) structure_.withdrawKid(*record.structParent);
        if (record.kind == PL_ANNOT_LINK) {
            WriteLinkAnnotation(record, pageIndex, references);
        } else if (isWritten(record)) {
            WriteAnnotationObject(record, references);
        }
    }
}

void Annotations::WriteAnnotationObject(AnnotRecord& record, std::vector<ObjectRef>& references) {
    // Listed before its body is written, since WriteMarkupEntries may add a popup to the same
    // list; the popup then follows its parent.
    references.push_back(record.object);
    core_.objects.write(ObjectKind::Annotation, record.object, [&] {
        auto dictionary = core_.tokens.dictionary();
        WriteAnnotCommon(dictionary, record);
        WriteKindBody(dictionary, record, references);
    });
}

void Annotations::WriteAnnotCommon(Dictionary& dictionary, const AnnotRecord& record) {
    const PrecisionLevel precision = core_.options.precision;
    dictionary.name("Type", "Annot");
    dictionary.name("Subtype", kSubtypes[record.kind]);
    // A Popup whose common data gave no rectangle is the window that its own setter gave.
    const auto* popup = std::get_if<PopupData>(&record.data);
    // Zero is judged at the document's precision.
    const bool ownWindow = popup && record.rectangle.isZero(precision);
    dictionary.rectangle("Rect", ownWindow ? popup->rectangle : record.rectangle);
    if (record.color.mode != PL_CS_NONE) {
        PF_ColorTD color = record.color;
        color.mode = PL_CS_DEVICE_RGB;
        dictionary.color("C", color);
    }
    // Up to PDF 1.3, links and movies get no /Contents. A Text annotation keeps it at 1.3, and a
    // link has it from 1.4 on.
    const bool hasContents = !(core_.options.version.VersionIndex <= PL_PDF_1_3 &&
                               (record.kind == PL_ANNOT_LINK || record.kind == PL_ANNOT_MOVIE));
    if (hasContents) dictionary.textIfSet("Contents", record.contents);
    dictionary.string("M", record.date);
    if (record.flags != 0) dictionary.integer("F", record.flags);
    dictionary.nameIfSet("H", nameOr(kHighlights, record.highlight));
    if (!hasOwnBorderStyle(record.kind)) {
        const auto* line = std::get_if<LineData>(&record.data);
        // A line's own border counts just while the common data gave none.
        const At_BorderTD& border = line && !record.borderGiven ? line->border : record.border;
        WriteBorderStyle(dictionary, border);
        const bool standardWidth = precision.equal(border.width, 1);
        // The older form of the border, beside /BS: two corner radii of 0, the width and perhaps
        // the dash. A width of 2 with dashes 3 and 2 gives [0 0 2 [3 2]]; a width of 1 gives [0 0
        // 1] and leaves the dash to /BS.
        const auto array = dictionary.array("Border");
        core_.tokens.WriteInteger(0);
        core_.tokens.WriteInteger(0);
        // A width that equals 1 at the document's precision is written as exactly 1.
        core_.tokens.WriteReal(standardWidth ? 1 : border.width);
        if (!standardWidth && !border.dash.lengths.empty())
            core_.tokens.WriteRealArray(border.dash.lengths);
    }
    if (record.structParent) dictionary.integer("StructParent", *record.structParent);
}

void Annotations::WriteBorderStyle(Dictionary& dictionary, const At_BorderTD& border) {
    const PrecisionLevel precision = core_.options.precision;
    const bool isDefault = border.style == PL_BORDER_SOLID && precision.equal(border.width, 1) &&
                           border.dash.lengths.empty();
    // A solid border of width 1 is what readers assume anyway. For the kinds that WriteAnnotCommon
    // gives a /Border, a width of 0 is still stated there, as [0 0 0].
    if (isDefault || precision.isZero(border.width)) return;
    auto style = dictionary.dictionary("BS");
    style.name("Type", "Border");
    style.name("S", nameOr(kBorderStyles, border.style, kBorderStyles[0]));
    style.real("W", border.width);
    // Lengths that come with another style are not written here.
    if (border.style == PL_BORDER_DASHED) style.reals("D", border.dash.lengths);
}

void Annotations::WriteKindBody(Dictionary& dictionary, AnnotRecord& record,
                                std::vector<ObjectRef>& references) {
    // Called at a different place for each kind, so that the order of the entries is the kind's
    // own. Movie, Popup and Link do not call it, and so have no title, opacity or popup window.
    const auto markup = [&] { WriteMarkupEntries(dictionary, record, references); };
    switch (record.kind) {
    case PL_ANNOT_TEXT:
    case PL_ANNOT_STAMP:
        dictionary.nameIfSet("Name", record.iconName);
        markup();
        break;
    case PL_ANNOT_LINE: {
        const auto& line = std::get<LineData>(record.data);
        dictionary.reals("L", line.line);
        writeLineEndings(dictionary, line.start, line.end);
        writeInteriorColor(dictionary, line.interior);
        markup();
        break;
    }
    case PL_ANNOT_SQUARE:
    case PL_ANNOT_CIRCLE: {
        const auto& shape = std::get<ShapeData>(record.data);
        writeInteriorColor(dictionary, shape.interior);
        writeBorderEffect(dictionary, shape.effect, shape.intensity);
        writeDifferences(dictionary, shape.differences);
        markup();
        break;
    }
    case PL_ANNOT_STRIKE_OUT:
    case PL_ANNOT_HIGHLIGHT:
    case PL_ANNOT_UNDERLINE:
    case PL_ANNOT_SQUIGGLY: {
        {
            // The inner braces close the array before markup() writes further entries to the same
            // dictionary.
            const auto array = dictionary.array("QuadPoints");
            for (const PL_QuadTD& quad : std::get<TextMarkupData>(record.data).quads) {
                // The quad's last two corners go first: values 6 and 7, then 4 and 5, then 0 to 3.
                for (const std::size_t index : kQuadOrder)
                    core_.tokens.WriteReal(quad.values[index]);
            }
        }
        markup();
        break;
    }
    case PL_ANNOT_INK: {
        const auto& ink = std::get<InkData>(record.data);
        {
            // An array of arrays, one for each stroke, as [[x1 y1 x2 y2] [x3 y3]]. The inner one
            // closes at the end of each pass of the loop, the outer one before markup().
            const auto strokes = dictionary.array("InkList");
            for (const auto& stroke : ink.strokes) {
                const auto points = core_.tokens.array();
                for (const PL_PointTD& point : stroke) {
                    core_.tokens.WriteReal(point.x);
                    core_.tokens.WriteReal(point.y);
                }
            }
        }
        markup();
        WriteInkAppearance(dictionary, ink);
        break;
    }
    case PL_ANNOT_FILE_ATTACHMENT:
        dictionary.nameIfSet("Name", record.iconName);
        markup();
        // Reads the attached file now, so it must still be there when the annotation is written.
        WriteEmbeddedFileSpec(dictionary, std::get<FileAttachmentData>(record.data));
        break;
    case PL_ANNOT_SOUND:
        dictionary.nameIfSet("Name", record.iconName);
        WriteSoundObject(dictionary, std::get<SoundData>(record.data));
        markup();
        break;
    case PL_ANNOT_MOVIE: WriteMovieEntries(dictionary, std::get<MovieData>(record.data)); break;
    case PL_ANNOT_FREE_TEXT:
        WriteDefaultAppearance(dictionary, std::get<FreeTextData>(record.data));
        markup();
        WriteFreeTextAppearance(dictionary, record);
        break;
    case PL_ANNOT_POPUP: dictionary.flagIfSet("Open", std::get<PopupData>(record.data).open); break;
    case PL_ANNOT_POLY_LINE: {
        const auto& polyline = std::get<PolyLineData>(record.data);
        writeInteriorColor(dictionary, polyline.interior);
        // WriteAnnotCommon has skipped the border for this kind, so the polyline's own is written
        // here.
        WriteBorderStyle(dictionary, polyline.border);
        writeLineEndings(dictionary, polyline.start, polyline.end);
        writeVertices(dictionary, polyline.vertices);
        markup();
        break;
    }
    case PL_ANNOT_POLYGON: {
        const auto& polygon = std::get<PolygonData>(record.data);
        writeInteriorColor(dictionary, polygon.interior);
        WriteBorderStyle(dictionary, polygon.border);
        writeBorderEffect(dictionary, polygon.effect, polygon.intensity);
        writeVertices(dictionary, polygon.vertices);
        markup();
        break;
    }
    case PL_ANNOT_CARET: {
        const auto& caret = std::get<CaretData>(record.data);
        writeDifferences(dictionary, caret.differences);
        // No other symbol gets an entry, since none is what readers assume.
        if (core_.options.atLeast(PL_PDF_1_5) && caret.symbol == PL_CARET_PARAGRAPH)
            dictionary.name("Sy", "P");
        markup();
        break;
    }
    case PL_ANNOT_LINK: break;
    }
}

void Annotations::WriteMarkupEntries(Dictionary& dictionary, const AnnotRecord& record,
                                     std::vector<ObjectRef>& references) {
    if (record.noMarkup) return;
    const MarkupData& markup = record.markup;
    const DocumentOptions& options = core_.options;
    dictionary.textIfSet("T", markup.title);
    if (options.atLeast(PL_PDF_1_5)) dictionary.textIfSet("Subj", markup.subject);
    // Opacity needs its bit in given, PDF 1.4 and a value other than 1: 0.5 is written as /CA at
    // 1.4, but not at 1.3.
    if ((markup.given & PL_MARKUP_OPACITY) && options.atLeast(PL_PDF_1_4) &&
        !options.precision.equal(markup.opacity, 1))
        dictionary.real("CA", markup.opacity);
    if (options.atLeast(PL_PDF_1_5)) dictionary.string("CreationDate", record.date);
    // A window without an area at the document's precision gets no Popup annotation.
    if (!markup.popup || markup.popup->rectangle.isZero(options.precision)) return;

    // The number is taken first, because the page's list, the popup's own object and the parent's
    // /Popup entry all need it.
    const ObjectRef popup = core_.objects.NewObjectNumber();
    references.push_back(popup);
    // Written while the parent's dictionary is still open, so writing one object inside another's
    // body has to work.
    core_.objects.write(ObjectKind::Annotation, popup, [&] {
        auto window = core_.tokens.dictionary();
        window.name("Type", "Annot");
        window.name("Subtype", "Popup");
        window.rectangle("Rect", markup.popup->rectangle);
        // The two annotations refer to each other, by /Parent here and by /Popup in the parent's
        // dictionary.
        window.reference("Parent", record.object);
        window.flagIfSet("Open", markup.popup->open);
        // The window takes over the parent's flags, so that hiding the one hides the other.
        if (record.flags != 0) window.integer("F", record.flags);
    });
    dictionary.reference("Popup", popup);
}

void Annotations::writeLineEndings(Dictionary& dictionary, PL_LineEndingE start,
                                   PL_LineEndingE end) {
    if (!core_.options.atLeast(PL_PDF_1_4)) return;
    // The highest ending that the version knows; the comparison relies on PL_LineEndingE having
    // the newer endings last.
    const int last =
        core_.options.atLeast(PL_PDF_1_5) ? PL_ENDING_R_CLOSED_ARROW : PL_ENDING_CLOSED_ARROW;
    // A newer ending becomes None: with PDF 1.4, RClosedArrow at the start and OpenArrow at the
    // end give [None OpenArrow].
    const auto counted = [&](PL_LineEndingE ending) { return ending <= last ? ending : 0; };
    // Two plain ends are the default and need no entry. If one end has a shape, both are written,
    // since /LE is a pair.
    if (counted(start) == 0 && counted(end) == 0) return;
    const auto array = dictionary.array("LE");
    core_.tokens.WriteName(nameOr(kLineEndings, counted(start)));
    core_.tokens.WriteName(nameOr(kLineEndings, counted(end)));
}

void Annotations::writeInteriorColor(Dictionary& dictionary, const PF_ColorTD& color) {
    const PrecisionLevel precision = core_.options.precision;
    if (!core_.options.atLeast(PL_PDF_1_4) || color.mode == PL_CS_NONE) return;
    // White is the default, so a white interior is left out.
    const auto& c = color.components;
    if (precision.equal(c[0], 1) && precision.equal(c[1], 1) && precision.equal(c[2], 1)) return;
    // The mode is fixed here, so the interiors of lines and shapes, which are stored with the
    // caller's mode, are written as RGB too.
    dictionary.color("IC", {PL_CS_DEVICE_RGB, c});
}

void Annotations::writeDifferences(Dictionary& dictionary, const PF_RectangleTD& differences) {
    // /RD needs PDF 1.5. Without a difference the drawing fills /Rect, which is the default.
    if (core_.options.atLeast(PL_PDF_1_5) && !differences.isZero(core_.options.precision))
        dictionary.rectangle("RD", differences);
}

void Annotations::writeBorderEffect(Dictionary& dictionary, PL_BorderEffectE effect,
                                    float intensity) {
    // Cloudy is the one effect that is written; for any other, the intensity is dropped with it.
    if (!core_.options.atLeast(PL_PDF_1_5) || effect != PL_EFFECT_CLOUDY) return;
    auto dictionaryOfEffect = dictionary.dictionary("BE");
    dictionaryOfEffect.name("S", "C");
    dictionaryOfEffect.real("I", intensity);
}

void Annotations::writeVertices(Dictionary& dictionary, const std::vector<PL_PointTD>& vertices) {
    // An empty list gives no /Vertices entry at all, rather than an empty array.
    if (!core_.options.atLeast(PL_PDF_1_5) || vertices.empty()) return;
    const auto array = dictionary.array("Vertices");
    // The points are written as one flat array, so (1, 2) and (3, 4) give [1 2 3 4], unlike the
    // nested arrays of /InkList.
    for (const PL_PointTD& vertex : vertices) {
        core_.tokens.WriteReal(vertex.x);
        core_.tokens.WriteReal(vertex.y);
    }
}

}  // namespace inkwell
