/*
 * Builds a modal box of scrollable text lines with an OK button. The box creates both scroll bars
 * first and hands them to the list, whose constructor sets the ranges from its own copy of the
 * lines. The viewer then asks that list for text by item number.
 */
#include "import/updatesummary.h"

#include <algorithm>

#include "common/modal.h"
#include "platform/tv/button.h"
#include "platform/tv/dialog.h"
#include "platform/tv/listviewer.h"
#include "platform/tv/program.h"
#include "platform/tv/scrollbar.h"
#include "platform/tv/viewflags.h"

void FitHorizontalBar(tv::TScrollBar* bar, std::size_t longest, int width) {
  // Two of the columns do not count as text room: 90 characters in a width of 70 leave 22 to
  // scroll, and text that fits leaves 0.
  const int over = std::max(0, static_cast<int>(longest) - (width - 2));
  // A position beyond the new range is pulled back to its end, and the page step stays at least 1
  // in a narrow list.
  bar->SetParams(std::min(bar->value, over), 0, over, std::max(width - 4, 1), 1);
}

namespace {

// The closing list of an update of several sources: one box for all,
// each line a source and what became of it.
class TLineList : public tv::TListViewer {
public:
  TLineList(const tv::TRect& bounds, tv::TScrollBar* hBar, tv::TScrollBar* bar, std::vector<std::string> lines)
      : TListViewer(bounds, 1, hBar, bar), lines_(std::move(lines)) {
    SetRange(static_cast<int>(lines_.size()));
    std::size_t longest = 0;
    for (const std::string& l : lines_) longest = std::max(longest, l.size());
    if (hBar != nullptr) FitHorizontalBar(hBar, longest, size.x);
  }
  std::string GetText(int item, int maxLen) override {
    if (item < 0 || item >= static_cast<int>(lines_.size())) return {};
    std::string text = lines_[static_cast<std::size_t>(item)];
    if (maxLen >= 0 && text.size() > static_cast<std::size_t>(maxLen)) text.resize(static_cast<std::size_t>(maxLen));
    return text;
  }

private:
  std::vector<std::string> lines_;
};

}  // namespace

void ShowUpdateSummary(const std::vector<std::string>& lines) {
  if (tv::TProgram::deskTop == nullptr) return;
  // No lines still give one row, and 30 lines give 12, in a box 19 rows high.
  const int rows = std::clamp(static_cast<int>(lines.size()), 1, 12);
  auto* d = new tv::TDialog(tv::TRect(0, 0, 76, rows + 7), "Update All");
  d->options |= tv::ofCentered;
  auto* hBar = new tv::TScrollBar(tv::TRect(2, rows + 2, 72, rows + 3));
  auto* bar = new tv::TScrollBar(tv::TRect(72, 1, 73, rows + 2));
  d->Insert(hBar);
  d->Insert(bar);
  auto* list = new TLineList(tv::TRect(2, 1, 72, rows + 2), hBar, bar, lines);
  d->Insert(list);
  d->Insert(new tv::TButton(tv::TRect(33, rows + 4, 43, rows + 6), "O~K~", tv::cmOK, tv::bfDefault));
  list->Select();
  RunModalDialog(d);
}

