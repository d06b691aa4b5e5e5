#pragma once

#include <string>

#include "platform/tv/dialog.h"

class TSatListBox;
class TDynamicText;
class TSatPickerLine;

// "Master Satellite List": browse, add, edit and delete satellites, open
// the active selection and choose the primary satellite.
class TMasterSatDialog : public tv::TDialog {
public:
  TMasterSatDialog();
  void HandleEvent(tv::TEvent& event) override;

  void Add();
  void Edit();
  void Delete();
  // Rebuilds the count and steers the list to the new count and focus.
  void Refresh(int focus);

  TSatListBox* list;
  TDynamicText* count;
  TSatPickerLine* primary;
};

// " Satellite" for one, " Satellites" otherwise (none included).
std::string SatCountText(int n);

// Edit / Satellites: runs the dialog; when it closes (any way) stores the
// primary satellite and writes msats.dat.
void EditSatellites();
