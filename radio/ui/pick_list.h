#pragma once
// A list of lines made beforehand to pick one from, in a dialog that closes
// as OK when a line is chosen (Enter or a double click) as well as on its
// default button.
#include <string>
#include <string_view>
#include <vector>

#include "platform/tv/dialog.h"
#include "platform/tv/listviewer.h"

class TPickList : public tv::TListViewer {
public:
  TPickList(const tv::TRect& r, tv::TScrollBar* bar, std::vector<std::string> lines);
  std::string GetText(int item, int maxLen) override;

private:
  std::vector<std::string> lines_;
};

class TPickDialog : public tv::TDialog {
public:
  TPickDialog(const tv::TRect& bounds, std::string_view aTitle) : TDialog(bounds, aTitle) {}
  void HandleEvent(tv::TEvent& event) override;
  // Set by the maker, which inserts it.
  TPickList* list = nullptr;
};

// Runs the dialog with the line at focus focused; the line picked, or -1
// when cancelled.
int RunPickDialog(TPickDialog* dialog, int focus);
