#pragma once
#include <cstdint>

#include "platform/tv/listviewer.h"

// A list box with type-ahead: typed characters focus the first entry that
// starts with them (letter case aside). A double click sends the box's
// command; other views steer it by the broadcasts cmListCount (infoPtr: an
// int count) and cmListFocus (infoPtr: an int index).
class TSearchListBox : public tv::TListBox {
public:
  TSearchListBox(const tv::TRect& bounds, int numCols, tv::TScrollBar* vScrollBar,
                 std::uint16_t command);

  void NewList(tv::TCollection* list) override;
  void Draw() override;
  void HandleEvent(tv::TEvent& event) override;

  int searchLen = 0;
  tv::TPoint savedCursor{1, 0};
  std::uint16_t command;

private:
  void PlaceCursor();
};
