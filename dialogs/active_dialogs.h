#pragma once

#include "platform/tv/dialog.h"

class TSearchListBox;
namespace tv {
class TStringCollection;
class TScrollBar;
}

// "Select Active Satellites" and "Select Active Sites": the master list on
// the left, the active names on the right, moved across by name. Changes go
// straight into the active-name lists; there is no undo.
class TActiveDialog : public tv::TDialog {
public:
  struct TLayout {
    int width;
    uint16_t helpCtx;
    const char* masterLabel;
    const char* activeLabel;
    int activeX;           // left column of the active list
    int buttonX;           // left column of the buttons
    int addY, removeY, allY, doneY;
    const char* limitWord;  // " active satellites" / " active sites"
  };
  using TMasterBoxMaker = TSearchListBox* (*)(const tv::TRect& bounds, tv::TScrollBar* scrollBar);
  TActiveDialog(const TLayout& layout, TMasterBoxMaker makeMaster, tv::TStringCollection& names);
  void HandleEvent(tv::TEvent& event) override;

  void MakeActive();
  void RemoveActive();
  void ClearActive();
  void Refresh();

  TSearchListBox* master;
  TSearchListBox* active;
  tv::TStringCollection& names;

protected:
  // The name of entry i of the master list.
  virtual std::string MasterName(int i) = 0;
  virtual int MasterCount() = 0;

private:
  const char* limitWord_;
};

class TActiveSatDialog : public TActiveDialog {
public:
  TActiveSatDialog();

protected:
  std::string MasterName(int i) override;
  int MasterCount() override;
};

class TActiveSiteDialog : public TActiveDialog {
public:
  TActiveSiteDialog();

protected:
  std::string MasterName(int i) override;
  int MasterCount() override;
};

// The "A~c~tive" buttons of the list dialogs.
void SelectActiveSatellites();
void SelectActiveSites();
