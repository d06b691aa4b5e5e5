#pragma once
// The closing box of an update of several sources, and the sideways reach
// of the lists that show sources and outcomes.
#include <cstddef>
#include <string>
#include <vector>

namespace tv {
class TScrollBar;
}

// One box for all sources: a line each (UpdateSummaryLines), scrolling when
// there are many or they are long.
void ShowUpdateSummary(const std::vector<std::string>& lines);

// Sets a horizontal bar's range to what the longest of the texts needs in
// `width` columns, so that the whole of each can be scrolled into view.
void FitHorizontalBar(tv::TScrollBar* bar, std::size_t longest, int width);
