#pragma once

#include <string>

#include "common/searchlistbox.h"

// The satellite and site lists of the dialogs: a search list box over a
// master list that shows each entry's name.
class TSatListBox : public TSearchListBox {
public:
  using TSearchListBox::TSearchListBox;
  std::string GetText(int item, int maxLen) override;
};

// The master satellite list: each name with its element set's age in days
// at the right of its column; names that would run into it are cut.
class TSatAgeListBox : public TSatListBox {
public:
  using TSatListBox::TSatListBox;
  std::string GetText(int item, int maxLen) override;
};

class TSiteListBox : public TSearchListBox {
public:
  // `cut`: characters taken off the column width (the master site list
  // shows names 4 characters short of it).
  TSiteListBox(const tv::TRect& bounds, int numCols, tv::TScrollBar* vScrollBar, uint16_t command, int cut = 0);
  std::string GetText(int item, int maxLen) override;

private:
  int cut_;
};
