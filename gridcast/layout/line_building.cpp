// Sorts the runs of a page into text lines.
#include "gridcast/layout/line_building.h"

#include "gridcast/layout/run_rect_map.h"

namespace gridcast {

namespace {

class LineCollector {
public:
    void add(PageRun& run) {
        if (!lineIsOpen_ || !lines_.back().Accepts(run)) startLine();
        lines_.back().AddRun(std::move(run));
    }

    void closeLine() {
        if (lineIsOpen_) lines_.back().Finish();
        lineIsOpen_ = false;
    }

    std::vector<TextLine> take() {
        closeLine();
        return std::move(lines_);
    }

private:
    void startLine() {
        closeLine();
        // The rows of a table have as many runs as the row before.
        const std::size_t expectedRuns = lines_.empty() ? 0 : lines_.back().runs.size();
        TextLine& line = lines_.emplace_back();
        line.number = static_cast<int>(lines_.size());
        line.runs.reserve(expectedRuns);
        lineIsOpen_ = true;
    }

    std::vector<TextLine> lines_;
    bool lineIsOpen_ = false;
};

}  // namespace

std::vector<TextLine> BuildLines(RunList& runs) {
    LineCollector lines;
    RunRectMap horizontal;
    for (PageRun& run : runs.settled()) {
        if (run.isVertical()) {
            lines.add(run);
        } else {
            // Horizontal text ends a group of vertical runs.
            lines.closeLine();
            horizontal.add(run);
        }
    }
    lines.closeLine();
    for (const auto& [place, run] : horizontal) lines.add(*run);
    runs.Reset();
    return lines.take();
}

}  // namespace gridcast
