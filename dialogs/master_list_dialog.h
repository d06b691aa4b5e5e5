#pragma once

#include <string>
#include <string_view>

#include "platform/tv/dialog.h"

class TDynamicText;
class TSearchListBox;
namespace tv {
class TCollection;
}

// What the master satellite and site lists share: the list and its count,
// the "~E~dit", "~A~dd", "Dele~t~e", "A~c~tive" and "~D~one" buttons, Ins
// and Del, and a double click that edits.
class TMasterListDialog : public tv::TDialog {
public:
  void HandleEvent(tv::TEvent& event) override;

  virtual void Add() = 0;
  virtual void Edit() = 0;
  // Deletes the focused entry once the user confirms it.
  void Delete();
  // Rebuilds the count and steers the list to the new count and focus.
  void Refresh(int focus);

protected:
  TMasterListDialog(const tv::TRect& bounds, std::string_view title);
  // The buttons down the right side.
  void InsertButtons();
  // Set by the dialog that builds them.
  void SetListViews(TSearchListBox* listBox, TDynamicText* countText);

  virtual tv::TCollection& Entries() = 0;
  virtual std::string CountText(int n) const = 0;
  virtual void SelectActive() = 0;

private:
  TSearchListBox* listBox_ = nullptr;
  TDynamicText* countText_ = nullptr;
};
