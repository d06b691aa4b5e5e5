/*
 * Turns button commands, Ins, Del and double clicks into calls to Add, Edit, Delete and
 * SelectActive, and keeps the list box and the count in step with the collection behind them. The
 * derived dialog supplies the collection through Entries and must call SetListViews before events
 * or Refresh arrive, because both view pointers start as null. A change to the collection has to
 * be followed by Refresh; a redraw alone shows neither the new count nor the new length.
 */
#include "dialogs/master_list_dialog.h"

#include "common/commands.h"
#include "common/dynamictext.h"
#include "common/messagebox.h"
#include "common/searchlistbox.h"
#include "dialogs/dialog_ids.h"
#include "platform/tv/button.h"
#include "platform/tv/collection.h"
#include "platform/tv/keys.h"

TMasterListDialog::TMasterListDialog(const tv::TRect& bounds, std::string_view aTitle) : tv::TDialog(bounds, aTitle) {}

void TMasterListDialog::SetListViews(TSearchListBox* listBox, TDynamicText* countText) {
  listBox_ = listBox;
  countText_ = countText;
}

void TMasterListDialog::InsertButtons() {
  Insert(new tv::TButton(tv::TRect(56, 2, 69, 4), "~E~dit", cmEditEntry, tv::bfDefault));
  Insert(new tv::TButton(tv::TRect(56, 4, 69, 6), "~A~dd", cmAddEntry, tv::bfNormal));
  Insert(new tv::TButton(tv::TRect(56, 6, 69, 8), "Dele~t~e", cmDeleteEntry, tv::bfNormal));
  Insert(new tv::TButton(tv::TRect(56, 8, 69, 10), "A~c~tive", cmActiveEntries, tv::bfNormal));
  Insert(new tv::TButton(tv::TRect(56, 10, 69, 12), "~D~one", tv::cmOK, tv::bfNormal));
}

// The base class sees the event first, so whatever it consumes never reaches the branches below.
void TMasterListDialog::HandleEvent(tv::TEvent& event) {
  tv::TDialog::HandleEvent(event);
  bool handled = true;
  if (event.what == tv::evCommand) {
    switch (event.message.command) {
      case cmEditEntry: Edit(); break;
      case cmAddEntry: Add(); break;
      case cmDeleteEntry: Delete(); break;
      case cmActiveEntries: SelectActive(); break;
      default: handled = false;
    }
  } else if (event.what == tv::evKeyDown) {
    if (event.keyDown.keyCode == tv::kbIns) Add();
    else if (event.keyDown.keyCode == tv::kbDel) Delete();
    else handled = false;
  } else if (event.what == tv::evMouseDown && (event.mouse.eventFlags & tv::meDoubleClick)) {
    // The click's position is not tested: a double click that the base class left over edits the
    // focused entry.
    Edit();
  } else {
    handled = false;
  }
  if (handled) {
    ClearEvent(event);
    listBox_->DrawView();
    DrawView();
  }
}

// The count goes out before the focus, so the new focus meets the new length. Both are passed by
// address and live only until the calls return.
void TMasterListDialog::Refresh(int focus) {
  int n = Entries().Count();
  countText_->SetText(CountText(n));
  Message(listBox_, tv::evBroadcast, cmListCount, &n);
  Message(listBox_, tv::evBroadcast, cmListFocus, &focus);
}

void TMasterListDialog::Delete() {
  tv::TCollection& entries = Entries();
  int index = listBox_->focused;
  if (entries.Count() == 0 || index < 0 || index >= entries.Count()) return;
  if (ConfirmDelete() != tv::cmYes) return;
  entries.AtFree(index);
  // Deleting the last of five entries (index 4) leaves four, so the focus moves to 3. Deleting the
  // only entry gives -1, which is sent as 0.
  if (index >= entries.Count()) index = entries.Count() - 1;
  Refresh(index < 0 ? 0 : index);
}
