/*
 * Feeds ready-made lines to a list viewer and runs the dialog around it, reporting the focused row
 * when the dialog ends as OK.
 */
#include "radio/ui/pick_list.h"

#include <cstdint>

#include "common/modal.h"

TPickList::TPickList(const tv::TRect& r, tv::TScrollBar* bar, std::vector<std::string> lines)
    : TListViewer(r, 1, nullptr, bar), lines_(std::move(lines)) {
  SetRange(static_cast<int>(lines_.size()));
}

std::string TPickList::GetText(int item, int maxLen) {
  // An item outside the lines gives an empty text instead of reading past the vector.
  if (item < 0 || item >= static_cast<int>(lines_.size())) return "";
  return lines_[static_cast<std::size_t>(item)].substr(0, static_cast<std::size_t>(maxLen));
}

void TPickDialog::HandleEvent(tv::TEvent& event) {
  TDialog::HandleEvent(event);
  // A chosen line arrives as a broadcast, which ends the dialog as its OK command would.
  if (event.what == tv::evBroadcast && event.message.command == tv::cmListItemSelected) {
    EndModal(tv::cmOK);
    ClearEvent(event);
  }
}

int RunPickDialog(TPickDialog* dialog, int focus) {
  dialog->list->FocusItemNum(focus);
  int picked = -1;
  RunModalDialog(dialog, [&](std::uint16_t r) {
    // Any other result leaves -1, which callers take as cancelled.
    if (r == tv::cmOK) picked = dialog->list->focused;
  });
  return picked;
}
