// One painted path, and the rules and boxes that it yields.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "gridcast/input/path_clipping.h"
#include "gridcast/input/rule_segment.h"

namespace gridcast {

struct RulesAndBoxes {
    std::vector<RuleSegment> verticalRules;
    std::vector<RuleSegment> horizontalRules;
    std::vector<DiagonalRule> diagonalRules;
    std::vector<FillBox> fillBoxes;  ///< Their edges are among the rules.
    std::vector<FillBox> soloBoxes;  ///< Small squares and markers, which have no rules.

    std::size_t ruleCount() const {
        return verticalRules.size() + horizontalRules.size() + diagonalRules.size();
    }
    void clear();
};

enum class ShapeKind { Nothing, Ruling, LineArt };

/// Whether the path is a lone rectangle too thin to be anything but a rule.
bool IsRuleBar(const platform::GraphicGroupTD& path);

/// One object serves path after path, so that its lists keep their memory.
class GraphicShape {
public:
    /// Starts on a path, which must outlive its use here; so must the clip, which may be null.
    /// A single point off the page leaves the shape without elements.
    void Fill(const platform::GraphicGroupTD& path, PageSize page, const ClipPath* clip);

    /// False for a white fill without a stroke.
    bool IsVisible() const;
    /// False for a lone filled rectangle that is too thick to be a rule.
    bool IsRuleCandidate() const;
    /// The box of a narrow filled rectangle at the start of the path, such as a chart's marker.
    std::optional<FillBox> markerBox() const;

    ShapeKind ExtractRules();
    /// Adds what was extracted to the page's lists. True when the path is to be drawn as a picture.
    bool Handover(RulesAndBoxes& page);

private:
    /// What the walk along the elements has met so far.
    struct Walk {
        FloatPoint current;
        FloatPoint figureStart;
        int straightLines = 0;
        int cornerCurves = 0;
    };

    bool isFilled() const { return path_->paintMode != platform::PaintMode::Stroke; }
    bool isStroked() const;
    RulePen strokePen() const;

    bool extractElement(const platform::ContentSubpath& element, Walk& walk);
    void lineTo(FloatPoint end, Walk& walk);
    void LineToRule(const Segment& line, const RulePen& pen, bool boxEdge);
    void RectangleToRules(const RectTD& box);
    void CurveToRules(const platform::ContentSubpath& curve, FloatPoint start);

    void CloseBox();

    const platform::GraphicGroupTD* path_ = nullptr;
    const ClipPath* clip_ = nullptr;
    std::span<const platform::ContentSubpath> elements_;
    RulesAndBoxes found_;
};

}  // namespace gridcast
