#pragma once

#include <string>

#include "dialogs/master_list_dialog.h"

class TSatListBox;
class TDynamicText;
class TSatPickerLine;

// "Master Satellite List": browse, add, edit and delete satellites, open
// the active selection and choose the primary satellite.
class TMasterSatDialog : public TMasterListDialog {
public:
  TMasterSatDialog();

  void Add() override;
  void Edit() override;

  TSatListBox* list;
  TDynamicText* count;
  TSatPickerLine* primary;

protected:
  tv::TCollection& Entries() override;
  std::string CountText(int n) const override;
  void SelectActive() override;
};

// " Satellite" for one, " Satellites" otherwise (none included).
std::string SatCountText(int n);

// Edit / Satellites: runs the dialog; when it closes (any way) stores the
// primary satellite and writes msats.dat.
void EditSatellites();
