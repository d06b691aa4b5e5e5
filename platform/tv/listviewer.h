#pragma once

#include <string>

#include "platform/tv/view.h"

namespace tv {

class TScrollBar;
class TCollection;

// A list of items in one or more columns with a focused item, steered by the
// arrows, PgUp/PgDn, Home/End, Ctrl-PgUp/Ctrl-PgDn, the mouse and its scroll
// bars. Space or a double click selects the focused item.
class TListViewer : public TView {
public:
  TListViewer(const TRect& bounds, int numCols, TScrollBar* hScrollBar, TScrollBar* vScrollBar);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  const TPalette& GetPalette() const override;
  void SetState(uint16_t aState, bool enable) override;
  void ChangeBounds(const TRect& bounds) override;

  // The text of an item, at most maxLen characters.
  virtual std::string GetText(int item, int maxLen);
  virtual bool IsSelected(int item) { return item == focused; }
  // Broadcasts cmListItemSelected to the owner.
  virtual void SelectItem(int item);
  virtual void FocusItem(int item);
  // FocusItem inside the range.
  void FocusItemNum(int item);
  void SetRange(int aRange);

  TScrollBar* hScrollBar;
  TScrollBar* vScrollBar;
  int numCols;
  int topItem = 0;
  int focused = 0;
  int range = 0;

private:
  int ItemAt(TPoint local) const;
};

// A list viewer over a collection of texts (std::string items, as a
// TStringCollection holds). Its data is a TListBoxRec. The list box does
// not own the collection.
struct TListBoxRec {
  TCollection* items;
  uint16_t selection;
};

class TListBox : public TListViewer {
public:
  TListBox(const TRect& bounds, int numCols, TScrollBar* vScrollBar);

  std::string GetText(int item, int maxLen) override;
  // Shows another collection (or none), focusing its first item.
  virtual void NewList(TCollection* list);
  TCollection* List() const { return items; }

  size_t DataSize() override { return sizeof(TListBoxRec); }
  void GetData(void* rec) override;
  void SetData(const void* rec) override;

protected:
  TCollection* items = nullptr;
};

}  // namespace tv
