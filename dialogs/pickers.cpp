/*
 * Lets an input line be filled from a list shown in a modal dialog. TPickerLine::HandleEvent()
 * catches the opening events, and the subclasses supply the list, list box type, label and help
 * context to PickInto(). The line's text becomes an index to focus, RunPicker() returns the chosen
 * index, and the name at that index goes back into the line.
 */
#include "dialogs/pickers.h"

#include "common/commands.h"
#include "common/messagebox.h"
#include "common/modal.h"
#include "dialogs/dialog_ids.h"
#include "dialogs/list_boxes.h"
#include "platform/tv/button.h"
#include "platform/tv/dialog.h"
#include "platform/tv/keys.h"
#include "platform/tv/label.h"
#include "platform/tv/program.h"
#include "platform/tv/scrollbar.h"
#include "store/satdb.h"
#include "store/sitedb.h"

namespace {

// Whether an event asks a picker line to open its picker.
bool WantsPicker(tv::TInputLine& line, tv::TEvent& event) {
  // Tested before the focus check, so the command opens the picker even when another view has the
  // focus.
  if (event.what == tv::evCommand && event.message.command == cmOpenPicker) return true;
  if (!line.GetState(tv::sfSelected | tv::sfFocused)) return false;
  if (event.what == tv::evKeyDown && event.keyDown.keyCode == tv::kbDown) return true;
  return event.what == tv::evMouseDown && (event.mouse.eventFlags & tv::meDoubleClick);
}

// Runs the picker; returns the chosen entry's index, or -1 when cancelled.
template <class TBox, class TList>
int RunPicker(tv::TInputLine& line, TList* list, const char* label, uint16_t helpCtx, int dx, int focusIndex) {
  int w = line.size.x;
  // Placed relative to the line: 17 rows high and 4 columns wider than it. A line at y 16 gives
  // rows 1 to 18.
  tv::TRect r(line.origin.x + dx, line.origin.y - 15, line.origin.x + dx + w + 4, line.origin.y + 2);
  auto* d = new tv::TDialog(r, "");
  d->helpCtx = helpCtx;
  auto* sb = new tv::TScrollBar(tv::TRect(2 + w, 2, 3 + w, 13));
  d->Insert(sb);
  auto* box = new TBox(tv::TRect(2, 2, 2 + w, 13), 1, sb, tv::cmOK);
  d->Insert(box);
  d->Insert(new tv::TLabel(tv::TRect(2, 1, 2 + static_cast<int>(std::string(label).size()) + 1, 2), label, box));
  d->Insert(new tv::TButton(tv::TRect(2, 14, 12, 16), "~S~elect", tv::cmOK, tv::bfDefault));
  d->Insert(new tv::TButton(tv::TRect(12, 14, 22, 16), "Cancel", tv::cmCancel, tv::bfNormal));
  box->NewList(list);
  if (list && focusIndex >= 0 && focusIndex < list->Count()) box->FocusItem(focusIndex);
  box->Select();
  int chosen = -1;
  RunModalDialog(d, [&](uint16_t result) {
    // The index is read before NewList(nullptr) takes the list away from the box; a cancel leaves
    // -1.
    if (result != tv::cmCancel) chosen = box->focused;
    box->NewList(nullptr);
  });
  return chosen;
}

// Opens the picker over `list` with the line's entry focused; "~S~elect"
// puts the chosen entry's name into the line.
template <class TBox, class TList>
void PickInto(tv::TInputLine& line, TList* list, const char* label, uint16_t helpCtx, int dx) {
  // A missing list or an unknown name gives -1, and the picker then starts at entry 0.
  int focus = list ? list->IndexOfName(line.Text()) : -1;
  int chosen = RunPicker<TBox>(line, list, label, helpCtx, dx, focus < 0 ? 0 : focus);
  // An accepted index with no entry behind it clears the line, while -1 leaves the text as it was.
  if (chosen >= 0) line.SetText(list && chosen < list->Count() ? std::string(list->NameAt(chosen)) : "");
  line.SelectAll(true);
  line.DrawView();
}

}  // namespace

void TPickerLine::HandleEvent(tv::TEvent& event) {
  if (WantsPicker(*this, event)) {
    // Cleared first, so the key or click that opened the picker is not handled a second time.
    ClearEvent(event);
    OpenPicker();
    return;
  }
  tv::TInputLine::HandleEvent(event);
}

void TSatPickerLine::OpenPicker() {
  PickInto<TSatListBox>(*this, MasterSatList.get(), "Select Sat", hcSelectSat, 1);
}

void TSitePickerLine::OpenPicker() {
  PickInto<TSiteListBox>(*this, MasterSiteList.get(), "Select Site", hcSelectSite, 0);
}
