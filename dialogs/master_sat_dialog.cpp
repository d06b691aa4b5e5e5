/*
 * Shows the master satellite list and changes it in place. Add and Edit let the user work on a
 * local copy, then build a new TSatellite for the list and call Refresh with the place it got
 * there. List changes therefore take effect at once and stay when the dialog closes, whatever ends
 * it. The primary satellite's name and the file wait until EditSatellites sees the dialog close.
 */
#include "dialogs/master_sat_dialog.h"

#include "common/browsebutton.h"
#include "common/commands.h"
#include "common/dynamictext.h"
#include "common/messagebox.h"
#include "common/modal.h"
#include "common/statustext.h"
#include "dialogs/active_dialogs.h"
#include "store/folderwrites.h"
#include "dialogs/dialog_ids.h"
#include "dialogs/edit_satellite.h"
#include "dialogs/list_boxes.h"
#include "dialogs/pickers.h"
#include "platform/dos/system.h"
#include "platform/tv/label.h"
#include "platform/tv/program.h"
#include "platform/tv/scrollbar.h"
#include "store/memory.h"
#include "store/paramchanges.h"
#include "store/params.h"
#include "store/satdb.h"

std::string SatCountText(int n) { return std::to_string(n) + (n == 1 ? " Satellite" : " Satellites"); }

TMasterSatDialog::TMasterSatDialog() : TMasterListDialog(tv::TRect(3, 2, 77, 22), "Master Satellite List") {
  helpCtx = hcSatList;
  auto* sb = new tv::TScrollBar(tv::TRect(54, 2, 55, 16));
  Insert(sb);
  list = new TSatAgeListBox(tv::TRect(2, 2, 54, 16), 2, sb, cmEditEntry);
  Insert(list);
  Insert(new tv::TLabel(tv::TRect(2, 1, 54, 2), "~S~atellites", list));
  count = new TDynamicText(tv::TRect(56, 17, 72, 18), SatCountText(MasterSatList ? MasterSatList->Count() : 0));
  Insert(count);
  tv::TRect lineBounds(2, 18, 32, 19);
  primary = new TSatPickerLine(lineBounds, 30);
  Insert(primary);
  Insert(new TBrowseButton(lineBounds, primary));
  Insert(new tv::TLabel(tv::TRect(2, 17, 32, 18), "~P~rimary Satellite", primary));
  InsertButtons();
  SetListViews(list, count);
  // The box only borrows the collection, which MasterSatList goes on owning; EditSatellites takes
  // it away again at the end.
  list->NewList(MasterSatList.get());
  primary->SetText(Params.PrimarySatName);
  list->Select();
}

// Dereferences the master list, so the list must exist before any event or Refresh gets here.
tv::TCollection& TMasterSatDialog::Entries() { return *MasterSatList; }

std::string TMasterSatDialog::CountText(int n) const { return SatCountText(n); }

void TMasterSatDialog::SelectActive() { SelectActiveSatellites(); }

void TMasterSatDialog::Add() {
  TSatCollection& sats = *MasterSatList;
  // Measured once, before the editor opens, so the test here and the message at the end agree.
  bool lowMemory = dos::MemAvail() <= kMemoryReserve;
  if (!lowMemory && sats.Count() < kListLimit) {
    TSatellite buffer(NewSatElements(), 0, 0, false);
    if (EditSatellite(buffer)) {
      auto* sat = new TSatellite(buffer.elements, buffer.Freq1, buffer.Freq2, buffer.Active != 0);
      // The list decides the position, hence IndexOf. If Insert refuses the satellite, it still
      // belongs to this method and is deleted.
      if (sats.Insert(sat)) Refresh(sats.IndexOf(sat));
      else delete sat;
    }
  }
  if (lowMemory) LowMemoryMessage();
  // Tested again after the insert: an addition that brings the count from kListLimit - 1 to
  // kListLimit also shows the message.
  if (sats.Count() >= kListLimit)
    MessageBox("\x03" "Cannot add any more satellites.\r\x03" "Satellite Database Full", mfInformation | mfOKButton,
               hcAbout);
}

void TMasterSatDialog::Edit() {
  TSatCollection& sats = *MasterSatList;
  if (sats.Count() == 0) return;
  int index = list->focused;
  if (index < 0 || index >= sats.Count()) return;
  // Editing a copy leaves the entry untouched on Cancel, and the copy outlives the entry if that
  // is freed below.
  TSatellite buffer = *sats.SatAt(index);
  const std::string saved = buffer.elements.Name.Str();
  if (!EditSatellite(buffer)) return;
  // An unchanged name replaces the entry; a new name adds a copy beside it.
  if (buffer.elements.Name == saved) sats.AtFree(index);
  // Built from the copy after an entry of the same name is gone, so the new one does not meet its
  // predecessor in the list. The constructor takes no state, so the last computed state and its
  // valid flag are carried over by hand.
  auto* sat = new TSatellite(buffer.elements, buffer.Freq1, buffer.Freq2, buffer.Active != 0);
  sat->State = buffer.State;
  sat->StateValid = buffer.StateValid;
  // Its published set stays with it for as long as the elements are those
  // imported (a copy under a new name runs without).
  sat->companion = buffer.companion;
  if (sats.Insert(sat)) Refresh(sats.IndexOf(sat));
  else {
    delete sat;
    // The index may now lie past the end: 4 in a list that has shrunk to four entries becomes 3.
    Refresh(std::min(index, sats.Count() - 1));
  }
}

void EditSatellites() {
  MasterSats();  // the list the dialog edits
  auto* d = new TMasterSatDialog;
  bool ran = false;
  // The callback ignores the result, so Cancel or Esc keeps the name too. It reads the line while
  // the dialog still exists and detaches the list box from the shared collection.
  RunModalDialog(d, [&](std::uint16_t) {
    ran = true;
    SetPrimarySatName(d->primary->Text());
    d->list->NewList(nullptr);
  });
  if (!ran) return;
  ShowStatusText("Writing Satellite Data...");
  if (FolderWritesAllowed) WriteSatFile(kSatFileName);
  ClearStatusText();
}
