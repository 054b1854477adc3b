// Cutting a run into pieces where its spacing says that they do not belong together.
#pragma once

#include <vector>

#include "gridcast/input/page_run.h"

namespace gridcast {

/// Whether character or word spacing holds the run's characters or words far apart.
bool SpacingTest(const PageRun& run);
/// Whether character spacing alone does.
bool IsCharacterSpaced(const PageRun& run);
/// The characters, each with the blanks after it, or the words of a run that passes the spacing
/// test.
std::vector<PageRun> SplitSpaced(const PageRun& run);

/// Whether the run is letters and figures set in columns by ideographic spaces.
bool IsAlnumWithIdeoSpace(const PageRun& run);
/// The pieces between ideographic spaces.
std::vector<PageRun> SplitAtSpaces(const PageRun& run);

/// One run per character, without the blanks after the first. The outer pieces keep the marks.
std::vector<PageRun> SplitIntoChars(const PageRun& run);

}  // namespace gridcast
