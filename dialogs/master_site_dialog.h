#pragma once

#include <string>

#include "platform/tv/dialog.h"

class TSiteListBox;
class TDynamicText;
class TSitePickerLine;

// "Edit Sites": the twin of the master satellite list, over the sites, with
// a primary and a secondary site.
class TMasterSiteDialog : public tv::TDialog {
public:
  TMasterSiteDialog();
  void HandleEvent(tv::TEvent& event) override;

  void Add();
  void Edit();
  void Delete();
  void Refresh(int focus);

  TSiteListBox* list;
  TDynamicText* count;
  TSitePickerLine* primary;
  TSitePickerLine* secondary;
  bool distKm;  // the height unit, as set when the dialog opened
};

std::string SiteCountText(int n);

// Edit / Sites: runs the dialog; when it closes (any way) stores both site
// names and writes msites.dat.
void EditSites();
