#pragma once

#include <string>

#include "dialogs/master_list_dialog.h"

class TSiteListBox;
class TDynamicText;
class TSitePickerLine;

// "Edit Sites": the twin of the master satellite list, over the sites, with
// a primary and a secondary site.
class TMasterSiteDialog : public TMasterListDialog {
public:
  TMasterSiteDialog();

  void Add() override;
  void Edit() override;

  TSiteListBox* list;
  TDynamicText* count;
  TSitePickerLine* primary;
  TSitePickerLine* secondary;
  bool distKm;  // the height unit, as set when the dialog opened

protected:
  tv::TCollection& Entries() override;
  std::string CountText(int n) const override;
  void SelectActive() override;
};

std::string SiteCountText(int n);

// Edit / Sites: runs the dialog; when it closes (any way) stores both site
// names and writes msites.dat.
void EditSites();
