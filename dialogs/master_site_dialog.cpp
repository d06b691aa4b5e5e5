/*
 * Shows the master site list and changes it in place, with lines for the primary and secondary
 * site. The editor works on a TSiteEditData record, and MakeSite turns the accepted record into a
 * new TSite for the list, after which Refresh moves the focus to it. Sites change at once, while
 * the two chosen names and the file are dealt with only after the dialog has closed. The height
 * unit is read once and handed to each editor call.
 */
#include "dialogs/master_site_dialog.h"

#include "common/browsebutton.h"
#include "common/commands.h"
#include "common/dynamictext.h"
#include "common/messagebox.h"
#include "common/modal.h"
#include "common/statustext.h"
#include "dialogs/active_dialogs.h"
#include "store/folderwrites.h"
#include "dialogs/dialog_ids.h"
#include "dialogs/edit_site.h"
#include "dialogs/list_boxes.h"
#include "dialogs/pickers.h"
#include "platform/dos/system.h"
#include "platform/tv/label.h"
#include "platform/tv/program.h"
#include "platform/tv/scrollbar.h"
#include "store/memory.h"
#include "store/paramchanges.h"
#include "store/params.h"
#include "store/sitedb.h"

namespace {

// The caller owns the result until a list accepts it. The constructor gets an empty vector only as
// a filler, since the position is assigned right after.
TSite* MakeSite(const TSiteEditData& d, uint8_t active) {
  auto* site = new TSite(d.name, TVector{}, d.minElevation, active != 0);
  // The record keeps the position computed by the editor as it is.
  site->FixedPos = d.fixedPos;
  return site;
}

}  // namespace

std::string SiteCountText(int n) { return std::to_string(n) + (n == 1 ? " Site" : " Sites"); }

TMasterSiteDialog::TMasterSiteDialog()
    : TMasterListDialog(tv::TRect(3, 2, 77, 22), "Edit Sites"), distKm(Params.DistKm != 0) {
  helpCtx = hcSiteList;
  auto* sb = new tv::TScrollBar(tv::TRect(54, 2, 55, 16));
  Insert(sb);
  list = new TSiteListBox(tv::TRect(2, 2, 54, 16), 2, sb, cmEditEntry, 4);
  Insert(list);
  Insert(new tv::TLabel(tv::TRect(2, 1, 54, 2), "Master ~S~ites", list));
  count = new TDynamicText(tv::TRect(59, 15, 69, 16), SiteCountText(MasterSiteList ? MasterSiteList->Count() : 0));
  Insert(count);
  tv::TRect pBounds(2, 18, 32, 19);
  primary = new TSitePickerLine(pBounds, 30);
  Insert(primary);
  Insert(new TBrowseButton(pBounds, primary));
  Insert(new tv::TLabel(tv::TRect(2, 17, 32, 18), "~P~rimary Site", primary));
  tv::TRect sBounds(36, 18, 66, 19);
  secondary = new TSitePickerLine(sBounds, 30);
  Insert(secondary);
  Insert(new TBrowseButton(sBounds, secondary));
  Insert(new tv::TLabel(tv::TRect(36, 17, 66, 18), "Seco~n~dary Site", secondary));
  InsertButtons();
  SetListViews(list, count);
  // The box borrows the collection; EditSites detaches it before the dialog goes away.
  list->NewList(MasterSiteList.get());
  primary->SetText(Params.PrimarySiteName);
  secondary->SetText(Params.SecondarySiteName);
  list->Select();
}

// Needs a loaded master list; the constructor's count alone copes with none and shows "0 Sites".
tv::TCollection& TMasterSiteDialog::Entries() { return *MasterSiteList; }

std::string TMasterSiteDialog::CountText(int n) const { return SiteCountText(n); }

void TMasterSiteDialog::SelectActive() { SelectActiveSites(); }

void TMasterSiteDialog::Add() {
  TSiteCollection& sites = *MasterSiteList;
  bool lowMemory = dos::MemAvail() <= kMemoryReserve;
  if (!lowMemory && sites.Count() < kListLimit) {
    // Blank fields are converted rather than using an empty record, so the editor starts from the
    // position for latitude 0, longitude 0 and height 0. Zero height is the same in metres and
    // feet, so the unit passed here makes no difference.
    TSiteEditData data = FieldsToSite(TSiteFields{}, true);
    if (EditSite(data, distKm)) {
      // A new site starts inactive. If the list refuses it, it is still owned here and must be
      // deleted.
      TSite* site = MakeSite(data, 0);
      if (sites.Insert(site)) Refresh(sites.IndexOf(site));
      else delete site;
    }
  }
  if (lowMemory) LowMemoryMessage();
  // Also true right after the addition that fills the list, so that one succeeds and still brings
  // up the message.
  if (sites.Count() >= kListLimit)
    MessageBox("\x03" "Cannot add any more sites.\r\x03" "Site Database Full", mfInformation | mfOKButton, hcAbout);
}

void TMasterSiteDialog::Edit() {
  TSiteCollection& sites = *MasterSiteList;
  int index = list->focused;
  if (sites.Count() == 0 || index < 0 || index >= sites.Count()) return;
  TSite* old = sites.SiteAt(index);
  // Name, position and elevation are copied, and the active flag below is kept apart because the
  // editor's record has no room for it. `old` must not be used after AtFree, which destroys it.
  TSiteEditData data{old->Name.Str(), old->FixedPos, old->MinElevation};
  const std::string saved = data.name;
  uint8_t active = old->Active;
  if (!EditSite(data, distKm)) return;
  // With the name unchanged, the old entry makes way for the new one. With a new name it stays,
  // and the list gains a second site.
  if (data.name == saved) sites.AtFree(index);
  TSite* site = MakeSite(data, active);
  if (sites.Insert(site)) Refresh(sites.IndexOf(site));
  else delete site;
}

void EditSites() {
  MasterSites();  // the list the dialog edits
  auto* d = new TMasterSiteDialog;
  bool ran = false;
  // Runs for every result, so both names are stored even after Cancel. They are read here because
  // the input lines belong to the dialog.
  RunModalDialog(d, [&](std::uint16_t) {
    ran = true;
    SetSiteNames(d->primary->Text(), d->secondary->Text());
    d->list->NewList(nullptr);
  });
  // If the callback never ran, no names were stored and the file is left alone.
  if (!ran) return;
  ShowStatusText("Writing Site Data...");
  // Without permission to write the folder, the changes last only in memory.
  if (FolderWritesAllowed) WriteSiteFile(kSiteFileName);
  ClearStatusText();
}
