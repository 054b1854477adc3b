// The run through a page, its forms and its annotations.
#include "platform/contentex/interpreter/page_interpreter.h"

#include <algorithm>
#include <utility>

#include "platform/contentex/images/image_decoder.h"
#include "platform/contentex/interpreter/annotations.h"

namespace tabulon::platform {
namespace {

// Work, in the time that one plain operator takes.
constexpr std::size_t kWorkOfFailure = 200;
constexpr std::size_t kWorkOfDrawing = 20;
constexpr std::size_t kBytesParsedPerWork = 16;

}  // namespace

// The store, layers and items are kept by reference and must outlive the interpreter; the frame is
// copied.
PageInterpreter::PageInterpreter(ResourceStore& store, const OptionalContent& layers,
                                 PageItems& items, const PageFrame& frame, Graphics graphics)
    : store_(store),
      layers_(layers),
      items_(items),
      frame_(frame),
      graphics_(graphics),
      painter_(items, frame.box),
      typesetter_(items) {}

/// Whatever fails in `step` costs only that step.
template <class Step>
void PageInterpreter::attempt(Step step) {
    // Exceptions not derived from std::runtime_error, such as std::bad_alloc, pass through and end
    // the whole run.
    try {
        step();
    } catch (const std::runtime_error& error) {
        items_.reportProblem(error.what());
        work_ += kWorkOfFailure;
    }
}

// Drops what earlier content left open: saved states, marked content, a path or a pending clip.
// The resources are carried over, and `work_` goes on counting, so one limit covers the page and
// its annotations together.
void PageInterpreter::startAfresh() {
    state_ = {.ctm = frame_.toPage, .clip = {.bounds = frame_.box}};
    savedStates_.clear();
    stream_ = {.resources = stream_.resources, .patternToPage = frame_.toPage};
    path_.clear();
    pendingClip_ = FillRule::None;
}

void PageInterpreter::run(const Program& content, const VELLUM::pageRecord& page,
                          const CObj& acroForm) {
    // Set before startAfresh(), which copies the resources into the new stream state.
    stream_.resources = {page.resources, page.resources};
    startAfresh();
    runProgram(content);
    for (const CObj& annotation : (*page.dictionary)["Annots"].items()) {
        if (work_ > kMaxPageWork) break;
        startAfresh();
        attempt([&] { runAnnotation(annotation.resolved(), acroForm); });
    }
    typesetter_.finish();
    if (work_ > kMaxPageWork) items_.reportProblem("the page has too many operators");
}

// A program with a problem still runs as far as it was parsed. An instruction costs 1 plus its
// operands, so a TJ with 10 elements costs 11. Since `work_` is shared, exceeding the limit inside
// a form also stops the callers at their next instruction.
void PageInterpreter::runProgram(const Program& program) {
    if (!program.problem().empty()) items_.reportProblem(program.problem());
    for (const Program::Instruction& instruction : program.instructions()) {
        work_ += 1 + instruction.operandCount;
        if (work_ > kMaxPageWork) return;
        attempt([&, code = instruction.code, operands = program.operandsOf(instruction)] {
            // The groups are asked in turn until one claims the operator. Object operators come
            // last because they ignore codes they do not know.
            if (!runTextOperator(code, operands) && !runPathOperator(code, operands) &&
                !runStateOperator(code, operands) && !runColourOperator(code, operands))
                runObjectOperator(code, operands);
        });
    }
}

void PageInterpreter::runForm(const CObj& form, const Matrix& placement) {
    // Forms are compared by address, and this throws before any state has changed, so the caller
    // can simply go on.
    if (openForms_.size() >= kMaxFormDepth || std::ranges::count(openForms_, &form) > 0)
        throw ContentError("forms are nested too deeply or draw themselves");
    const std::size_t parsedBefore = store_.parsedBytes();
    // The shared pointer keeps the program alive while nested forms ask the store for others.
    const std::shared_ptr<const Program> program = store_.program(form);
    // Parsing is charged by the growth of parsedBytes(): 1600 new bytes cost 20 + 100, while a
    // form that needs no parsing costs 20.
    work_ += kWorkOfDrawing + (store_.parsedBytes() - parsedBefore) / kBytesParsedPerWork;

    const GraphicsState outerState = state_;
    const StreamState outerStream = stream_;
    const Typesetter::Position outerPosition = typesetter_.position();
    // The form starts with its own mark depth and with the caller's resources, which stay in use
    // if it has none itself.
    stream_ = {.resources = outerStream.resources, .stackFloor = savedStates_.size()};
    if (form["Resources"].isDictionary()) stream_.resources.own = &form["Resources"];
    // A point goes through the form's matrix first, then the placement, then the caller's matrix.
    // Patterns used inside the form are relative to the result, so `patternToPage` is set
    // afterwards.
    state_.ctm = readMatrix(form["Matrix"]) * placement * state_.ctm;
    stream_.patternToPage = state_.ctm;
    // A group is faded as a whole: the caller's fill opacity moves into `groupOpacity` and the
    // form starts at 1. With 0.5 outside and 0.5 set inside, an image gets 0.5 * 0.5 = 0.25.
    if (!form["Group"].isNull()) {
        state_.groupOpacity *= state_.fill.opacity;
        state_.fill.opacity = state_.stroke.opacity = 1;
    }
    path_.clear();
    // A box of nothing is a producer's slip, not a wish to hide the form.
    if (const auto box = VELLUM::readBox(form["BBox"]); box && *box != VELLUM::PageBox{}) {
        path_.rectangle(box->llx, box->lly, box->width(), box->height(), state_.ctm);
        painter_.clip(state_.clip, path_, false);
        path_.clear();
    }

    openForms_.push_back(&form);
    runProgram(*program);
    openForms_.pop_back();

    path_.clear();
    pendingClip_ = FillRule::None;
    // Drops states that the form saved but did not restore. This must come before `stream_` is put
    // back, as the floor is the form's own.
    savedStates_.resize(stream_.stackFloor);
    typesetter_.setPosition(outerPosition);
    stream_ = outerStream;
    state_ = outerState;
}

/// Some producers draw a picture by filling its outline with a pattern of which one tile is seen.
/// That tile is drawn like a form; false when the fill is anything else.
bool PageInterpreter::fillWithOneTile(FillRule rule, const Clip& clip) {
    constexpr float kSlack = 1;
    const CObj* tile = state_.fill.tile;
    if (tile == nullptr || rule == FillRule::None || isHidden()) return false;
    const auto box = VELLUM::readBox((*tile)["BBox"]).value_or(VELLUM::PageBox{});
    // The tile's box on the page. A missing BBox counts as an empty box.
    const RectTD cell =
        transformedBounds(toRect(box), readMatrix((*tile)["Matrix"]) * stream_.patternToPage);
    // What the clip lets through of the painted path must lie within this one cell, give or take
    // the slack; otherwise neighbouring tiles could be seen as well.
    if (!cell.grown(kSlack).contains(paintedPath_.bounds().intersection(clip.bounds))) return false;

    const GraphicsState outerState = state_;
    // Copied because painting inside the tile can overwrite `paintedPath_`.
    const PathBuilder outline = paintedPath_;
    // The tile starts from default graphics state, not from that of the fill. Its own Matrix is
    // left out here, since runForm() applies it.
    state_ = {.ctm = stream_.patternToPage, .clip = clip};
    painter_.clip(state_.clip, outline, rule == FillRule::EvenOdd);
    // Catching a failure here lets the state below be restored; the fill then still counts as
    // done.
    attempt([&] { runForm(*tile, {}); });
    paintedPath_ = outline;
    state_ = outerState;
    return true;
}

void PageInterpreter::runAnnotation(const CObj& annotation, const CObj& acroForm) {
    if (!isShownAnnotation(annotation) || !layers_.isShown(annotation["OC"])) return;
    // Finishes the text in progress first, so that text from before this annotation is not counted
    // as its own.
    typesetter_.finish();
    const std::size_t textsBefore = items_.textCount();
    if (const CObj& form = appearanceOf(annotation); !form.isNull()) {
        // Lets an appearance without Resources use the form's default resources; runForm()
        // replaces them if it has its own.
        stream_.resources.own = &acroForm["DR"];
        runForm(form, appearancePlacement(annotation, form));
        typesetter_.finish();
        // Forms that leave the drawing to the viewer often bring empty appearances.
        if (!acroForm["NeedAppearances"].boolean() || items_.textCount() > textsBefore) return;
    }
    const double scale = lengthScale(frame_.toPage);
    // The page's x axis as a unit vector: with a = 0, b = 2 and a scale of 2 this is (0, 1), so
    // labels turn with the page.
    const Point direction = Point{frame_.toPage.a, frame_.toPage.b} * (1 / scale);
    for (const Label& label : labelsOf(annotation, acroForm)) {
        work_ += label.text.size();
        typesetter_.addLabel(label.text, frame_.toPage.apply(label.origin), label.width * scale,
                             {.font = &store_.font(CObj::null()),
                              .size = label.size * scale,
                              .em = label.size * scale,
                              .direction = direction,
                              .baseline = direction});
    }
}

void PageInterpreter::runObjectOperator(OperatorCode code, const Operands& operands) {
    switch (code) {
    case "Do"_op: return drawExternal(stream_.resources.find("XObject", operands.name()));
    case "BI"_op: return drawImage(operands.inlineImage());
    case "sh"_op:
        if (wantsGraphics()) {
            const CObj& shading = stream_.resources.find("Shading", operands.name());
            // The shading replaces the colour but keeps the fill's other settings, and covers the
            // whole clip.
            Ink ink = state_.fill;
            ink.colour = store_.shadingColour(shading, stream_.resources);
            if (const auto colour = state_.seen(ink)) painter_.paintClip(*colour, state_.clip);
        }
        return;
    case "BMC"_op: ++stream_.markDepth; return;
    case "BDC"_op: return beginMarkedContent(operands);
    case "EMC"_op:
        // Compared before the depth drops, so that the mark which began the hiding also ends it.
        // If depth 2 hides, an EMC at depth 3 changes nothing and the one at depth 2 shows content
        // again.
        if (stream_.hiddenFrom == stream_.markDepth) stream_.hiddenFrom = 0;
        if (stream_.markDepth > 0) --stream_.markDepth;
        return;
    default: return;
    }
}

void PageInterpreter::beginMarkedContent(const Operands& operands) {
    // Counted even for marks that are otherwise ignored, because each has an EMC that lowers the
    // depth again.
    ++stream_.markDepth;
    const std::span<const Operand> all = operands.all();
    // Inside hidden content the outermost hiding depth must stay, so inner marks are not examined.
    if (isHidden() || all.size() != 2 || all[1].kind != Operand::Kind::Name ||
        all[0].kind != Operand::Kind::Name || operands.text(all[0]) != "OC")
        return;
    if (!layers_.isShown(stream_.resources.find("Properties", operands.name())))
        stream_.hiddenFrom = stream_.markDepth;
}

void PageInterpreter::drawExternal(const CObj& object) {
    if (!object.isStream()) throw ContentError("an image or form is missing");
    if (isHidden() || !layers_.isShown(object["OC"])) return;
    const CObj& subtype = object["Subtype"];
    // A stream without Subtype is taken for an image if it has a Width, and for a form otherwise.
    // PostScript objects are skipped.
    if (subtype.isName("Image") || (subtype.isNull() && !object["Width"].isNull()))
        drawImage({.object = object});
    else if (!subtype.isName("PS"))
        runForm(object, {});
}

// Takes a copy, as the resources, opacity and stencil colour filled in here belong to this one
// drawing and not to the stored inline image.
void PageInterpreter::drawImage(ImageSource source) {
    if (!wantsGraphics()) return;
    work_ += kWorkOfDrawing;
    source.resources = stream_.resources;
    const std::optional<ContentColor> colour = state_.seen(state_.fill);
    // The picture carries the opacity that it is painted with; a stencil then paints its own ink.
    source.opacity = state_.fill.opacity * state_.groupOpacity;
    source.stencilColour =
        source.isTranslucent() ? state_.fill.colour : colour.value_or(state_.fill.colour);
    // Original images are added without a position, and even if the fill has no visible colour.
    if (graphics_ == Graphics::WithOriginalImages) {
        items_.add(PlacedImage{.source = std::move(source)});
    } else if (colour && isSolidStencil(source)) {
        // A solid stencil is just a filled area, so the unit square that images occupy is painted
        // as a path.
        PathBuilder square;
        square.rectangle(0, 0, 1, 1, state_.ctm);
        painter_.paintPath(square, {.fill = colour}, state_.clip);
    } else if (colour) {
        painter_.placeImage(std::move(source), state_.ctm, state_.clip);
    }
}

}  // namespace tabulon::platform
