/*
 * Runs two dialogs that move names from a master list to an active list. The shared base class
 * builds the controls and carries out the button commands, while the derived classes supply the
 * master box and the names and count behind it. Edits go straight into the active-name collection
 * passed to the constructor, so they stand however the dialog ends. After each change Refresh
 * brings the active box's range and focus back in line with the collection.
 */
#include "dialogs/active_dialogs.h"

#include "common/messagebox.h"
#include "common/modal.h"
#include "common/searchlistbox.h"
#include "dialogs/dialog_ids.h"
#include "dialogs/list_boxes.h"
#include "platform/tv/button.h"
#include "platform/tv/label.h"
#include "platform/tv/program.h"
#include "platform/tv/scrollbar.h"
#include "platform/tv/stringcollection.h"
#include "store/params.h"
#include "store/satdb.h"
#include "store/sitedb.h"

namespace {

const TActiveDialog::TLayout kSatLayout = {65, hcActiveSats, "~M~aster Satellites", "A~c~tive Satellites", 40, 26,
                                           2, 4, 7, 17, " active satellites"};
const TActiveDialog::TLayout kSiteLayout = {58, hcActiveSites, "~M~aster Sites", "A~c~tive Sites", 35, 23,
                                            2, 5, 10, 17, " active sites"};

tv::TScrollBar* ScrollBarRightOf(tv::TDialog* d, int x) {
  auto* sb = new tv::TScrollBar(tv::TRect(x, 2, x + 1, 19));
  d->Insert(sb);
  return sb;
}

}  // namespace

// The master box comes from a callback because a virtual call made in this constructor would not
// reach the derived class. Each scroll bar is made before its box, whose constructor takes it.
TActiveDialog::TActiveDialog(const TLayout& l, TMasterBoxMaker makeMaster, tv::TStringCollection& activeNames)
    : tv::TDialog(tv::TRect(10, 2, 10 + l.width, 22), ""), names(activeNames), limitWord_(l.limitWord) {
  helpCtx = l.helpCtx;
  // The kind of the master list box decides how it shows the names.
  tv::TScrollBar* msb = ScrollBarRightOf(this, 22);
  master = makeMaster(tv::TRect(2, 2, 22, 19), msb);
  Insert(master);
  Insert(new tv::TLabel(tv::TRect(2, 1, 22, 2), l.masterLabel, master));
  tv::TScrollBar* asb = ScrollBarRightOf(this, l.activeX + 20);
  // A double click in this box sends the same command as the "<<" button.
  active = new TSearchListBox(tv::TRect(l.activeX, 2, l.activeX + 20, 19), 1, asb, cmRemoveActive);
  Insert(active);
  Insert(new tv::TLabel(tv::TRect(l.activeX, 1, l.activeX + 20, 2), l.activeLabel, active));
  Insert(new tv::TButton(tv::TRect(l.buttonX, l.addY, l.buttonX + 10, l.addY + 2), "~>~>", cmActiveEntries,
                         tv::bfNormal));
  Insert(new tv::TButton(tv::TRect(l.buttonX, l.removeY, l.buttonX + 10, l.removeY + 2), "~<~<", cmRemoveActive,
                         tv::bfNormal));
  Insert(new tv::TButton(tv::TRect(l.buttonX, l.allY, l.buttonX + 10, l.allY + 2), "< ~A~ll", cmClearActive,
                         tv::bfNormal));
  Insert(new tv::TButton(tv::TRect(l.buttonX, l.doneY, l.buttonX + 10, l.doneY + 2), "~D~one", tv::cmOK,
                         tv::bfDefault));
  active->NewList(&names);
  master->Select();
}

// The base class sees the event first; commands not listed here leave uncleared.
void TActiveDialog::HandleEvent(tv::TEvent& event) {
  tv::TDialog::HandleEvent(event);
  if (event.what != tv::evCommand) return;
  switch (event.message.command) {
    case cmActiveEntries: MakeActive(); break;
    case cmRemoveActive: RemoveActive(); break;
    case cmClearActive: ClearActive(); break;
    default: return;
  }
  ClearEvent(event);
}

