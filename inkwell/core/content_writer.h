// Writes operators into the current content stream, keeping to the grammar of ISO 32000-1, 8.2.
#pragma once

#include <concepts>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "inkwell/core/content_context.h"
#include "inkwell/core/error.h"
#include "inkwell/core/operators.h"
#include "inkwell/core/token_writer.h"

namespace inkwell {

/// The text layer, as the core sees it. It holds shown text back in order to join it, and keeps its
/// own share of every content and graphics state; the core tells it what happens to those.
class PendingText {
public:
    virtual ~PendingText() = default;

    /// Writes the text held back for the current content. Operators written meanwhile do not flush
    /// again, and the caller's pending path is set aside. Colours, line width and dash must end up
    /// as they were, because an unchanged setting is skipped without a flush.
    virtual void FlushTextBuffer() = 0;

    /// "BT" has just been written.
    virtual void textObjectBegan() = 0;

    /// A content has become current; the text of the one that encloses it has been flushed.
    virtual void contentBegan() = 0;

    /// The current content is being popped. Text still held back is to be dropped.
    virtual void contentEnded() noexcept = 0;

    /// "q" or "Q" has been written by PushState or PopState.
    virtual void stateSaved() = 0;
    virtual void stateRestored() = 0;

    /// The caller has concatenated a matrix, which sends the text position back to the origin.
    virtual void matrixConcatenated() = 0;
};

class ContentWriter {
public:
    ContentWriter(ByteSink& sink, TokenWriter& tokens, const DocumentOptions& options)
        : sink_(sink), tokens_(tokens), options_(options) {}

    void setPendingText(PendingText& text) { text_ = &text; }

    // Contents

    /// Makes `context` current, with a fresh graphics state, and sends all output to its bytes.
    void PushContentContext(ContentContext& context);

    /// Completes the current content, closing any text object, marked content and saved states, and
    /// returns to the one before, even if completing it fails.
    void PopContentContext();

    /// Returns to the content before without completing the current one.
    void abandonContent() noexcept;

    /// Null outside pages, forms, patterns and appearances.
    ContentContext* CurrentContext() const {
        return contextStack_.empty() ? nullptr : contextStack_.back();
    }

    /// Null when no content is current. It stays valid while operators are written, until PopState.
    GraphicsState* graphicsState() const {
        return contextStack_.empty() ? nullptr : &contextStack_.back()->graphicsStates.back();
    }

    /// The current content; PL_ERR_CALL_ORDER if there is none.
    ContentContext& requireContext() const;

    /// Whether a content of this kind is current or encloses the current one.
    bool isInside(ContentKind kind) const;

    /// Whether the content with this serial is current or encloses the current one.
    bool isBeingDrawn(std::uint64_t serial) const;

    // Operators. All need a current content.

    /// Writes an operator after the operands that `writeOperands` writes. Before that it flushes
    /// text, and begins or ends a text object, as the operator needs. Operands that are refused
    /// while they are written are taken back, so that no operator is left without its own.
    template <std::invocable WriteOperands>
    void emit(PL_OperatorE op, WriteOperands&& writeOperands) {
        const std::string_view name = prepareFor(op);
        const ByteSink::Mark before = sink_.mark();
        try {
            writeOperands();
        } catch (const WriteError&) {
            sink_.rollBack(before);
            throw;
        }
        tokens_.WriteToken(name);
    }

    void emit(PL_OperatorE op, std::span<const float> operands = {});
    void emit(PL_OperatorE op, std::initializer_list<float> operands) {
        emit(op, std::span(operands));
    }
    void emitWithName(PL_OperatorE op, std::string_view name);
    void emitWithInteger(PL_OperatorE op, int value);

    /// "q" and "Q" with the graphics state that they save and restore. Restoring too often does
    /// nothing.
    void PushState();
    void PopState();

    /// "cm" alone, for placing something between "q" and "Q".
    void EmitConcatMatrix(const CmTD& matrix);

    /// The caller's "cm", which the graphics state remembers. Does nothing without a current
    /// content, or with a matrix that would collapse everything to a point.
    void SetCmOp(const CmTD& matrix);

    // These also list the resource.
    void EmitSetExtGState(ObjectRef object);
    void EmitShading(int handle, ObjectRef object);
    void EmitPaintXObject(const std::string& name, ObjectRef object);

    /// Draws an XObject under `placement`, leaving the graphics state as it was.
    void placeXObject(const std::string& name, ObjectRef object, const CmTD& placement);

    // Marked content always lies outside text objects, so the two cannot cross.

    void EmitBeginMarkedContent(std::string_view tag);
    void EmitEndMarkedContent();

    /// "BDC", with the entries that `writeProperties` puts into the Dictionary it is given.
    template <class WriteProperties>
    void EmitBeginMarkedContent(std::string_view tag, WriteProperties&& writeProperties) {
        FlushText();
        emit(PL_OP_BDC, [&] {
            tokens_.WriteName(tag);
            auto properties = tokens_.dictionary();
            writeProperties(properties);
        });
        markedContentBegan();
    }

    // Text. Both do nothing without a current content.

    /// Has the text layer write what it holds back, unless it is doing so already.
    void flushPendingText();

    /// The same, and ends an open text object or inline image.
    void FlushText();

private:
    std::string_view prepareFor(PL_OperatorE op);
    void EnterOperatorState(ContentContext& context, OperatorClass operatorClass);
    void BeginTextObject(ContentContext& context);
    void returnToPageLevel(ContentContext& context);
    void markedContentBegan();
    void closeWhatIsOpen(const ContentContext& context);

    ByteSink& sink_;
    TokenWriter& tokens_;
    const DocumentOptions& options_;
    PendingText* text_ = nullptr;
    std::vector<ContentContext*> contextStack_;
    std::uint64_t contentsBegun_ = 0;
};

/// For a content that begins and ends within one call, such as an appearance.
class ScopedContent {
public:
    ScopedContent(ContentWriter& content, ContentContext& context) : content_(&content) {
        content.PushContentContext(context);
    }
    ScopedContent(const ScopedContent&) = delete;
    ScopedContent& operator=(const ScopedContent&) = delete;

    /// Abandons a content that was not finished.
    ~ScopedContent() {
        if (content_) content_->abandonContent();
    }

    void finish() { std::exchange(content_, nullptr)->PopContentContext(); }

private:
    ContentWriter* content_;
};

}  // namespace inkwell
