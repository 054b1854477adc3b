// The content stack, the operator state machine and the graphics-state stack.
#include "inkwell/core/content_writer.h"

#include <algorithm>

#include "inkwell/core/error.h"

namespace inkwell {
namespace {

// Keeps a stack of content streams being drawn and writes operators into the top one. Operators
// pass through emit, where prepareFor flushes held-back text and opens or closes a text object or
// inline image to suit the operator's class. Each content tracks its own saved states, marked
// content and pending path, so that PopContentContext can close what is open in the right order.
// The text layer is told of these changes and writes through the same object while it flushes,
// with flushingText keeping that from recursing.
constexpr std::size_t kMostSavedStates = 28;  // ISO 32000-1, annex C

/// A form or a pattern starts with whatever state it is placed in.
GraphicsState initialState(ContentKind kind) {
    GraphicsState state;
    // Unset values keep a first setting from being taken as already in force: ColorWriter, for
    // one, writes any device colour while the paint is inherited.
    if (kind == ContentKind::Form || kind == ContentKind::Pattern) {
        state.fill.inherited = state.stroke.inherited = true;
        state.lineWidth.reset();
        state.dash.reset();
    }
    return state;
}

bool allowedInPath(OperatorClass operatorClass) {
    return operatorClass == OperatorClass::PathConstruction ||
           operatorClass == OperatorClass::PathPainting || operatorClass == OperatorClass::Clipping;
}

bool allowedInText(OperatorClass operatorClass) {
    return operatorClass == OperatorClass::General || operatorClass == OperatorClass::Text;
}

/// While held-back text is written, its decorations must not pick up the caller's path.
class TextFlushScope {
public:
    // Takes the path out of the context; the destructor puts it back even when the flush throws.
    explicit TextFlushScope(ContentContext& context)
        : context_(context), callersPath_(std::exchange(context.path, {})) {
        context.flushingText = true;
    }
    TextFlushScope(const TextFlushScope&) = delete;
    TextFlushScope& operator=(const TextFlushScope&) = delete;
    ~TextFlushScope() {
        context_.path = std::move(callersPath_);
        context_.flushingText = false;
    }

private:
    ContentContext& context_;
    PendingPath callersPath_;
};

}  // namespace

void ContentWriter::PushContentContext(ContentContext& context) {
    // Acts on the enclosing content, since the new one is not on the stack yet. After
    // BeginCapture, the outer text would land in the new bytes.
    flushPendingText();
    context.state = ContentState::PageLevel;
    context.graphicsStates.assign(1, initialState(context.kind));
    context.markedContent.clear();
    context.path = {};
    context.serial = ++contentsBegun_;
    sink_.BeginCapture(context.bytes);
    contextStack_.push_back(&context);
    if (text_) text_->contentBegan();
}

void ContentWriter::PopContentContext() {
    // Throws outside the try when there is no content, so abandonContent is not reached with an
    // empty stack.
    const ContentContext& context = requireContext();
    try {
        closeWhatIsOpen(context);
    } catch (...) {
        abandonContent();
        throw;
    }
    abandonContent();
}

// Unwinds in reverse order of opening. With q, BMC and q open there are three states and
// markedContent holds 2: one Q leaves two states, EMC follows, and a last Q leaves the initial
// state. PopState and EmitEndMarkedContent shrink the content that the const reference names,
// which is what ends the loops.
void ContentWriter::closeWhatIsOpen(const ContentContext& context) {
    FlushText();
    while (!context.markedContent.empty()) {
        while (context.graphicsStates.size() > context.markedContent.back()) PopState();
        EmitEndMarkedContent();
    }
    while (context.graphicsStates.size() > 1) PopState();
}

void ContentWriter::abandonContent() noexcept {
    // The text layer hears of the end while the content is still current. The stack must not be
    // empty here.
    if (text_) text_->contentEnded();
    contextStack_.pop_back();
    sink_.EndCapture();
}

ContentContext& ContentWriter::requireContext() const {
    if (contextStack_.empty()) throw WriteError(PL_ERR_CALL_ORDER);
    return *contextStack_.back();
}

bool ContentWriter::isInside(ContentKind kind) const {
    return std::ranges::any_of(
        contextStack_, [&](const ContentContext* context) { return context->kind == kind; });
}

bool ContentWriter::isBeingDrawn(std::uint64_t serial) const {
    return std::ranges::find(contextStack_, serial, &ContentContext::serial) != contextStack_.end();
}

void ContentWriter::flushPendingText() {
    ContentContext* context = CurrentContext();
    if (!text_ || !context || context->flushingText) return;
    const TextFlushScope scope(*context);
    text_->FlushTextBuffer();
}

void ContentWriter::FlushText() {
    flushPendingText();
    if (ContentContext* context = CurrentContext()) returnToPageLevel(*context);
}

// Runs before emit marks the sink, so a BT or ET written here outlasts a rollback of the operands
// and stays in step with context.state.
std::string_view ContentWriter::prepareFor(PL_OperatorE op) {
    ContentContext& context = requireContext();
    const OperatorInfo info = GetOperatorName(op);
    context.resources.procSets |= info.procSet;
    EnterOperatorState(context, info.operatorClass);
    return info.name;
}

void ContentWriter::EnterOperatorState(ContentContext& context, OperatorClass operatorClass) {
    if (context.state == ContentState::PathObject) {
        if (!allowedInPath(operatorClass))
            throw parameterError(PL_ERR_OPERATOR_STATE, u"(InsState)");
        // Painting ends the path, so the next operator is free again; clipping leaves the path
        // open.
        if (operatorClass == OperatorClass::PathPainting) context.state = ContentState::PageLevel;
        return;
    }
    // A flush may itself open a text object, so the tests below must see the state as it is
    // afterwards.
    if (operatorClass != OperatorClass::Text) flushPendingText();
    if (context.state == ContentState::TextObject && allowedInText(operatorClass)) return;
    if (context.state == ContentState::InlineImage && operatorClass == OperatorClass::InlineImage)
        return;

    returnToPageLevel(context);
    if (operatorClass == OperatorClass::Text) {
        BeginTextObject(context);
    } else if (operatorClass == OperatorClass::PathConstruction) {
        context.state = ContentState::PathObject;
    } else if (operatorClass == OperatorClass::InlineImage) {
        tokens_.WriteLine("BI");
        context.state = ContentState::InlineImage;
    }
}

void ContentWriter::BeginTextObject(ContentContext& context) {
    tokens_.WriteNewline();
    tokens_.WriteToken("BT");
    context.state = ContentState::TextObject;
    if (text_) text_->textObjectBegan();
}

void ContentWriter::returnToPageLevel(ContentContext& context) {
    if (context.state == ContentState::TextObject) tokens_.WriteLine("ET");
    if (context.state == ContentState::InlineImage) tokens_.WriteLine("EI");
    context.state = ContentState::PageLevel;
}

void ContentWriter::emit(PL_OperatorE op, std::span<const float> operands) {
    emit(op, [&] {
        for (const float operand : operands) tokens_.WriteReal(operand);
    });
}

void ContentWriter::emitWithName(PL_OperatorE op, std::string_view name) {
    emit(op, [&] { tokens_.WriteName(name); });
}

void ContentWriter::emitWithInteger(PL_OperatorE op, int value) {
    emit(op, [&] { tokens_.WriteInteger(value); });
}

void ContentWriter::PushState() {
    ContentContext& context = requireContext();
    // The initial state takes one entry, so with 28 states saved the size is 29 and the next q is
    // refused.
    if (context.graphicsStates.size() > kMostSavedStates) throw WriteError(PL_ERR_STATE_DEPTH);
    emit(PL_OP_q);
    context.graphicsStates.push_back(context.graphicsStates.back());
    context.path.save();
    if (text_) text_->stateSaved();
}

void ContentWriter::PopState() {
    ContentContext* context = CurrentContext();
    if (!context || context->graphicsStates.size() == 1) return;
    // Written while the inner state is still on top, because text flushed by this write belongs to
    // that state.
    emit(PL_OP_Q);
    context->graphicsStates.pop_back();
    context->path.restore();
    if (text_) text_->stateRestored();
}

void ContentWriter::EmitConcatMatrix(const CmTD& matrix) {
    emit(PL_OP_cm, [&] { tokens_.WriteMatrix(matrix); });
}

void ContentWriter::SetCmOp(const CmTD& matrix) {
    GraphicsState* state = graphicsState();
    if (!state) return;
    // Held-back text was placed under the old matrix, so it has to go out first.
    flushPendingText();
    const std::array decisive = {matrix.a, matrix.b, matrix.c, matrix.d, matrix.e};
    if (!std::ranges::all_of(decisive, [&](double value) {
            return options_.precision.isZero(static_cast<float>(value));
        })) {
        EmitConcatMatrix(matrix);
        // PDF puts the operand of cm before the current matrix, so the newest one applies to a
        // point first.
        state->ctm = matrix * state->ctm;
    }
    state->originMoved = true;
    if (text_) text_->matrixConcatenated();
}

void ContentWriter::EmitSetExtGState(ObjectRef object) {
    GraphicsState* state = graphicsState();
    if (!state || state->extGState == object) return;
    emitWithName(PL_OP_gs, requireContext().resources.addExtGState(object));
    state->extGState = object;
}

void ContentWriter::EmitShading(int handle, ObjectRef object) {
    const std::string name = "SH" + std::to_string(handle);
    // Handle 3 is drawn as SH3. The resource is listed after the operator, so a refused operator
    // leaves no entry.
    emitWithName(PL_OP_sh, name);
    requireContext().resources.shadings.add(name, object);
}

void ContentWriter::EmitPaintXObject(const std::string& name, ObjectRef object) {
    emitWithName(PL_OP_Do, name);
    requireContext().resources.xObjects.add(name, object);
}

void ContentWriter::placeXObject(const std::string& name, ObjectRef object, const CmTD& placement) {
    // Bypasses PushState: the pair closes within this call, so the recorded state, the path and
    // the text layer need not follow it.
    emit(PL_OP_q);
    EmitConcatMatrix(placement);
    EmitPaintXObject(name, object);
    emit(PL_OP_Q);
}

void ContentWriter::EmitBeginMarkedContent(std::string_view tag) {
    FlushText();
    emitWithName(PL_OP_BMC, tag);
    markedContentBegan();
}

void ContentWriter::markedContentBegan() {
    tokens_.WriteNewline();
    ContentContext& context = requireContext();
    // This depth tells closeWhatIsOpen how far to pop before it writes EMC.
    context.markedContent.push_back(context.graphicsStates.size());
}

void ContentWriter::EmitEndMarkedContent() {
    ContentContext& context = requireContext();
    if (context.markedContent.empty()) throw WriteError(PL_ERR_CALL_ORDER);
    FlushText();
    emit(PL_OP_EMC);
    context.markedContent.pop_back();
    tokens_.WriteNewline();
}

}  // namespace inkwell