// The limit is tested before anything else, so a full list gives the warning even when the master
// list is empty.
void TActiveDialog::MakeActive() {
  if (names.Count() >= kListLimit) {
    std::string text = "\x03Sorry...\r\x03Only " + std::to_string(kListLimit) + limitWord_ + "\r\x03" "are allowed!";
    MessageBox(text, mfWarning | mfOKButton, hcAbout);
    return;
  }
  int n = MasterCount();
  int at = master->focused;
  if (n == 0 || at < 0 || at >= n) return;
  std::string name = MasterName(at);
  names.InsertStr(name);
  // Moving on to the next master entry lets repeated presses add one name after another; the last
  // entry keeps the focus.
  if (at < n - 1) master->FocusItem(at + 1);
  // The collection decides where the name goes, so it is looked up again by value; among equal
  // names the last one wins.
  int index = 0;
  for (int i = 0; i < names.Count(); ++i)
    if (*names.StrAt(i) == name) index = i;
  // The range must grow before the new entry is focused: with 5 names before, a name added at
  // index 5 lies outside the old range of 0 to 4.
  Refresh();
  active->FocusItem(index);
  master->DrawView();
  active->DrawView();
}

void TActiveDialog::RemoveActive() {
  if (names.Count() == 0) return;
  int at = active->focused;
  if (at < 0 || at >= names.Count()) return;
  // The focus index stays, so the following name moves under it and repeated removal works
  // downwards.
  names.AtFree(at);
  Refresh();
}

void TActiveDialog::ClearActive() {
  names.FreeAll();
  Refresh();
}

void TActiveDialog::Refresh() {
  // The focus is tested against the new count before the range change
  // pulls it back inside.
  bool past = active->focused >= names.Count();
  active->SetRange(names.Count());
  if (past) active->FocusItem(0);
  master->DrawView();
  active->DrawView();
}

TActiveSatDialog::TActiveSatDialog()
    : TActiveDialog(
          kSatLayout,
          [](const tv::TRect& r, tv::TScrollBar* sb) -> TSearchListBox* {
            auto* box = new TSatListBox(r, 1, sb, cmActiveEntries);
            box->NewList(MasterSatList.get());
            return box;
          },
          ActiveSatNames) {}

// Needs a loaded list and an index within it; MakeActive makes sure of both through MasterCount,
// which gives 0 when there is no list.
std::string TActiveSatDialog::MasterName(int i) { return MasterSatList->SatAt(i)->elements.Name.Str(); }
int TActiveSatDialog::MasterCount() { return MasterSatList ? MasterSatList->Count() : 0; }

TActiveSiteDialog::TActiveSiteDialog()
    : TActiveDialog(
          kSiteLayout,
          [](const tv::TRect& r, tv::TScrollBar* sb) -> TSearchListBox* {
            auto* box = new TSiteListBox(r, 1, sb, cmActiveEntries);
            box->NewList(MasterSiteList.get());
            return box;
          },
          ActiveSiteNames) {}

std::string TActiveSiteDialog::MasterName(int i) { return MasterSiteList->SiteAt(i)->Name.Str(); }
int TActiveSiteDialog::MasterCount() { return MasterSiteList ? MasterSiteList->Count() : 0; }

namespace {

// Both boxes show collections that live in the store, not in the dialog, so they are detached when
// it ends. The result is ignored because the edits are already made.
void RunActive(TActiveDialog* d) {
  RunModalDialog(d, [&](std::uint16_t) {
    d->master->NewList(nullptr);
    d->active->NewList(nullptr);
  });
}

}  // namespace

void SelectActiveSatellites() { RunActive(new TActiveSatDialog); }
void SelectActiveSites() { RunActive(new TActiveSiteDialog); }
