// Runs the content of one page.
#pragma once

#include "platform/contentex/interpreter/optional_content.h"
#include "platform/contentex/interpreter/resource_store.h"
#include "platform/contentex/interpreter/typesetter.h"
#include "platform/contentex/page/page_frame.h"

namespace tabulon::platform {

/// Which items besides texts are wanted.
enum class Graphics { None, AsSeen, WithOriginalImages };

class PageInterpreter {
public:
    PageInterpreter(ResourceStore& store, const OptionalContent& layers, PageItems& items,
                    const PageFrame& frame, Graphics graphics);

    /// Adds the page's items and problems to the `items` given above.
    void run(const Program& content, const VELLUM::pageRecord& page, const CObj& acroForm);

private:
    /// What belongs to the content stream being run, and is put aside while it calls a form.
    struct StreamState {
        ResourceScope resources;
        /// From the space that its patterns are given in to the page.
        Matrix patternToPage;
        /// Saved states below this count belong to the callers.
        std::size_t stackFloor = 0;
        std::size_t markDepth = 0;
        /// The depth of the marked content that hides what follows; 0 when nothing is hidden.
        std::size_t hiddenFrom = 0;
    };

    template <class Step>
    void attempt(Step step);
    void runProgram(const Program& program);
    void runForm(const CObj& form, const Matrix& placement);
    void runAnnotation(const CObj& annotation, const CObj& acroForm);
    void startAfresh();

    // Each of the first four answers whether the operator is one of its kind.
    bool runPathOperator(OperatorCode code, const Operands& operands);
    bool runTextOperator(OperatorCode code, const Operands& operands);
    bool runColourOperator(OperatorCode code, const Operands& operands);
    bool runStateOperator(OperatorCode code, const Operands& operands);
    void runObjectOperator(OperatorCode code, const Operands& operands);

    void save();
    void restore();
    void applyParameters(const CObj& parameters);
    void setColourSpace(Ink& ink, std::string_view name);
    void setColour(Ink& ink, const Operands& operands);
    void beginMarkedContent(const Operands& operands);

    enum class FillRule { None, Nonzero, EvenOdd };
    void paintPath(FillRule fill, bool stroke);
    bool fillWithOneTile(FillRule rule, const Clip& clip);
    void selectFont(const CObj& font, double size);
    void show(const Operands& operands);
    void drawExternal(const CObj& object);
    void drawImage(ImageSource source);

    bool isHidden() const { return stream_.hiddenFrom != 0; }
    bool wantsGraphics() const { return graphics_ != Graphics::None && !isHidden(); }

    ResourceStore& store_;
    const OptionalContent& layers_;
    PageItems& items_;
    PageFrame frame_;
    Graphics graphics_;
    Painter painter_;
    Typesetter typesetter_;

    GraphicsState state_;
    std::vector<GraphicsState> savedStates_;
    StreamState stream_;
    PathBuilder path_;
    PathBuilder paintedPath_;
    FillRule pendingClip_ = FillRule::None;
    std::vector<const CObj*> openForms_;
    std::size_t work_ = 0;
};

}  // namespace tabulon::platform
